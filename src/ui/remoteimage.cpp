/*
 * Shows one picture from an inline URI or the network, with a placeholder whenever there is no
 * picture. setSource() leads to load(), which decodes inline data on the spot, takes a cached
 * picture, or waits for a fetch from the loader. The results end in show() or fail(), and m_image
 * alone decides between picture and placeholder. paintEvent() then draws the picture cropped to
 * the widget's box.
 */
#include "ui/remoteimage.h"

#include "ui/datauricache.h"
#include "ui/logcategory.h"
#include "ui/remoteimageloader.h"

#include <QPainter>

namespace {

constexpr int shownSourceLength = 80;

} // namespace

int decodePixelWidthFor(int decodeWidth, qreal devicePixelRatio)
{
    return qRound(decodeWidth * devicePixelRatio);
}

QString imageFailureLine(const QString &source, const QString &error)
{
    const QString shown = source.size() > shownSourceLength ? source.left(shownSourceLength) + QStringLiteral("…") : source;
    return QStringLiteral("Image failed to load (") + shown + QStringLiteral("): ") + error;
}

void paintImageCover(QPainter &painter, const QRectF &target, const QImage &image)
{
    if (image.isNull() || target.isEmpty())
        return;
    const QSizeF size = image.size();
    // The larger ratio wins, so the picture covers both sides and the excess is cut. A 200x100
    // image in a 100x100 target gives max(0.5, 1) = 1, a 100x100 part, and a source rectangle
    // starting at x = 50.
    const qreal scale = std::max(target.width() / size.width(), target.height() / size.height());
    const QSizeF part(target.width() / scale, target.height() / scale);
    const QRectF source(QPointF((size.width() - part.width()) / 2, (size.height() - part.height()) / 2), part);
    painter.drawImage(target, image, source);
}

RemoteImage::RemoteImage(QWidget *placeholder, int decodeWidth, QWidget *parent, RemoteImageLoader *loader)
    : QWidget(parent)
    , m_decodeWidth(decodeWidth)
    , m_loader(loader ? loader : &RemoteImageLoader::shared())
    , m_placeholder(placeholder)
{
    if (m_placeholder)
        m_placeholder->setParent(this);
}

int RemoteImage::decodePixelWidth() const
{
    return decodePixelWidthFor(m_decodeWidth, devicePixelRatioF());
}

void RemoteImage::setSource(const std::optional<QString> &source)
{
    const QString trimmed = source.value_or(QString()).trimmed();
    // The same source is skipped while its picture is shown or on its way. After a failure neither
    // holds, so setting it again makes a new attempt.
    if (trimmed == m_source && (!m_image.isNull() || m_fetch))
        return;
    m_source = trimmed;
    load();
}

void RemoteImage::setBoxSize(std::optional<int> width, std::optional<int> height)
{
    if (width)
        setFixedWidth(*width);
    if (height)
        setFixedHeight(*height);
}

void RemoteImage::load()
{
    // The loader may have handed this fetch to other views too, so it is left running and just
    // this view stops listening. Otherwise a late result for the old source could replace the new
    // picture.
    if (m_fetch)
        m_fetch->disconnect(this);
    m_fetch = nullptr;
    show({});
    if (m_source.isEmpty())
        return;

    const int width = decodePixelWidth();
    if (m_source.startsWith(QLatin1String("data:"))) {
        const std::optional<QByteArray> bytes = DataUriImageCache::shared().lookup(m_source);
        if (!bytes)
            return;
        QString error;
        const QImage image = decodeImage(*bytes, width, &error);
        if (image.isNull())
            fail(error);
        else
            show(image);
        return;
    }

    const QUrl url(m_source);
    // A cached picture is shown within this call, without waiting for the event loop.
    if (const QImage cached = m_loader->cached(url, width); !cached.isNull()) {
        show(cached);
        return;
    }
    m_fetch = m_loader->load(url, width);
    // Connecting after load() is in time, because finished() is emitted later from the event loop,
    // even for a refused scheme.
    connect(m_fetch, &ImageFetch::finished, this, [this](const QImage &image, const QString &error) {
        // The fetch object still exists during its own signal, so the pointer is cleared by hand;
        // otherwise a failed source would still count as on its way.
        m_fetch = nullptr;
        if (image.isNull())
            fail(error);
        else
            show(image);
    });
}

void RemoteImage::show(const QImage &image)
{
    m_image = image;
    if (m_placeholder) {
        m_placeholder->setGeometry(rect());
        m_placeholder->setVisible(m_image.isNull());
    }
    update();
}

void RemoteImage::fail(const QString &error)
{
    qCDebug(lcUi).noquote() << imageFailureLine(m_source, error);
    show({});
}

void RemoteImage::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintImageCover(painter, QRectF(rect()), m_image);
}

void RemoteImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_placeholder)
        m_placeholder->setGeometry(rect());
}
