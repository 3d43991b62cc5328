/*
 * Paints a QR code on a white square, with an optional logo on a plate in its middle. Every paint
 * encodes the current data again, so setData() only stores it and asks for a repaint. A logo comes
 * from the loader's cache or from a fetch, and its arrival triggers another repaint.
 */
#include "ui/qrcodeview.h"

#include "ui/logcategory.h"
#include "ui/remoteimage.h"
#include "ui/remoteimageloader.h"

#include <QPainter>
#include <QPainterPath>

#include <qrcodegen.hpp>

using qrcodegen::QrCode;

std::optional<QrCode> encodeQrCode(const QString &data)
{
    try {
        // The highest error correction level lets a reader recover the modules that the logo plate
        // covers.
        return QrCode::encodeText(data.toUtf8().constData(), QrCode::Ecc::HIGH);
    } catch (const qrcodegen::data_too_long &) {
        return std::nullopt;
    }
}

void paintQrCode(QPainter &painter, const QRectF &rect, const QrCode &code, const QColor &colour)
{
    const int count = code.getSize();
    // Modules may have a fractional size: 184 pixels for 25 modules give 7.36 each.
    const qreal module = std::min(rect.width(), rect.height()) / count;
    QPainterPath path;
    // Overlapping or touching squares must not cancel each other out.
    path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < count; ++y) {
        for (int x = 0; x < count; ++x) {
            if (code.getModule(x, y))
                path.addRect(QRectF(rect.left() + x * module, rect.top() + y * module, module, module));
        }
    }
    painter.save();
    // With antialiasing the fractional edges would blur and leave faint seams between neighbouring
    // modules.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, colour);
    painter.restore();
}

QrViewMetrics QrViewMetrics::forSize(qreal size)
{
    // Margin, plate side and ring width. A size of 300 gives 12, 72 and 2.4; at 200 the ring would
    // be 1.6 and is raised to 2.
    return {size * 0.04, size * 0.24, std::clamp(size * 0.008, 2.0, 8.0)};
}

QrCodeView::QrCodeView(const QString &data, int size, const QString &logo, const QColor &colour, QWidget *parent,
                       RemoteImageLoader *loader)
    : QWidget(parent)
    , m_data(data)
    , m_size(size)
    , m_colour(colour)
    , m_loader(loader ? loader : &RemoteImageLoader::shared())
{
    setFixedSize(size, size);
    setLogo(logo);
}

void QrCodeView::setData(const QString &data)
{
    m_data = data;
    update();
}

void QrCodeView::setLogo(const QString &logo)
{
    // The same logo is skipped only while it is loading or once it is there. After a failed load,
    // setting it again tries once more.
    if (logo == m_logo && (m_fetch || !m_logoImage.isNull()))
        return;
    m_logo = logo;
    loadLogo();
}

void QrCodeView::loadLogo()
{
    // The old picture's load is left to finish on its own; this view no longer listens.
    if (m_fetch)
        m_fetch->disconnect(this);
    m_fetch = nullptr;
    m_logoImage = QImage();
    update();
    if (m_logo.trimmed().isEmpty())
        return;
    const QUrl url(m_logo);
    // The repaint requested above runs later, so it already finds the cached picture.
    if (const QImage cached = m_loader->cached(url, 0); !cached.isNull()) {
        m_logoImage = cached;
        return;
    }
    m_fetch = m_loader->load(url, 0);
    connect(m_fetch, &ImageFetch::finished, this, [this](const QImage &image, const QString &error) {
        // Cleared first, so that after a failure setLogo() does not take the load for still
        // running.
        m_fetch = nullptr;
        if (image.isNull())
            qCDebug(lcUi).noquote() << imageFailureLine(m_logo, error);
        m_logoImage = image;
        update();
    });
}

void QrCodeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box(0, 0, m_size, m_size);
    painter.fillRect(box, Qt::white);
    const QrViewMetrics metrics = QrViewMetrics::forSize(m_size);
    // Data too long for a QR code leaves the square white.
    if (const std::optional<QrCode> code = encodeQrCode(m_data))
        paintQrCode(painter, box.adjusted(metrics.margin, metrics.margin, -metrics.margin, -metrics.margin), *code, m_colour);
    if (hasPlate())
        paintPlate(painter, box);
}

void QrCodeView::paintPlate(QPainter &painter, const QRectF &box) const
{
    const QrViewMetrics metrics = QrViewMetrics::forSize(m_size);
    const qreal side = metrics.plateSide;
    const QRectF plate(box.center() - QPointF(side, side) / 2, QSizeF(side, side));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ring = metrics.ringWidth;
    QPainterPath outer;
    // The ring lies inside the plate's square.
    outer.addRoundedRect(plate.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), 0.22 * side, 0.22 * side);
    painter.fillPath(outer, Qt::white);
    painter.setPen(QPen(m_colour, ring));
    painter.drawPath(outer);

    // The picture is inset by 12% of the plate on each side: a plate of 72 leaves about 54.7. The
    // clip rounds its corners, and restore() drops the clip again.
    const QRectF inner = plate.adjusted(0.12 * side, 0.12 * side, -0.12 * side, -0.12 * side);
    QPainterPath clip;
    clip.addRoundedRect(inner, 0.6 * 0.22 * side, 0.6 * 0.22 * side);
    painter.setClipPath(clip);
    paintImageCover(painter, inner, m_logoImage);
    painter.restore();
}
