#include "features/rooms/hotellogo.h"

#include "features/rooms/roomslog.h"
#include "platform/timerservice.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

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
    QPointer<QNetworkReply> guard(reply);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > HotelLogoLimits::maxBodyBytes || total > HotelLogoLimits::maxBodyBytes)
            reply->abort();
    });
    const TimerId deadline = timers.start(HotelLogoLimits::timeLimit, [guard] {
        if (guard)
            guard->abort();
    });
    co_await qCoro(reply, &QNetworkReply::finished);
    timers.cancel(deadline);

    QImage logo;
    if (reply->error() == QNetworkReply::NoError)
        logo = decodeHotelLogo(reply->readAll());
    else
        qCDebug(lcRooms) << "hotel logo failed:" << reply->errorString();
    network->deleteLater();
    co_return logo;
}
