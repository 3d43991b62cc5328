/*
 * Passes its column and gap rules to a GridFlowLayout as functions of the width, so the layout can
 * ask again whenever it is given another width.
 */
#include "ui/stattilegrid.h"

#include "ui/gridflowlayout.h"

StatTileGrid::StatTileGrid(int columns, int compactColumns, std::optional<int> wideColumns, QWidget *parent)
    : QWidget(parent)
    , m_columns(columns)
    , m_compactColumns(compactColumns)
    , m_wideColumns(wideColumns)
    , m_layout(new GridFlowLayout([this](int width) { return columnsFor(width); }, &StatTileGrid::gapFor, this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets a parent layout ask for the height at a given width, since fewer columns mean more
    // rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatTileGrid::addTile(QWidget *tile)
{
    m_layout->addWidget(tile);
}

int StatTileGrid::columnsFor(int width) const
{
    if (m_wideColumns && width >= 1280)
        return *m_wideColumns;
    return width >= 768 ? m_columns : m_compactColumns;
}

int StatTileGrid::gapFor(int width)
{
    return width >= 640 ? 16 : 12;
}
