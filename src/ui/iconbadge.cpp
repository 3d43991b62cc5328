#include "ui/iconbadge.h"

#include "ui/textlabel.h"

#include "ui/theme.h"

#include <QLabel>
#include <QPainter>

IconBadge::IconBadge(AppIcon icon, qreal iconSize, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_radius(radius)
{
    setFixedSize(64, 64);
}

void IconBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::withOpacity(AppColor::brand, 0.1));
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    paintIcon(painter, QRectF(rect()), m_icon, m_iconSize, AppColor::brand);
}

QLabel *centredText(const QString &text, const QFont &font, const QColor &color)
{
    QLabel *label = plainTextLabel(text, font, color);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}
