#pragma once

#include "core/insights/insightsrange.h"
#include "core/models/insights.h"
#include "core/query/watchedquery.h"
#include "ui/pagescaffold.h"

class AppContext;
class BusiestHoursChart;
class ChartCard;
class Clock;
class DateRangePicker;
class InsightsTiles;
class PageHeader;
class RangeChips;
class RoomActivityTable;
class ServiceMixChart;
class TopListCard;
class TrendsChartView;

// The insights of one period: the range chips, four headline figures, the charts, the top
// lists and the room-wise table. Every section shows the cached read of the chosen range.
class InsightsOverviewView : public PageScaffold
{
    Q_OBJECT

public:
    explicit InsightsOverviewView(AppContext &context, QWidget *parent = nullptr);

    // Reads the six sections of the shown range again; returns at once.
    void refresh();
    // Opens the range picker, from the custom chip.
    void pickCustomRange();

    RangeChips *chips() const { return m_chips; }
    InsightsTiles *tiles() const { return m_tiles; }
    ChartCard *trendsCard() const { return m_trendsCard; }
    TrendsChartView *trendsChart() const { return m_trends; }
    ChartCard *busiestHoursCard() const { return m_hoursCard; }
    BusiestHoursChart *busiestHoursChart() const { return m_hours; }
    ChartCard *serviceMixCard() const { return m_mixCard; }
    ServiceMixChart *serviceMixChart() const { return m_mix; }
    TopListCard *topItemsCard() const { return m_topItems; }
    TopListCard *topServicesCard() const { return m_topServices; }
    RoomActivityTable *roomTable() const { return m_rooms; }

private:
    void showRange(const InsightsRange &range);
    void showOverview();
    void showTrends();
    void showBusiestHours();
    void showTopServices();
    void showTopItems();
    void showRooms();

    AppContext &m_context;
    const Clock &m_clock;
    DateRangePicker &m_picker;
    InsightsRange m_range;

    RangeChips *m_chips;
    InsightsTiles *m_tiles;
    ChartCard *m_trendsCard;
    TrendsChartView *m_trends;
    ChartCard *m_hoursCard;
    BusiestHoursChart *m_hours;
    ChartCard *m_mixCard;
    ServiceMixChart *m_mix;
    TopListCard *m_topItems;
    TopListCard *m_topServices;
    RoomActivityTable *m_rooms;

    WatchedQuery<InsightsOverview> m_overviewQuery;
    WatchedQuery<QList<TrendBucket>> m_trendsQuery;
    WatchedQuery<QList<TrendBucket>> m_hoursQuery;
    WatchedQuery<TopItemsReport> m_topServicesQuery;
    WatchedQuery<QList<TopItem>> m_topItemsQuery;
    WatchedQuery<QList<RoomActivityRow>> m_roomsQuery;
};
