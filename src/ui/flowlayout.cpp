/*
 * Places items line by line, starting a new line when the next item no longer fits. Measuring and
 * placing share one routine: heightForWidth() runs it without touching the items, setGeometry()
 * runs it again to move them, so the height asked for matches the one used. Items that report
 * themselves empty, such as hidden widgets, take neither space nor a gap.
 */
#include "ui/flowlayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int spacing)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, and takeAt() removes each from the list before it is deleted. The
    // widgets behind them belong to their parent widget.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::setLineAlignment(Qt::Alignment alignment)
{
    m_lineAlignment = alignment;
    invalidate();
}

void FlowLayout::setLineSpacing(int spacing)
{
    m_lineSpacing = spacing;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // Gives null for an index out of range, which is how Qt's walks over a layout find the end.
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // Ownership of the item passes to the caller.
    return m_items.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const
{
    // Preferred: everything on one line.
    int width = 0;
    int height = 0;
    int visible = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++visible;
    }
    // Gaps lie only between visible items: three items have two gaps, and none have no gap rather
    // than a negative one.
    width += std::max(0, visible - 1) * spacing();
    const QMargins margins = contentsMargins();
    return QSize(width, height).grownBy(margins);
}

QSize FlowLayout::minimumSize() const
{
    // The widest and the tallest single item set the minimum, since in the narrowest case each
    // item has a line to itself.
    QSize size;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    return size.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    // A negative line spacing means it was not set.
    const int lineGap = m_lineSpacing < 0 ? gap : m_lineSpacing;

    // Split into lines first so each line can be centred and right-aligned as a whole.
    struct Line
    {
        QList<QPair<QLayoutItem *, QSize>> items;
        int width = 0;
        int height = 0;
    };
    QList<Line> lines(1);
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        // Limits the width to the area: a hint of 150 in an area of 100 becomes 100. The lower
        // bound is cut to the area as well, because std::clamp needs it to be no greater than the
        // upper one, even for an item whose minimum is wider.
        size.setWidth(std::clamp(size.width(), std::min(item->minimumSize().width(), area.width()), std::max(0, area.width())));
        Line *line = &lines.last();
        const int needed = line->items.isEmpty() ? size.width() : line->width + gap + size.width();
        // With an area of 100 and a gap of 8, two items of 40 need 88 and fit; a third would need
        // 136 and opens a new line. The first item of a line is taken whatever its width, so no
        // line is left empty by a wrap.
        if (!line->items.isEmpty() && needed > area.width()) {
            lines.append(Line());
            line = &lines.last();
        }
        line->width = line->items.isEmpty() ? size.width() : line->width + gap + size.width();
        line->height = std::max(line->height, size.height());
        line->items.append({item, size});
    }

    int y = area.top();
    bool first = true;
    for (const Line &line : lines) {
        if (line.items.isEmpty())
            continue;
        if (!first)
            y += lineGap;
        first = false;
        int x = area.left();
        // QRect::right() is the last pixel inside, one less than the edge, hence the + 1.
        if (m_lineAlignment & Qt::AlignRight)
            x = area.right() + 1 - line.width;
        else if (m_lineAlignment & Qt::AlignHCenter)
            x = area.left() + (area.width() - line.width) / 2;
        for (const auto &[item, size] : line.items) {
            if (apply)
                item->setGeometry(QRect(QPoint(x, y + (line.height - size.height()) / 2), size));
            x += size.width() + gap;
        }
        y += line.height;
    }
    const QMargins margins = contentsMargins();
    // Lines of 30 and 20 with a gap of 8 give 58 plus the margins. When no item is visible the
    // result is 0, margins left out.
    return first ? 0 : y - area.top() + margins.top() + margins.bottom();
}
