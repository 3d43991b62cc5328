/*
 * Breaks, measures and paints a label's text with QTextLayout in place of QLabel's own drawing.
 * Measuring and painting both get their lines from laidOut, so the height reported for a width
 * matches what is drawn at it. One layout is cached, and asking for another width replaces it.
 * laidOut does not compare the font or the line limit, so code that changes either has to reset
 * m_layout.
 */
#include "ui/wrappinglabel.h"

#include <QEvent>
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

// Defined here because unique_ptr needs the complete QTextLayout to delete it, and the header just
// declares that class.
WrappingLabel::~WrappingLabel() = default;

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
        // A width of zero or less is raised to 1, so lines can still be made before the label has
        // a size.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height() + leading;
        if (m_maxLines > 0 && layout.lineCount() == m_maxLines)
            break;
    }
    layout.endLayout();
    // The leading after the last line is taken off: three lines of 16 with a leading of 2 add up
    // to 54 and give 52. The font height is the lower limit, so an empty text still takes up a
    // line.
    return int(std::ceil(std::max(height - leading, qreal(fontMetrics().height()))));
}

void WrappingLabel::setMaxLines(int maxLines)
{
    if (maxLines == m_maxLines)
        return;
    m_maxLines = maxLines;
    m_layout.reset();
    updateGeometry();
    update();
}

bool WrappingLabel::cutsText(const QTextLayout &layout) const
{
    if (layout.lineCount() == 0)
        return false;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    // If the last line starts at character 20 and holds 18, it ends at 38, so a text of 50
    // characters is cut.
    return last.textStart() + last.textLength() < text().size();
}

bool WrappingLabel::isTruncated() const
{
    return cutsText(laidOut(contentsRect().width()));
}

const QTextLayout &WrappingLabel::laidOut(int width) const
{
    // Layouts ask again and again while they settle, and every paint needs the lines: the
    // last lines made are kept while the text, the width and the alignment stay.
    if (!m_layout || width != m_layoutWidth || text() != m_layout->text() || alignment() != m_layoutAlignment) {
        m_layout = std::make_unique<QTextLayout>(text());
        m_layoutHeight = layOut(*m_layout, width);
        m_layoutWidth = width;
        m_layoutAlignment = alignment();
    }
    return *m_layout;
}

int WrappingLabel::heightForWidth(int width) const
{
    laidOut(width);
    return m_layoutHeight;
}

void WrappingLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_layout.reset();
    QLabel::changeEvent(event);
}

QSize WrappingLabel::sizeHint() const
{
    const int natural = fontMetrics().horizontalAdvance(text());
    // With an average character 7 wide the hint is at most 420: a text 300 wide stays on one line,
    // a text 900 wide wraps. An empty text gives 1.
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
    const QTextLayout &layout = laidOut(contentsRect().width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    if (!cutsText(layout)) {
        layout.draw(&painter, contentsRect().topLeft());
        return;
    }
    const int last = layout.lineCount() - 1;
    for (int i = 0; i < last; ++i)
        layout.lineAt(i).draw(&painter, contentsRect().topLeft());
    // The rest of the text on the last line, cut to fit.
    const QTextLine line = layout.lineAt(last);
    const QRectF lineRect = line.rect().translated(contentsRect().topLeft());
    // Takes the text from the start of the last line to its very end, so that it is too long and
    // gets the ellipsis. simplified turns line breaks into blanks, which keeps the result on one
    // line.
    const QString rest = text().mid(line.textStart()).simplified();
    painter.drawText(lineRect, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                     fontMetrics().elidedText(rest, Qt::ElideRight, contentsRect().width()));
}
