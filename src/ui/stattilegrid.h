#pragma once

#include <QWidget>

#include <optional>

class GridFlowLayout;

// Stat tiles in rows: wideColumns from 1280 wide (when given), columns from 768, else
// compactColumns; 16 apart from 640, else 12.
class StatTileGrid : public QWidget
{
    Q_OBJECT
public:
    StatTileGrid(int columns, int compactColumns, std::optional<int> wideColumns = std::nullopt,
                 QWidget *parent = nullptr);

    void addTile(QWidget *tile);
    int columnsFor(int width) const;
    static int gapFor(int width);

private:
    int m_columns;
    int m_compactColumns;
    std::optional<int> m_wideColumns;
    GridFlowLayout *m_layout;
};
