#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>

#include <chrono>
#include <optional>

class TimerService;

// Limits of a logo download: a slow or endless answer, a huge body or an image that would
// take too much memory to decode all mean no logo.
namespace HotelLogoLimits {
inline constexpr std::chrono::milliseconds timeLimit{20'000};
inline constexpr qint64 maxBodyBytes = 10 * 1024 * 1024;
// How far the network layer reads ahead of the cap's count.
inline constexpr qint64 readBufferBytes = 64 * 1024;
// Decoded at four bytes a pixel: enough for 2048 x 2048.
inline constexpr qint64 maxDecodeBytes = 16 * 1024 * 1024;
} // namespace HotelLogoLimits

// The hotel's logo for QR cards, decoded (its first frame), or a null image. It is fetched
// with a plain GET on a client of its own: no bearer token, no cookies, only http and https
// (other addresses are not read). Any failure gives a null image and is not reported; the
// status code is not looked at, an answer that is no picture simply fails to decode.
QCoro::Task<QImage> loadHotelLogo(std::optional<QString> address, TimerService &timers);

// Decodes the first frame of a picture within the decode limit; null when it is no picture
// or too big.
QImage decodeHotelLogo(const QByteArray &bytes);
