/*
 * Lays out four stat tiles and writes the period's figures into them. The tiles start with dashes;
 * showLoading puts the dashes back and showOverview replaces them with formatted values.
 */
#include "features/insights/insightstiles.h"

#include "core/format.h"
#include "core/insights/insightstext.h"
#include "ui/clampedlabel.h"
#include "ui/stattile.h"
#include "ui/stattilegrid.h"

#include <QVBoxLayout>

namespace {

constexpr AppIcon foodMenuIcon{0xe561};
constexpr AppIcon rupeeIcon{0xeaf7};
constexpr AppIcon roomServiceIcon{0xeb49};
constexpr AppIcon timerIcon{0xe425};

const QString dash = QStringLiteral("—");

} // namespace

InsightsTiles::InsightsTiles(QWidget *parent)
    : QWidget(parent)
    , m_orders(new StatTile(QStringLiteral("Food orders"), dash, foodMenuIcon))
    , m_revenue(new StatTile(QStringLiteral("Food revenue"), dash, rupeeIcon))
    , m_requests(new StatTile(QStringLiteral("Service requests"), dash, roomServiceIcon))
    , m_times(new StatTile(QStringLiteral("Avg. acknowledge / complete"), dash, timerIcon))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new StatTileGrid(4, 2);
    // This order is the order in the grid, and values() returns the texts in the same one.
    for (StatTile *tile : {m_orders, m_revenue, m_requests, m_times}) {
        // A label too long for a quarter of the page goes on to a second line.
        tile->labelWidget()->setMaxLines(2);
        grid->addTile(tile);
    }
    layout->addWidget(grid);
}

void InsightsTiles::showLoading()
{
    for (StatTile *tile : {m_orders, m_revenue, m_requests, m_times})
        tile->setValue(dash);
}

void InsightsTiles::showOverview(const std::optional<InsightsOverview> &overview)
{
    // A default overview stands in for an absent one, so the counts and the revenue need no
    // separate path.
    const InsightsOverview shown = overview.value_or(InsightsOverview());
    m_orders->setValue(QString::number(shown.foodOrders));
    m_revenue->setValue(formatMoney(shown.foodRevenue));
    m_requests->setValue(QString::number(shown.serviceRequests));
    m_times->setValue(avgTimesText(overview));
}

QStringList InsightsTiles::values() const
{
    return {m_orders->value(), m_revenue->value(), m_requests->value(), m_times->value()};
}
