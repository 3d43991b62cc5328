/*
 * Paints one palette colour as a rounded box and animates its size when its selection changes.
 * setSelectedColor() starts m_grow, each animation value lands in m_scale and asks for a repaint,
 * and paintEvent() scales the painter by it. A click does not select the swatch by itself: the
 * owner listens to clicked and calls setSelectedColor().
 */
#include "features/tags/tagcolorswatch.h"

#include "core/format.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

constexpr int swatchHeight = 40;
constexpr qreal selectedScale = 1.05;

} // namespace

TagColorSwatch::TagColorSwatch(const QString &color, bool selected, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(color)
    , m_selected(selected)
    , m_scale(selected ? selectedScale : 1.0)
    , m_grow(new QVariantAnimation(this))
{
    setToolTip(QStringLiteral("Select color ") + color);
    setAccessibleName(toolTip());
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(swatchHeight);
    m_grow->setDuration(120);
    connect(m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scale = value.toReal();
        update();
    });
}

void TagColorSwatch::setSelectedColor(bool selected)
{
    // Callers may set every swatch on each change; the unchanged ones leave here without
    // restarting their animation.
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_grow->stop();
    // Starting from the current scale lets a change of mind halfway run back smoothly, for example
    // from 1.03 to 1.0, without a jump.
    m_grow->setStartValue(m_scale);
    m_grow->setEndValue(selected ? selectedScale : 1.0);
    m_grow->start();
    update();
}

void TagColorSwatch::setSwatchWidth(int width)
{
    m_width = width;
    setFixedWidth(width);
}

QSize TagColorSwatch::sizeHint() const
{
    return {m_width, swatchHeight};
}

void TagColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Grown about the centre, inside the box the layout gave (a 5% growth fits its margin).
    const QRectF full = QRectF(rect()).adjusted(2, 1, -2, -1);
    const QPointF centre = full.center();
    // Scaling works about the origin, so the centre is moved there and back; otherwise the box
    // would grow to the right and down.
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    QPainterPath path;
    path.addRoundedRect(full, 10, 10);
    painter.fillPath(path, parseHexColor(m_color));
    if (m_selected) {
        painter.setPen(QPen(AppColor::text, 2));
        painter.drawPath(path);
        paintIcon(painter, full, Icons::check, 18, Qt::white);
    }
}
