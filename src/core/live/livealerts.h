#pragma once

#include "core/live/livefeedstate.h"

#include <QHash>
#include <QSet>

// A toast the live feed asks the app to show.
struct LiveAlert
{
    QString title;
    QString detail;
    bool isError = false;

    bool operator==(const LiveAlert &) const = default;
};

// What the feed saw after its last successful refresh.
struct SeenItems
{
    QSet<QString> orderIds;
    QSet<QString> requestIds;
    QHash<QString, QString> orderGuestActions;
    QHash<QString, QString> requestGuestActions;

    void record(const OrderList &orders, const RequestList &requests);
    void clear() { *this = {}; }
};

// At most one alert per group (new orders, new requests, guest-changed orders, guest-changed
// requests), in that order, each about the group's first item in the server's order.
QList<LiveAlert> liveAlerts(const OrderList &orders, const RequestList &requests, const SeenItems &seen);
