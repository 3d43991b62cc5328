#pragma once

#include <QWidget>

#include <functional>

class GridFlowLayout;

// Cards in equal columns, 16 apart: as many columns of at least minColumnWidth as the width
// holds (or as columnsForWidth says), at most maxColumns, at least 1. With no children it
// takes no space.
class ResponsiveGrid : public QWidget
{
    Q_OBJECT
public:
    using ColumnsForWidth = std::function<int(int width)>;

    ResponsiveGrid(int minColumnWidth, int maxColumns, QWidget *parent = nullptr);

    // Overrides the count from minColumnWidth (still limited to 1..maxColumns).
    void setColumnsForWidth(ColumnsForWidth columnsForWidth);
    void addWidget(QWidget *widget);
    int columnsFor(int width) const;

    static constexpr int gap = 16;

private:
    int m_minColumnWidth;
    int m_maxColumns;
    ColumnsForWidth m_columnsForWidth;
    GridFlowLayout *m_layout;
};
