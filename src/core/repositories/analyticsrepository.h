#pragma once

#include "core/daterange.h"
#include "core/insights/insightsrange.h"
#include "core/models/insights.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class ApiClient;
class Clock;

// Menu-scan counts by period key ("today", "week", "month", "year", "custom", "total").
using MenuScanCounts = QMap<QString, qint64>;

// The backend's insights over orders and requests, and the menu-scan counts. Failures reach
// the caller as the client throws them; answers of another shape read as empty.
class AnalyticsRepository
{
public:
    // The clock gives "now" for a custom range without an end and for records without a time.
    AnalyticsRepository(ApiClient &client, const Clock &clock);

    // GET /analytics/overview.
    QCoro::Task<InsightsOverview> overview(InsightsRange range);
    // GET /analytics/top with metric=services: the top services and the category mix.
    QCoro::Task<TopItemsReport> topServices(InsightsRange range);
    // GET /analytics/top with metric=items: the top menu items.
    QCoro::Task<QList<TopItem>> topItems(InsightsRange range);
    // GET /analytics/trends by the given bucket, else by trendBucketFor(range).
    QCoro::Task<QList<TrendBucket>> trends(InsightsRange range, std::optional<QString> bucket = std::nullopt);
    // GET /analytics/by-room.
    QCoro::Task<QList<RoomActivityRow>> byRoom(InsightsRange range);
    // GET /analytics/room/<label>, with stayId when given.
    QCoro::Task<RoomActivityDetail> roomDetail(QString roomLabel, std::optional<QString> stayId);
    // GET <origin>/menu/admin/menu-analytics/<hotel id>, outside the REST root, with from and
    // to as days when a range is given.
    QCoro::Task<MenuScanCounts> fetchMenuScans(QString hotelId, std::optional<DateRange> range);

private:
    QCoro::Task<QJsonValue> get(const QString &path, const InsightsRange &range, InsightsQuery extra = {});

    ApiClient &m_client;
    const Clock &m_clock;
};
