/*
 * Keeps a vertical layout of rows that can be reordered by their drag handles. Adding a row ties
 * its handle's three signals to the start, move and end of a drag, which share the dragged row,
 * its starting index and the grip offset. Each change of slot updates the row list and the layout
 * together, so both hold the same order.
 */
#include "features/categories/reorderablecolumn.h"

#include "features/categories/categorywidgets.h"

#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>

ReorderableColumn::ReorderableColumn(int spacing, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
}

void ReorderableColumn::addRow(QWidget *row, CategoryDragHandle *handle)
{
    m_rows.append(row);
    m_layout->addWidget(row);
    connect(handle, &CategoryDragHandle::dragStarted, this,
            [this, row](const QPointF &position) { startDrag(row, position); });
    connect(handle, &CategoryDragHandle::dragMoved, this, &ReorderableColumn::moveDrag);
    connect(handle, &CategoryDragHandle::dragEnded, this, &ReorderableColumn::endDrag);
}

// Counts the centres strictly above y, so the result runs from 0 to the number of other rows:
// centres 20 and 60 with y 50 give slot 1.
int ReorderableColumn::slotFor(const QList<int> &otherCentres, int y)
{
    return int(std::count_if(otherCentres.cbegin(), otherCentres.cend(), [y](int centre) { return centre < y; }));
}

void ReorderableColumn::startDrag(QWidget *row, const QPointF &globalPosition)
{
    m_dragged = row;
    m_from = int(m_rows.indexOf(row));
    m_grip = int(mapFromGlobal(globalPosition).y()) - row->y();
    auto *shadow = new QGraphicsDropShadowEffect(row);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(18, 26, 43, 60));
    row->setGraphicsEffect(shadow);
    row->raise();
}

void ReorderableColumn::moveDrag(const QPointF &globalPosition)
{
    if (!m_dragged)
        return;
    // With a grip of 10 and a height of 40, a pointer at 95 puts the row's centre at 95 - 10 + 20
    // = 105.
    const int centre = int(mapFromGlobal(globalPosition).y()) - m_grip + m_dragged->height() / 2;
    QList<int> others;
    for (QWidget *row : std::as_const(m_rows)) {
        if (row != m_dragged)
            others.append(row->geometry().center().y());
    }
    const int slot = slotFor(others, centre);
    if (slot == m_rows.indexOf(m_dragged))
        return;
    // The slot was counted without the dragged row, so the row is taken out before it is inserted
    // there.
    m_rows.removeOne(m_dragged);
    m_rows.insert(slot, m_dragged);
    m_layout->removeWidget(m_dragged);
    m_layout->insertWidget(slot, m_dragged);
    // Placed now, so that the next move compares with the rows where they stand.
    m_layout->activate();
}

void ReorderableColumn::endDrag()
{
    if (!m_dragged)
        return;
    QWidget *row = m_dragged;
    // Cleared before the signal, so that receivers of rowMoved already find isDragging() false.
    m_dragged = nullptr;
    row->setGraphicsEffect(nullptr);
    Q_EMIT rowMoved(m_from, int(m_rows.indexOf(row)));
}
