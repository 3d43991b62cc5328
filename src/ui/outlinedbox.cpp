/*
 * Draws a rounded outline around a column without spacing; the path lies half a pixel inside the
 * widget so that the 1-wide line is not cut off.
 */
#include "ui/outlinedbox.h"

#include "ui/theme.h"

#include <QPainter>
#include <QVBoxLayout>

OutlinedBox::OutlinedBox(int inset, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(inset, inset, inset, inset);
    m_column->setSpacing(0);
}

void OutlinedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
