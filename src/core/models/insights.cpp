/*
 * Turns the decoded analytics answers into records: the overview, the top list, the trend buckets
 * and the activity by room. Each fromJson reads its own fields with the json.h readers and leaves
 * nested lists to readRecords and count objects to intValueMap. Plain counts and sums fall back to
 * 0, while averages and optional figures stay unset, so "no figure" can be told from a real 0.
 */
#include "core/models/insights.h"

#include "core/models/json.h"
#include "core/models/recordlist.h"

InsightsOverview InsightsOverview::fromJson(const QJsonObject &object)
{
    // With no "avgAckMins" the average is unset, whereas a missing "foodRevenue" reads as 0.
    // Either may come as text: "12.5" reads as 12.5.
    return {
        .foodOrders = jsonInt(object, QLatin1StringView("foodOrders")),
        .foodRevenue = jsonDouble(object, QLatin1StringView("foodRevenue")),
        .serviceRequests = jsonInt(object, QLatin1StringView("serviceRequests")),
        .avgAckMins = jsonNumOrNull(object, QLatin1StringView("avgAckMins")),
        .avgCompleteMins = jsonNumOrNull(object, QLatin1StringView("avgCompleteMins")),
    };
}

TopItem TopItem::fromJson(const QJsonObject &object)
{
    return {
        .name = jsonString(object, QLatin1StringView("name")),
        .count = jsonInt(object, QLatin1StringView("count")),
        .revenue = jsonNumOrNull(object, QLatin1StringView("revenue")),
        .category = jsonNonEmptyString(object, QLatin1StringView("category")),
    };
}

TopItemsReport TopItemsReport::fromJson(const QJsonObject &object)
{
    // intValueMap is stricter than jsonInt: a count sent as the text "3" becomes 0 here but 3 in
    // TopItem::count.
    return {
        .top = readRecords<TopItem>(jsonMapList(object, QLatin1StringView("top"))),
        .categoryMix = intValueMap(jsonMap(object, QLatin1StringView("categoryMix"))),
    };
}

TrendBucket TrendBucket::fromJson(const QJsonObject &object)
{
    return {
        .label = jsonString(object, QLatin1StringView("label")),
        .orders = jsonInt(object, QLatin1StringView("orders")),
        .requests = jsonInt(object, QLatin1StringView("requests")),
    };
}

RoomActivityRow RoomActivityRow::fromJson(const QJsonObject &object)
{
    // lastActivityAt is converted to local time, and is unset when the text is no valid date.
    return {
        .roomLabel = jsonString(object, QLatin1StringView("roomLabel")),
        .guestName = jsonNonEmptyString(object, QLatin1StringView("guestName")),
        .stayId = jsonNonEmptyString(object, QLatin1StringView("stayId")),
        .foodOrders = jsonInt(object, QLatin1StringView("foodOrders")),
        .foodSpend = jsonDouble(object, QLatin1StringView("foodSpend")),
        .totalRequests = jsonInt(object, QLatin1StringView("totalRequests")),
        .requestsByCategory = intValueMap(jsonMap(object, QLatin1StringView("requestsByCategory"))),
        .lastActivityAt = jsonDate(object, QLatin1StringView("lastActivityAt")),
    };
}

RoomActivityDetail RoomActivityDetail::fromJson(const QJsonObject &object, const QDateTime &now)
{
    // The answer's "roomLabel" repeats what the caller asked for.
    const QJsonObject totals = jsonMap(object, QLatin1StringView("totals"));
    // The sums come from the nested "totals" object and are not recounted from the two lists;
    // without "totals" they are 0 even if the lists hold entries. Both lists get the same `now`.
    return {
        .orders = readRecords<Order>(jsonMapList(object, QLatin1StringView("orders")), now),
        .requests = readRecords<ServiceRequest>(jsonMapList(object, QLatin1StringView("requests")), now),
        .foodOrders = jsonInt(totals, QLatin1StringView("foodOrders")),
        .foodSpend = jsonDouble(totals, QLatin1StringView("foodSpend")),
        .serviceRequests = jsonInt(totals, QLatin1StringView("serviceRequests")),
    };
}
