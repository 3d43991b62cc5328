/*
 * Fetches analytics reports and menu-scan counts and turns the JSON answers into model values. The
 * range-based reports go through the private get(), which turns the range into query parameters
 * using the clock and adds the report's own. roomDetail and fetchMenuScans build their parameters
 * themselves and call the client directly. The client and the clock are held by reference, so both
 * must outlive the repository and its running tasks.
 */
#include "core/repositories/analyticsrepository.h"

#include "core/api/apiclient.h"
#include "core/api/uricomponent.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"
#include "platform/clock.h"

namespace {

QueryMap toQueryMap(const InsightsQuery &query)
{
    QueryMap map;
    for (const auto &[key, value] : query)
        map.insert(key, value);
    return map;
}

// Month and day are padded to two digits, so the fifth of March ends in "03-05".
QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

AnalyticsRepository::AnalyticsRepository(ApiClient &client, const Clock &clock)
    : m_client(client)
    , m_clock(clock)
{
}

// The path and range are references, and callers pass a temporary path that is gone once this
// coroutine suspends. They may be read only before the co_await; a QCoro task starts running at
// once, which makes that enough.
QCoro::Task<QJsonValue> AnalyticsRepository::get(const QString &path, const InsightsRange &range, InsightsQuery extra)
{
    InsightsQuery query = insightsQuery(range, m_clock.now());
    query.append(extra);
    auto call = m_client.get(path, toQueryMap(query));
    const QJsonValue body = co_await call;
    co_return body;
}

QCoro::Task<InsightsOverview> AnalyticsRepository::overview(InsightsRange range)
{
    auto call = get(QStringLiteral("/analytics/overview"), range);
    const QJsonValue body = co_await call;
    co_return InsightsOverview::fromJson(asJsonMap(body));
}

QCoro::Task<TopItemsReport> AnalyticsRepository::topServices(InsightsRange range)
{
    auto call = get(QStringLiteral("/analytics/top"), range, {{QStringLiteral("metric"), QStringLiteral("services")}});
    const QJsonValue body = co_await call;
    co_return TopItemsReport::fromJson(asJsonMap(body));
}

// Shares its endpoint with topServices, but with metric "items" the answer is read as a list of
// records instead of one object.
QCoro::Task<QList<TopItem>> AnalyticsRepository::topItems(InsightsRange range)
{
    auto call = get(QStringLiteral("/analytics/top"), range, {{QStringLiteral("metric"), QStringLiteral("items")}});
    const QJsonValue body = co_await call;
    co_return readRecords<TopItem>(asJsonMapList(body));
}

QCoro::Task<QList<TrendBucket>> AnalyticsRepository::trends(InsightsRange range, std::optional<QString> bucket)
{
    // A given bucket is sent unchanged, even an empty string; the range picks the size only when
    // there is no value.
    const QString size = bucket.value_or(trendBucketFor(range));
    auto call = get(QStringLiteral("/analytics/trends"), range, {{QStringLiteral("bucket"), size}});
    const QJsonValue body = co_await call;
    co_return readRecords<TrendBucket>(asJsonMapList(body));
}

QCoro::Task<QList<RoomActivityRow>> AnalyticsRepository::byRoom(InsightsRange range)
{
    auto call = get(QStringLiteral("/analytics/by-room"), range);
    const QJsonValue body = co_await call;
    co_return readRecords<RoomActivityRow>(asJsonMapList(body));
}

// Takes no range, so the backend receives at most a stayId; without one, no parameter is sent.
QCoro::Task<RoomActivityDetail> AnalyticsRepository::roomDetail(QString roomLabel, std::optional<QString> stayId)
{
    QueryMap query;
    if (stayId)
        query.insert(QStringLiteral("stayId"), *stayId);
    const QString path = QStringLiteral("/analytics/room/") + encodeUriComponent(requirePathSegment(roomLabel));
    auto call = m_client.get(path, query);
    const QJsonValue body = co_await call;
    // The clock is read after the answer has arrived, so the fallback time is that of the reading,
    // not of the request.
    co_return RoomActivityDetail::fromJson(asJsonMap(body), m_clock.now());
}

QCoro::Task<MenuScanCounts> AnalyticsRepository::fetchMenuScans(QString hotelId, std::optional<DateRange> range)
{
    // On the origin itself, not under /api; the client still adds the token and retries. The
    // id goes in as one encoded segment, like every outside value in a path.
    const QString address = m_client.backendOrigin().toString(QUrl::StripTrailingSlash)
        + QStringLiteral("/menu/admin/menu-analytics/") + pathSegment(hotelId);
    // Without a range the map stays empty and neither day is sent; with one, both ends are.
    QueryMap query;
    if (range) {
        query.insert(QStringLiteral("from"), dayText(range->start));
        query.insert(QStringLiteral("to"), dayText(range->end));
    }
    auto call = m_client.get(address, query);
    const QJsonValue body = co_await call;
    co_return intValueMap(asJsonMap(body));
}
