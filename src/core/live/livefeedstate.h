#pragma once

#include "core/models/orders.h"
#include "core/models/servicerequests.h"

#include <QDateTime>
#include <QList>

#include <memory>
#include <optional>

// Items are shared, immutable instances: a refresh that finds an item unchanged keeps its
// instance, so views can reuse whatever they built for it.
using OrderPtr = std::shared_ptr<const Order>;
using RequestPtr = std::shared_ptr<const ServiceRequest>;
using OrderList = QList<OrderPtr>;
using RequestList = QList<RequestPtr>;

// The live lists of food orders and service requests and how fresh they are.
struct LiveFeedState
{
    OrderList orders;
    RequestList requests;
    bool loading = false; // a refresh without alerts is running
    bool loaded = false;  // a refresh has succeeded since the feed started
    std::optional<QString> error;
    bool connected = false;
    bool soundEnabled = true;
    std::optional<QDateTime> lastUpdated;

    // Lists compare by item instance, which is what tells observers that something changed.
    bool operator==(const LiveFeedState &) const = default;
};

// An order waits for staff while it is new or carries a guest change not yet acknowledged.
bool isPending(const Order &order);
bool isPending(const ServiceRequest &request);
int pendingOrderCount(const LiveFeedState &state);
int pendingRequestCount(const LiveFeedState &state);
bool hasPending(const LiveFeedState &state);
