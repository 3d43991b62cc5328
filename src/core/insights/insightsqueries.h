#pragma once

#include "core/insights/insightsrange.h"
#include "core/insights/recentquerykeys.h"
#include "core/models/insights.h"
#include "core/platformproviders.h"
#include "core/query/querycache.h"
#include "core/repositories/analyticsrepository.h"
#include "core/session/sessionproviders.h"
#include "core/state.h"

#include <memory>
#include <optional>

// The insights reads, cached by range (or by room and stay), and the page's two choices.
//
//     auto overview = insightsOverviewProvider(context, range);   // created and read on first use
//     overview->watch(page, [=] { … overview->data() … });
//     insightsOverviewProvider.discard(context, range);           // "Retry": read again

inline constexpr Provider<AnalyticsRepository> analyticsRepositoryProvider{
    "analyticsRepository", [](AppContext &context) {
        return std::make_shared<AnalyticsRepository>(context.read(apiClientProvider), context.read(clockProvider));
    }};

// The ranges and rooms whose answers stay cached once no page shows them.
inline constexpr qsizetype recentInsightsRanges = 4;
inline constexpr qsizetype recentInsightsRooms = 8;

inline constexpr Provider<RecentQueryKeys> recentInsightsRangesProvider{
    "recentInsightsRanges", [](AppContext &context) {
        return std::make_shared<RecentQueryKeys>(context.read(queryCacheProvider), recentInsightsRanges);
    }};
inline constexpr Provider<RecentQueryKeys> recentInsightsRoomsProvider{
    "recentInsightsRooms", [](AppContext &context) {
        return std::make_shared<RecentQueryKeys>(context.read(queryCacheProvider), recentInsightsRooms);
    }};

// The part of a cache key that names a range: equal ranges give equal texts.
QString insightsRangeKey(const InsightsRange &range);

// One cached read per range.
template<typename T>
struct InsightsRangeQuery
{
    using Read = QCoro::Task<T> (*)(AnalyticsRepository &, InsightsRange);

    const char *name;
    Read read;

    QString keyOf(const InsightsRange &range) const
    {
        return QString::fromLatin1(name) + u'?' + insightsRangeKey(range);
    }

    std::shared_ptr<Query<T>> operator()(AppContext &context, const InsightsRange &range) const
    {
        AnalyticsRepository &analytics = context.read(analyticsRepositoryProvider);
        const QString key = keyOf(range);
        context.read(recentInsightsRangesProvider).use(insightsRangeKey(range), key);
        return context.read(queryCacheProvider).template query<T>(key, [&analytics, read = read, range] {
            return read(analytics, range);
        });
    }

    void discard(AppContext &context, const InsightsRange &range) const
    {
        context.read(queryCacheProvider).invalidateKey(keyOf(range));
    }
};

inline constexpr InsightsRangeQuery<InsightsOverview> insightsOverviewProvider{
    "insights/overview", [](AnalyticsRepository &analytics, InsightsRange range) { return analytics.overview(range); }};
// Feeds both the service mix and the top services: one read serves both.
inline constexpr InsightsRangeQuery<TopItemsReport> topServicesProvider{
    "insights/top-services",
    [](AnalyticsRepository &analytics, InsightsRange range) { return analytics.topServices(range); }};
inline constexpr InsightsRangeQuery<QList<TopItem>> topItemsProvider{
    "insights/top-items", [](AnalyticsRepository &analytics, InsightsRange range) { return analytics.topItems(range); }};
// By the range's own bucket (hours today, days otherwise).
inline constexpr InsightsRangeQuery<QList<TrendBucket>> trendsProvider{
    "insights/trends", [](AnalyticsRepository &analytics, InsightsRange range) { return analytics.trends(range); }};
// By hour whatever the range.
inline constexpr InsightsRangeQuery<QList<TrendBucket>> busiestHoursProvider{
    "insights/busiest-hours", [](AnalyticsRepository &analytics, InsightsRange range) {
        return analytics.trends(range, QStringLiteral("hour"));
    }};
inline constexpr InsightsRangeQuery<QList<RoomActivityRow>> roomActivityProvider{
    "insights/by-room", [](AnalyticsRepository &analytics, InsightsRange range) { return analytics.byRoom(range); }};

// One stay's history: the same room in another stay is another entry.
struct RoomActivityKey
{
    QString roomLabel;
    std::optional<QString> stayId;

    static RoomActivityKey of(const RoomActivityRow &row) { return {row.roomLabel, row.stayId}; }
    bool operator==(const RoomActivityKey &) const = default;
};

struct RoomActivityDetailQuery
{
    QString keyOf(const RoomActivityKey &room) const;
    std::shared_ptr<Query<RoomActivityDetail>> operator()(AppContext &context, const RoomActivityKey &room) const;
    void discard(AppContext &context, const RoomActivityKey &room) const;
};

inline constexpr RoomActivityDetailQuery roomActivityDetailProvider{};

// The range the insights page shows, from "7 days" on.
std::shared_ptr<State<InsightsRange>> createInsightsRange(AppContext &context);
inline constexpr Provider<State<InsightsRange>> insightsRangeProvider{"insightsRange", createInsightsRange};

// The room row whose history the insights page shows, or none for the overview.
using SelectedRoom = std::optional<RoomActivityRow>;
std::shared_ptr<State<SelectedRoom>> createSelectedRoom(AppContext &context);
inline constexpr Provider<State<SelectedRoom>> selectedRoomProvider{"selectedRoom", createSelectedRoom};

// The page's refresh: the six reads of range, read again (watched) or dropped; returns at once.
void refreshInsights(AppContext &context, const InsightsRange &range);
