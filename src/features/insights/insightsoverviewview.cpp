/*
 * Builds the page of one period and feeds its sections. The chosen range lives in the state behind
 * insightsRangeProvider: the chips and the picker write it there, its changed signal leads to
 * showRange, and showRange points six watched queries at the reads of that range. Each query is
 * built with the show method that draws its result, so sections fill independently of each other.
 * Retry discards a single read for m_range, while refresh covers the whole page.
 */
#include "features/insights/insightsoverviewview.h"

#include "core/format.h"
#include "core/insights/insightscharts.h"
#include "core/insights/insightsqueries.h"
#include "core/insights/insightstext.h"
#include "features/insights/busiesthourschart.h"
#include "features/insights/chartcard.h"
#include "features/insights/insightstiles.h"
#include "features/insights/insightstwopane.h"
#include "features/insights/rangechips.h"
#include "features/insights/roomactivitytable.h"
#include "features/insights/servicemixchart.h"
#include "features/insights/toplistcard.h"
#include "features/insights/trendschart.h"
#include "ui/appbutton.h"
#include "ui/daterangepickerprovider.h"
#include "ui/pageheader.h"

#include <QPointer>

namespace {

const QString nothingYet = QStringLiteral("Nothing in this period yet.");
const QString noRequests = QStringLiteral("No service requests in this period.");

// True only when there is nothing to show; a failure after an earlier value does not count.
template<typename T>
bool failedWithoutValue(const WatchedQuery<T> &query)
{
    return !query.data() && query.status() == QueryStatus::error;
}

// Both the query and its error may be null, before a read is set or while none has failed; either
// way the message is empty.
template<typename T>
QString failureOf(const WatchedQuery<T> &query)
{
    return query.query() && query.query()->error() ? query.query()->error()->message() : QString();
}

// A chart card's view of its read.
template<typename T>
void showBody(ChartCard *card, const WatchedQuery<T> &query, bool isEmpty)
{
    // The message goes along in every state, as showView uses it only for the error view.
    card->showView(chartBodyView(query.data().has_value(), query.status() == QueryStatus::error, isEmpty), failureOf(query));
}

} // namespace

