/*
 * Downloads pictures, decodes them to a wanted width and keeps the results in a bounded cache.
 * load() hands out an ImageFetch, and the reply's end leads to finish(), which decodes, caches and
 * emits the result. The cache and the table of running fetches use the same key of width and
 * address, so a key is either joined while in flight or found by cached() afterwards. load() does
 * not look in the cache itself, so callers ask cached() first.
 */
#include "ui/remoteimageloader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>


namespace {

constexpr int transferTimeoutMs = 30000;

QString cacheKey(const QUrl &url, int decodePixelWidth)
{
    // The width is part of the key, so one address wanted at 80 and at 160 pixels has two entries
    // and two requests.
    return QString::number(decodePixelWidth) + QLatin1Char(' ') + url.toString(QUrl::FullyEncoded);
}

bool isNetworkScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

QImage decodeImage(const QByteArray &bytes, int decodePixelWidth, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    if (decodePixelWidth > 0 && natural.width() > 0) {
        // A 400x300 picture at width 80 becomes 300 * 80 / 400 = 60 high. The minimum of 1 matters
        // for very flat pictures: 2000x3 at width 100 would round to 0. When the reader can't tell
        // the size beforehand, the picture is read unscaled.
        const int height = std::max(1, qRound(qreal(natural.height()) * decodePixelWidth / natural.width()));
        reader.setScaledSize(QSize(decodePixelWidth, height));
    }
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

RemoteImageLoader::RemoteImageLoader(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_cache(maxCachedImages, maxCachedBytes)
{
    // No cookie jar of anyone else's and no stored credentials: requests carry nothing but
    // the address.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

RemoteImageLoader &RemoteImageLoader::shared()
{
    // Its parent is the application object, so the application must exist before the first call.
    static RemoteImageLoader *loader = new RemoteImageLoader(qApp);
    return *loader;
}

QImage RemoteImageLoader::cached(const QUrl &url, int decodePixelWidth)
{
    return m_cache.get(cacheKey(url, decodePixelWidth)).value_or(QImage());
}

ImageFetch *RemoteImageLoader::load(const QUrl &url, int decodePixelWidth)
{
    const QString key = cacheKey(url, decodePixelWidth);
    // An entry whose fetch has been destroyed reads as null here, and a new request is started.
    if (ImageFetch *running = m_inFlight.value(key))
        return running;

    auto *fetch = new ImageFetch(this);
    if (!isNetworkScheme(url)) {
        const QString error = QStringLiteral("Unsupported image address scheme \"%1\"").arg(url.scheme());
        // The error waits for the event loop so the caller can connect first. With fetch as the
        // timer's context, nothing runs if it is destroyed before then.
        QTimer::singleShot(0, fetch, [fetch, error] {
            Q_EMIT fetch->finished({}, error);
            fetch->deleteLater();
        });
        return fetch;
    }

    m_inFlight.insert(key, fetch);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(transferTimeoutMs);
    // Uncompressed, so that the size cap counts the bytes that are decoded.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = m_network->get(request);
    const qint64 cap = m_maxDownloadBytes;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap](qint64 received, qint64 total) {
        // total is -1 when the server gives no length, so the received count is tested as well.
        if (received > cap || total > cap) {
            // The mark is set before abort(), which ends the reply with an error; finish() looks
            // at the mark first and so reports the size instead.
            reply->setProperty("overCap", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, key, reply, decodePixelWidth] {
        finish(key, reply, decodePixelWidth);
    });
    return fetch;
}

void RemoteImageLoader::finish(const QString &key, QNetworkReply *reply, int decodePixelWidth)
{
    reply->deleteLater();
    // The key is removed before finished() is emitted, so a listener that loads the same picture
    // again doesn't join a fetch that is already over.
    const QPointer<ImageFetch> fetch = m_inFlight.take(key);
    QImage image;
    QString error;
    if (reply->property("overCap").toBool()) {
        error = QStringLiteral("Image is larger than %1 bytes").arg(m_maxDownloadBytes);
    } else if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
    } else {
        image = decodeImage(reply->readAll(), decodePixelWidth, &error);
        if (!image.isNull())
            m_cache.insert(key, image, image.sizeInBytes());
    }
    // The picture has been cached by now, so the download is of use even when the fetch was
    // destroyed meanwhile.
    if (!fetch)
        return;
    Q_EMIT fetch->finished(image, error);
    fetch->deleteLater();
}
