/*
 * Lays visible items out in rows of equal cells, with the column count and the gap supplied by
 * callbacks that get the available width. Measuring and placing go through the same routine, so
 * the height reported for a width is the height later used. Hidden items are filtered out first,
 * and those after them move up to fill the cells.
 */
#include "ui/gridflowlayout.h"

#include <QWidget>

GridFlowLayout::GridFlowLayout(ColumnsForWidth columns, GapForWidth gap, QWidget *parent)
    : QLayout(parent)
    , m_columns(std::move(columns))
    , m_gap(std::move(gap))
{
    setContentsMargins(0, 0, 0, 0);
}

GridFlowLayout::~GridFlowLayout()
{
    // Deletes the layout items it owns; their widgets are left to their parent.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

int GridFlowLayout::columnsFor(int width) const
{
    // At least one column, whatever the callback returns: the count is a divisor and the step of
    // the row loop, which would not advance with 0.
    return std::max(1, m_columns(width));
}

int GridFlowLayout::gapFor(int width) const
{
    return m_gap(width);
}

void GridFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *GridFlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *GridFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QList<QLayoutItem *> GridFlowLayout::visibleItems() const
{
    QList<QLayoutItem *> visible;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            visible.append(item);
    }
    return visible;
}

int GridFlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize GridFlowLayout::sizeHint() const
{
    // The hint is the size of one cell, as wide and as high as the largest hints; the real height
    // comes from heightForWidth().
    QSize cell;
    for (QLayoutItem *item : visibleItems())
        cell = cell.expandedTo(item->sizeHint());
    return cell;
}

QSize GridFlowLayout::minimumSize() const
{
    // Only the width is bounded, by the item with the widest minimum.
    QSize cell(0, 0);
    for (QLayoutItem *item : visibleItems())
        cell.setWidth(std::max(cell.width(), item->minimumSize().width()));
    return cell;
}

void GridFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int GridFlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QList<QLayoutItem *> items = visibleItems();
    if (items.isEmpty())
        return 0;
    const int width = rect.width();
    const int columns = columnsFor(width);
    const int gap = gapFor(width);
    // Kept as a fraction, so that rounding errors do not add up across a row. A width too small
    // for the gaps gives 0, not a negative cell.
    const qreal cellWidth = std::max(0.0, (width - (columns - 1) * gap) / qreal(columns));

    int y = rect.top();
    for (qsizetype start = 0; start < items.size(); start += columns) {
        const QList<QLayoutItem *> row = items.mid(start, columns);
        int rowHeight = 0;
        for (QLayoutItem *item : row) {
            const int w = qRound(cellWidth);
            // Items whose height depends on their width, such as wrapped text, are measured at the
            // cell width; the tallest item sets the height of the row.
            rowHeight = std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height());
        }
        if (start > 0)
            y += gap;
        if (apply) {
            for (qsizetype column = 0; column < row.size(); ++column) {
                // Both edges are rounded from the exact position. With a width of 100, 3 columns
                // and a gap of 10, the cells run from 0 to 27, 37 to 63 and 73 to 100, so the last
                // one ends exactly at the edge.
                const int left = rect.left() + qRound(column * (cellWidth + gap));
                const int right = rect.left() + qRound(column * (cellWidth + gap) + cellWidth);
                // Each item gets the full row height, so the cells of a row end level.
                row.at(column)->setGeometry(QRect(left, y, right - left, rowHeight));
            }
        }
        y += rowHeight;
    }
    return y - rect.top();
}
