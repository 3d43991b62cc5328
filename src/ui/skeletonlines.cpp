/*
 * Paints a fixed stack of equal bars; the height is settled in the constructor from the count, and
 * only the width follows the layout.
 */
#include "ui/skeletonlines.h"

#include "ui/theme.h"

#include <QPainter>

SkeletonLines::SkeletonLines(int count, int lineHeight, QWidget *parent)
    : QWidget(parent)
    , m_count(std::max(0, count))
    , m_lineHeight(lineHeight)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

QSize SkeletonLines::sizeHint() const
{
    // There is one gap fewer than bars: 3 bars of 20 give 60 + 24 = 84. Zero bars are handled
    // apart, as the formula would give -12.
    const int height = m_count == 0 ? 0 : m_count * m_lineHeight + (m_count - 1) * 12;
    return {0, height};
}

void SkeletonLines::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::lightSurface);
    for (int i = 0; i < m_count; ++i)
        painter.drawRoundedRect(QRectF(0, i * (m_lineHeight + 12), width(), m_lineHeight), 12, 12);
}
