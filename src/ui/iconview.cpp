/*
 * Paints one icon centred in a fixed square, whose width doubles as the icon size.
 */
#include "ui/iconview.h"

#include <QPainter>

IconView::IconView(AppIcon icon, int size, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(color)
{
    setFixedSize(size, size);
}

void IconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), m_icon, width(), m_color);
}
