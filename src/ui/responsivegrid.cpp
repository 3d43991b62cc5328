/*
 * Leaves placing the cards to a GridFlowLayout, which calls back into columnsFor() for the column
 * count at a given width.
 */
#include "ui/responsivegrid.h"

#include "ui/gridflowlayout.h"

ResponsiveGrid::ResponsiveGrid(int minColumnWidth, int maxColumns, QWidget *parent)
    : QWidget(parent)
    , m_minColumnWidth(minColumnWidth)
    , m_maxColumns(std::max(1, maxColumns))
    , m_layout(new GridFlowLayout([this](int width) { return columnsFor(width); }, [](int) { return gap; }, this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ResponsiveGrid::setColumnsForWidth(ColumnsForWidth columnsForWidth)
{
    m_columnsForWidth = std::move(columnsForWidth);
    m_layout->invalidate();
}

void ResponsiveGrid::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

int ResponsiveGrid::columnsFor(int width) const
{
    // n columns have n - 1 gaps, so one gap is added to the width before dividing. With a minimum
    // of 200, width 848 gives 864 / 216 = 4 columns and 847 gives 3.
    const int columns = m_columnsForWidth ? m_columnsForWidth(width)
                                          : (width + gap) / (m_minColumnWidth + gap);
    return std::clamp(columns, 1, m_maxColumns);
}
