/*
 * Paints a fixed square tile with an icon over it, and builds the centred labels that go with it.
 * The setters only store a value and request a repaint, since neither the icon nor the fill
 * affects the size.
 */
#include "ui/iconbadge.h"

#include "ui/textlabel.h"

#include "ui/theme.h"

#include <QLabel>
#include <QPainter>

IconBadge::IconBadge(AppIcon icon, int side, qreal iconSize, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_radius(radius)
    , m_fill(AppColor::withOpacity(AppColor::brand, 0.1))
{
    setFixedSize(side, side);
}

void IconBadge::setIcon(AppIcon icon)
{
    m_icon = icon;
    update();
}

void IconBadge::setFill(const QColor &fill)
{
    m_fill = fill;
    update();
}

void IconBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    // For a side of 40, a radius of 20 gives a circle and 10 a rounded square.
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    paintIcon(painter, QRectF(rect()), m_icon, m_iconSize, AppColor::brand);
}

QLabel *centredText(const QString &text, const QFont &font, const QColor &color)
{
    QLabel *label = plainTextLabel(text, font, color);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}
