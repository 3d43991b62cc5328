/*
 * Draws icons as single characters of the icon font, so size and colour are just font and pen. The
 * pixmap variant goes through the same painting function.
 */
#include "ui/icons.h"

#include <QFont>
#include <QPainter>

namespace {

QFont iconFont(qreal size)
{
    QFont font(QStringLiteral("Material Icons"));
    // Qt wants a pixel size above zero: 0.4 rounds to 0 and becomes 1.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

void paintIcon(QPainter &painter, const QRectF &rect, AppIcon icon, qreal size, const QColor &color)
{
    if (icon.isNull())
        return;
    painter.save();
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(QChar(icon.codepoint)));
    painter.restore();
}

QPixmap iconPixmap(AppIcon icon, int size, const QColor &color, qreal devicePixelRatio)
{
    // Size 20 at ratio 2 allocates 40 x 40 device pixels, while painting still uses 20 x 20
    // logical units.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintIcon(painter, QRectF(0, 0, size, size), icon, size, color);
    return pixmap;
}
