/*
 * Paints a rounded rectangle filling the widget: the fill first, when there is one, then the
 * outline on top.
 */
#include "features/rooms/borderedbox.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

BorderedBox::BorderedBox(const QColor &fill, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_radius(radius)
{
}

void BorderedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The half-pixel inset keeps the 1-wide stroke inside the widget; on the bare edge half of it
    // would be clipped.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    if (m_fill.isValid())
        painter.fillPath(box, m_fill);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawPath(box);
}
