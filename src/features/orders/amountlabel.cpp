/*
 * Measures and paints an amount on a single line. The size hint is the narrower of the text's own
 * width and the cap, and painting elides only when the given area is too narrow.
 */
#include "features/orders/amountlabel.h"

#include <QPainter>

#include <cmath>

namespace {

// Rounded up: a width rounded down would push the last digit off the line.
int advanceOf(const QFont &font, const QString &text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

} // namespace

AmountLabel::AmountLabel(const QString &text, const QString &widest, QWidget *parent)
    : QLabel(text, parent)
    , m_widest(widest)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize AmountLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // A text 50 wide under a cap of 90 asks for 50; one 300 wide asks for 90.
    const int width = std::min(advanceOf(font(), text()), advanceOf(font(), m_widest));
    return {width + margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom()};
}

QSize AmountLabel::minimumSizeHint() const
{
    return sizeHint();
}

void AmountLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    // Measured as in sizeHint(), so a label that got its full width is not elided over a fraction
    // of a pixel.
    const bool fits = advanceOf(font(), text()) <= area.width();
    painter.drawText(area, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine),
                     fits ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}