// The queries are declared after the widgets, so the widgets their callbacks draw on are created
// first and the queries are destroyed first.
InsightsOverviewView::InsightsOverviewView(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_clock(context.read(clockProvider))
    , m_picker(context.read(dateRangePickerProvider))
    , m_chips(new RangeChips(this))
    , m_tiles(new InsightsTiles)
    , m_trendsCard(new ChartCard(QStringLiteral("Orders & requests over time"), QString(), nothingYet, 260))
    , m_trends(new TrendsChartView)
    , m_hoursCard(new ChartCard(QStringLiteral("Busiest hours"),
                                QStringLiteral("Orders + requests by hour of day — your peak load"), nothingYet, 240))
    , m_hours(new BusiestHoursChart)
    , m_mixCard(new ChartCard(QStringLiteral("Service mix"), QStringLiteral("Requests by category"), noRequests, 240))
    , m_mix(new ServiceMixChart)
    , m_topItems(new TopListCard(QStringLiteral("Top menu items"), QStringLiteral("No orders in this period.")))
    , m_topServices(new TopListCard(QStringLiteral("Top services"), noRequests))
    , m_rooms(new RoomActivityTable)
    , m_overviewQuery([this] { showOverview(); })
    , m_trendsQuery([this] { showTrends(); })
    , m_hoursQuery([this] { showBusiestHours(); })
    , m_topServicesQuery([this] { showTopServices(); })
    , m_topItemsQuery([this] { showTopItems(); })
    , m_roomsQuery([this] { showRooms(); })
{
    auto *header = new PageHeader(QStringLiteral("Insights"),
                                  QStringLiteral("Room-wise food and service activity across the hotel."));
    for (AppButton *chip : m_chips->buttons())
        header->addAction(chip);
    // The lambdas below hold this state by reference, so it has to outlive the view and its chips.
    State<InsightsRange> &range = context.read(insightsRangeProvider);
    m_chips->setOnPreset([&range](const QString &preset) { range.set(InsightsRange::ofPreset(preset)); });
    m_chips->setOnCustom([this] { pickCustomRange(); });

    m_trendsCard->setChart(m_trends);
    m_trendsCard->setLegend(new ChartLegend);
    // m_range is read at the tap, not here, so the retry concerns the range shown at that moment.
    m_trendsCard->setOnRetry([this] { trendsProvider.discard(m_context, m_range); });
    m_hoursCard->setChart(m_hours);
    m_hoursCard->setLegend(new ChartLegend);
    m_hoursCard->setOnRetry([this] { busiestHoursProvider.discard(m_context, m_range); });
    m_mixCard->setChart(m_mix);
    // The mix comes from the same report as the top services list, so this one retry renews both.
    m_mixCard->setOnRetry([this] { topServicesProvider.discard(m_context, m_range); });
    m_rooms->setOnRetry([this] { roomActivityProvider.discard(m_context, m_range); });
    // Only the state is written here; InsightsPage listens to it and swaps in the room's history.
    m_rooms->setOnSelect([&context](const RoomActivityRow &row) { context.read(selectedRoomProvider).set(row); });

    addSection(header);
    addSection(m_tiles);
    addSection(m_trendsCard);
    addSection(new InsightsTwoPane(m_hoursCard, m_mixCard));
    addSection(new InsightsTwoPane(m_topItems, m_topServices));
    addSection(m_rooms);
    setOnRefresh(
        [this]() -> QCoro::Task<> {
            // The task ends once the reads are asked for; it does not wait for their results.
            refresh();
            co_return;
        },
        context.read(timerServiceProvider));

    connect(&range, &StateNotifier::changed, this, [this, &range] { showRange(range.value()); });
    // The signal tells of later changes only, so the first range is shown by hand. It comes last,
    // when the charts are in their cards and the actions are set.
    showRange(range.value());
}

void InsightsOverviewView::refresh()
{
    refreshInsights(m_context, m_range);
}

void InsightsOverviewView::pickCustomRange()
{
    const QDateTime now = m_clock.now();
    std::optional<DateRange> initial;
    // Only a custom span gives the picker a starting selection. One from 3 March without an end,
    // opened on 9 March, starts as 3 to 9 March.
    if (m_range.from)
        initial = DateRange{m_range.from->date(), m_range.to.value_or(now).date()};
    // Copied, because m_range may change before the picker answers; the custom range is built with
    // this key beside its dates.
    const QString preset = m_range.preset;
    // The answer may come after this view has gone (a session that ended under the picker).
    m_picker.pick(this, now.date(), initial,
                  [view = QPointer<InsightsOverviewView>(this), preset](std::optional<DateRange> picked) {
                      // An answer without dates leaves the range as it is.
                      if (view && picked)
                          view->m_context.read(insightsRangeProvider)
                              .set(customInsightsRange(preset, picked->start, picked->end));
                  });
}

void InsightsOverviewView::showRange(const InsightsRange &range)
{
    // Stored before the queries move on, because retry, refresh and the picker all work from
    // m_range.
    m_range = range;
    m_chips->show(range, m_clock.now());
    m_trendsCard->setSubtitle(trendsSubtitle(range));
    m_overviewQuery.set(insightsOverviewProvider(m_context, range));
    m_trendsQuery.set(trendsProvider(m_context, range));
    m_hoursQuery.set(busiestHoursProvider(m_context, range));
    m_topServicesQuery.set(topServicesProvider(m_context, range));
    m_topItemsQuery.set(topItemsProvider(m_context, range));
    m_roomsQuery.set(roomActivityProvider(m_context, range));
}

void InsightsOverviewView::showOverview()
{
    // Dashes appear only while nothing has been read. A reload keeps the earlier figures, and a
    // failure without a value passes an absent overview on.
    if (!m_overviewQuery.data() && m_overviewQuery.status() == QueryStatus::loading)
        m_tiles->showLoading();
    else
        m_tiles->showOverview(m_overviewQuery.data());
}

void InsightsOverviewView::showTrends()
{
    const QList<TrendBucket> buckets = m_trendsQuery.data().value_or(QList<TrendBucket>());
    // Empty buckets are not handed on: the card then shows its loading, error or empty view, so
    // the chart keeps its old bars out of sight.
    if (!isTrendEmpty(buckets))
        m_trends->setBuckets(buckets);
    showBody(m_trendsCard, m_trendsQuery, isTrendEmpty(buckets));
}

void InsightsOverviewView::showBusiestHours()
{
    const QList<TrendBucket> buckets = m_hoursQuery.data().value_or(QList<TrendBucket>());
    // As in showTrends, the chart is left alone when it will not be on show.
    if (!isTrendEmpty(buckets))
        m_hours->setBuckets(buckets);
    showBody(m_hoursCard, m_hoursQuery, isTrendEmpty(buckets));
}

void InsightsOverviewView::showTopServices()
{
    // One report feeds two cards: categoryMix the chart and top the list. The chart's card comes
    // first, before the early return, so it gets its loading view too.
    const std::optional<TopItemsReport> &report = m_topServicesQuery.data();
    const CategoryCounts mix = report ? report->categoryMix : CategoryCounts();
    m_mix->setMix(mix);
    // Without a report the mix is empty as well, but chartBodyView ignores that flag then and
    // picks loading or error.
    showBody(m_mixCard, m_topServicesQuery, serviceMixMax(serviceMixRows(mix)) == 0);

    // Waits only for a first read; one that failed without a value goes on with no rows.
    if (!report && m_topServicesQuery.status() == QueryStatus::loading) {
        m_topServices->showLoading();
        return;
    }
    QList<TopListRow> rows;
    for (const TopItem &item : report ? report->top : QList<TopItem>())
        rows.append({item.count, serviceCategoryLabel(item.category.value_or(QString())), item.name});
    m_topServices->setRows(rows);
}

void InsightsOverviewView::showTopItems()
{
    const std::optional<QList<TopItem>> &items = m_topItemsQuery.data();
    if (!items && m_topItemsQuery.status() == QueryStatus::loading) {
        m_topItems->showLoading();
        return;
    }
    QList<TopListRow> rows;
    // An item without revenue is listed with an amount of zero.
    for (const TopItem &item : items.value_or(QList<TopItem>()))
        rows.append({item.count, formatMoney(item.revenue.value_or(0)), item.name});
    m_topItems->setRows(rows);
}

void InsightsOverviewView::showRooms()
{
    // The order matters: rows already read stay up through a reload or a later failure, and the
    // error shows only when there are none to keep.
    if (m_roomsQuery.data())
        m_rooms->setRows(*m_roomsQuery.data());
    else if (failedWithoutValue(m_roomsQuery))
        m_rooms->showError(failureOf(m_roomsQuery));
    else
        m_rooms->showLoading();
}
