#pragma once

#include "core/dashboard/menuoverview.h"

#include <QList>
#include <QWidget>

// The entries of the overview as bordered tiles in 3 columns from 900 wide, 2 from 560, else
// 1, 8 apart. Painted rather than built from widgets: a menu can hold thousands of items and
// only the rows in view are drawn.
class OverviewTileView : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewTileView(QWidget *parent = nullptr);

    void setEntries(QList<OverviewEntry> entries);
    const QList<OverviewEntry> &entries() const { return m_entries; }

    static int columnsFor(int width);
    // Where entry index is drawn at the current width.
    QRect tileRect(qsizetype index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Rows share one height: the tallest tile of the row.
    struct Grid
    {
        int width = -1;
        int columns = 1;
        int tileWidth = 0;
        QList<int> rowTops;
        QList<int> rowHeights;
        int height = 0;
    };

    const Grid &gridFor(int width) const;
    int tileHeight(const OverviewEntry &entry) const;
    void paintTile(QPainter &painter, const QRect &rect, const OverviewEntry &entry) const;

    QList<OverviewEntry> m_entries;
    mutable Grid m_grid;
};
