#include "core/insights/roomtimeline.h"

#include <algorithm>

QDateTime timelineTime(const RoomTimelineEntry &entry)
{
    return std::visit([](const auto &record) { return record.createdAt; }, entry);
}

QList<RoomTimelineEntry> roomTimeline(const RoomActivityDetail &detail)
{
    QList<RoomTimelineEntry> entries;
    entries.reserve(detail.orders.size() + detail.requests.size());
    for (const Order &order : detail.orders)
        entries.append(order);
    for (const ServiceRequest &request : detail.requests)
        entries.append(request);
    // Stable: entries of the same time keep orders before requests, each in the answer's order.
    std::stable_sort(entries.begin(), entries.end(), [](const RoomTimelineEntry &a, const RoomTimelineEntry &b) {
        return timelineTime(a) > timelineTime(b);
    });
    return entries;
}
