#include "ui/wrappinglabel.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// A line of this many average characters reads well; longer text wraps in the size hint.
constexpr int preferredLineChars = 60;

} // namespace

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingLabel::layOut(QTextLayout &layout, int width) const
{
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    layout.beginLayout();
    qreal height = 0;
    const qreal leading = fontMetrics().leading();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height() + leading;
    }
    layout.endLayout();
    return int(std::ceil(std::max(height - leading, qreal(fontMetrics().height()))));
}

int WrappingLabel::heightForWidth(int width) const
{
    QTextLayout layout(text());
    return layOut(layout, width);
}

QSize WrappingLabel::sizeHint() const
{
    const int natural = fontMetrics().horizontalAdvance(text());
    const int width = std::max(1, std::min(natural, preferredLineChars * fontMetrics().averageCharWidth()));
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const
{
    // Any width will do: the text wraps to fit.
    return {fontMetrics().averageCharWidth(), fontMetrics().height()};
}

void WrappingLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout(text());
    layOut(layout, contentsRect().width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, contentsRect().topLeft());
}
