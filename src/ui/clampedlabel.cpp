/*
 * Lays out, measures and paints clamped text without a child label. linesFor() decides the line
 * breaks for both heightForWidth() and paintEvent(), so the height asked for matches what is drawn
 * at the same width. Changes of text, line limit or font call updateGeometry() to have the layout
 * measure again and update() to repaint.
 */
#include "ui/clampedlabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

ClampedLabel::ClampedLabel(const QString &text, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setMaxLines(maxLines);
    setAccessibleName(text);
}

void ClampedLabel::setMaxLines(int maxLines)
{
    // A limit below 1 would never match the last-line test in linesFor(), leaving the text
    // unclamped.
    m_maxLines = std::max(1, maxLines);
    // One line keeps its height; more lines follow the width they are given.
    QSizePolicy policy(QSizePolicy::Preferred, m_maxLines == 1 ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

void ClampedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ClampedLabel::setColor(const QColor &color)
{
    // The colour is kept in the widget's palette, where paintEvent() reads it, so no separate
    // field is needed.
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, color);
    setPalette(shown);
}

QStringList ClampedLabel::linesFor(int width) const
{
    width = std::max(1, width);
    QTextLayout layout(m_text, font());
    QTextOption option;
    // Breaks between words where possible, and inside a word only when it is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a limit of 2, the first pass stores a normal line; on the second, 1 + 1 equals the
        // limit and everything left goes through the elision.
        if (lines.size() + 1 == m_maxLines) {
            // The last line allowed takes the rest, cut to fit.
            const QString rest = m_text.mid(line.textStart()).simplified();
            lines.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // Empty text still counts as one line, so the label keeps a row's height.
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

int ClampedLabel::heightForWidth(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const int count = int(linesFor(width).size());
    // Leading goes between lines only: 3 lines of height 16 with leading 2 need 48 + 4 = 52, the
    // same steps paintEvent() takes.
    return count * metrics.height() + (count - 1) * metrics.leading();
}

QSize ClampedLabel::sizeHint() const
{
    // Rounded up: the layout measures in fractions, and a width cut short would wrap.
    const int natural = std::max(1, int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text))) + 1);
    return {natural, fontMetrics().height()};
}

QSize ClampedLabel::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 3, fontMetrics().height()};
}

void ClampedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    int y = 0;
    for (const QString &line : linesFor(width())) {
        painter.drawText(QRect(0, y, width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.height() + metrics.leading();
    }
}

void ClampedLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
