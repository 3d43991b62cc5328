#pragma once

#include <QLayout>
#include <QList>

#include <functional>

// Cuts its items, in order, into rows of a column count chosen from the width. Cells of a
// row share the width equally; a short last row keeps the cell width of full rows. Each
// row is as tall as its tallest cell and every cell is stretched to that height.
class GridFlowLayout : public QLayout
{
public:
    using ColumnsForWidth = std::function<int(int width)>;
    using GapForWidth = std::function<int(int width)>;

    GridFlowLayout(ColumnsForWidth columns, GapForWidth gap, QWidget *parent = nullptr);
    ~GridFlowLayout() override;

    int columnsFor(int width) const;
    int gapFor(int width) const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;
    QList<QLayoutItem *> visibleItems() const;

    ColumnsForWidth m_columns;
    GapForWidth m_gap;
    QList<QLayoutItem *> m_items;
};
