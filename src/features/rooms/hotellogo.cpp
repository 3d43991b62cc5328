#include "features/rooms/hotellogo.h"

#include "features/rooms/roomslog.h"
#include "platform/timerservice.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <memory>

#include <QCoroSignal>

QImage decodeHotelLogo(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt's own allocation limit is process-wide; this one is the logo's, read from the
    // header before anything is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > HotelLogoLimits::maxDecodeBytes)
        return QImage();
    return reader.read();
}

QCoro::Task<QImage> loadHotelLogo(std::optional<QString> address, TimerService &timers)
{
    if (!address || address->trimmed().isEmpty())
        co_return QImage();
    const QUrl url(address->trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCDebug(lcRooms) << "hotel logo skipped: not an http(s) address";
        co_return QImage();
    }

    // Deleted later, with its reply: the reply is still inside its own signals when this resumes.
    auto *network = new QNetworkAccessManager;
    network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = network->get(request);
    // The network layer reads ahead only this much, so a refused body never sits in memory
    // beyond the cap and this buffer, however fast it comes.
    reply->setReadBufferSize(HotelLogoLimits::readBufferBytes);
    QPointer<QNetworkReply> guard(reply);
    // The body is taken as it comes and counted, so the cap holds however the bytes arrive:
    // announced by Content-Length, in many pieces, or all at once with the end of the answer
    // (then the reply has finished already, an abort does nothing, and only the count tells).
    auto body = std::make_shared<QByteArray>();
    auto tooLong = std::make_shared<bool>(false);
    const auto take = [reply, body, tooLong] {
        if (*tooLong)
            return;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > HotelLogoLimits::maxBodyBytes)
            *tooLong = true;
        else
            *body += reply->read(HotelLogoLimits::maxBodyBytes + 1 - body->size());
        if (*tooLong || body->size() > HotelLogoLimits::maxBodyBytes) {
            *tooLong = true;
            body->clear();
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, take);
    QObject::connect(reply, &QIODevice::readyRead, reply, take);
    const TimerId deadline = timers.start(HotelLogoLimits::timeLimit, [guard] {
        if (guard)
            guard->abort();
    });
    co_await qCoro(reply, &QNetworkReply::finished);
    timers.cancel(deadline);
    take();

    QImage logo;
    if (*tooLong)
        qCDebug(lcRooms) << "hotel logo skipped: the answer is over the size limit";
    else if (reply->error() != QNetworkReply::NoError)
        qCDebug(lcRooms) << "hotel logo failed:" << reply->errorString();
    else
        logo = decodeHotelLogo(*body);
    network->deleteLater();
    co_return logo;
}
