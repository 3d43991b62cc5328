/*
 * Draws the shared outlined box and makes the "Closed now" chip.
 */
#include "features/services/servicesparts.h"

#include "ui/badgechip.h"
#include "ui/theme.h"

#include <QPainter>

BadgeChip *makeClosedNowChip()
{
    auto *chip = new BadgeChip(QStringLiteral("Closed now"), AppColor::mutedText, true);
    chip->setBackground(Qt::transparent);
    return chip;
}

RoundedOutline::RoundedOutline(int radius, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
{
}

void RoundedOutline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.setBrush(AppColor::surface);
    // A pen 1 wide is centred on its path, so the half-unit inset keeps it inside the widget: at
    // width 100 the path runs from 0.5 to 99.5 and the line covers 0 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}
