#pragma once

#include <QList>
#include <QWidget>

class CategoryDragHandle;
class QVBoxLayout;

// A column of rows that the user reorders by dragging a row's handle: the row follows the
// pointer to its new slot, lifted with a shadow, and the drop reports where it came from and
// where it now stands (0-based).
class ReorderableColumn : public QWidget
{
    Q_OBJECT
public:
    explicit ReorderableColumn(int spacing, QWidget *parent = nullptr);

    void addRow(QWidget *row, CategoryDragHandle *handle);
    QList<QWidget *> rows() const { return m_rows; }
    bool isDragging() const { return m_dragged != nullptr; }

    // The slot of a dragged row whose centre is at y, among the other rows' centres (in order).
    static int slotFor(const QList<int> &otherCentres, int y);

Q_SIGNALS:
    void rowMoved(int from, int to);

private:
    void startDrag(QWidget *row, const QPointF &globalPosition);
    void moveDrag(const QPointF &globalPosition);
    void endDrag();

    QVBoxLayout *m_layout;
    QList<QWidget *> m_rows;
    QWidget *m_dragged = nullptr;
    int m_from = -1;
    // Where the pointer holds the row, from its top.
    int m_grip = 0;
};
