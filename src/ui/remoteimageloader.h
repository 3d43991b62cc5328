#pragma once

#include "ui/lrucache.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// One picture being fetched; finished() comes once, queued, with the picture or the error.
class ImageFetch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void finished(const QImage &image, const QString &error);
};

// Fetches pictures from http and https addresses, outside the REST client: its own network
// manager, no bearer token, no cookies, no credentials, no redirect to a less safe address,
// and at most maxDownloadBytes per picture. Decoded pictures are kept by address and decode
// width, the 300 most recently used and at most 125,829,120 bytes of them; loads of the same
// picture at once share one request.
class RemoteImageLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxCachedImages = 300;
    static constexpr qint64 maxCachedBytes = 125'829'120;
    static constexpr qint64 defaultMaxDownloadBytes = 20 * 1024 * 1024;

    explicit RemoteImageLoader(QObject *parent = nullptr);

    // The process-wide loader the image views use unless given one.
    static RemoteImageLoader &shared();

    // The decoded picture when it is cached (it becomes the most recently used), else null.
    QImage cached(const QUrl &url, int decodePixelWidth);
    // Starts, or joins, a load of url decoded at decodePixelWidth wide (0: natural size).
    // Addresses other than http and https fail without a request.
    ImageFetch *load(const QUrl &url, int decodePixelWidth);

    void setMaxDownloadBytes(qint64 bytes) { m_maxDownloadBytes = bytes; }
    int cachedCount() const { return m_cache.size(); }
    qint64 cachedBytes() const { return m_cache.totalCost(); }

private:
    void finish(const QString &key, QNetworkReply *reply, int decodePixelWidth);

    QNetworkAccessManager *m_network;
    LruCache<QImage> m_cache;
    QHash<QString, QPointer<ImageFetch>> m_inFlight;
    qint64 m_maxDownloadBytes = defaultMaxDownloadBytes;
};

// Decodes a picture from bytes, scaled to decodePixelWidth wide (0: natural size) keeping
// its proportions. A null image and the reader's error text when the bytes are no picture.
QImage decodeImage(const QByteArray &bytes, int decodePixelWidth, QString *error = nullptr);
