/*
 * Works out which toasts a refreshed pair of lists deserves by comparing it with what was recorded
 * after an earlier refresh. liveAlerts filters the lists into four groups and words one alert for
 * each group that has items, leaving seen untouched. The caller has to run liveAlerts first and
 * SeenItems::record afterwards, because recording first would make everything look already seen.
 */
#include "core/live/livealerts.h"

#include "core/format.h"

namespace {

// Keeps the order of items, so first() on the result is the earliest match in the list; the
// pointers are shared and the records not copied.
template <typename Item, typename IsAlert>
QList<std::shared_ptr<const Item>> pick(const QList<std::shared_ptr<const Item>> &items, IsAlert isAlert)
{
    QList<std::shared_ptr<const Item>> picked;
    for (const auto &item : items) {
        if (isAlert(*item))
            picked.append(item);
    }
    return picked;
}

bool guestActionChanged(const std::optional<QString> &action, const QHash<QString, QString> &recorded,
                        const QString &id)
{
    if (!action)
        return false;
    // An action counts as changed when none was recorded for the id or the recorded one differs,
    // so a cancellation that merely stays pending is announced once.
    const auto previous = recorded.constFind(id);
    return previous == recorded.constEnd() || *previous != *action;
}

QString orderDetail(const Order &order)
{
    return QStringLiteral("Room ") + order.displayRoom() + QStringLiteral(" · ") + formatMoney(order.total);
}

QString requestDetail(const ServiceRequest &request)
{
    return QStringLiteral("Room ") + request.roomLabel + QStringLiteral(" · ")
        + serviceCategoryLabel(request.category) + QStringLiteral(" · ")
        + request.serviceNameTranslated.value_or(request.serviceName);
}

// The text in one is a complete title, while many goes straight behind the number and so begins
// with a space: a count of 3 gives "3 new orders arrived".
QString countedTitle(qsizetype count, const QString &one, const QString &many)
{
    return count == 1 ? one : QString::number(count) + many;
}

} // namespace

void SeenItems::record(const OrderList &orders, const RequestList &requests)
{
    // Starting from empty drops ids that left the lists and guest actions no longer pending, so
    // the same action coming back later counts as a change.
    clear();
    for (const OrderPtr &order : orders) {
        orderIds.insert(order->id);
        if (order->guestActionPending)
            orderGuestActions.insert(order->id, *order->guestActionPending);
    }
    for (const RequestPtr &request : requests) {
        requestIds.insert(request->id);
        if (request->guestActionPending)
            requestGuestActions.insert(request->id, *request->guestActionPending);
    }
}

QList<LiveAlert> liveAlerts(const OrderList &orders, const RequestList &requests, const SeenItems &seen)
{
    // Both tests are needed: an order first seen after it has left the new status raises nothing,
    // and neither does one that was seen and is still new.
    const OrderList newOrders = pick<Order>(orders, [&](const Order &order) {
        return order.status == OrderStatus::newOrder && !seen.orderIds.contains(order.id);
    });
    const RequestList newRequests = pick<ServiceRequest>(requests, [&](const ServiceRequest &request) {
        return request.status == RequestStatus::newRequest && !seen.requestIds.contains(request.id);
    });
    const OrderList changedOrders = pick<Order>(orders, [&](const Order &order) {
        return guestActionChanged(order.guestActionPending, seen.orderGuestActions, order.id);
    });
    const RequestList changedRequests = pick<ServiceRequest>(requests, [&](const ServiceRequest &request) {
        return guestActionChanged(request.guestActionPending, seen.requestGuestActions, request.id);
    });

    QList<LiveAlert> alerts;
    if (!newOrders.isEmpty()) {
        alerts.append({countedTitle(newOrders.size(), QStringLiteral("New order arrived"),
                                    QStringLiteral(" new orders arrived")),
                       orderDetail(*newOrders.first()), false});
    }
    if (!newRequests.isEmpty()) {
        alerts.append({countedTitle(newRequests.size(), QStringLiteral("New service request"),
                                    QStringLiteral(" new service requests")),
                       requestDetail(*newRequests.first()), false});
    }
    if (!changedOrders.isEmpty()) {
        const Order &first = *changedOrders.first();
        // The first order decides the wording and the error flag for the whole group, since the
        // detail line describes that order too.
        const bool cancelled = first.guestActionPending == QStringLiteral("cancelled");
        alerts.append({cancelled ? QStringLiteral("Order cancelled by guest") : QStringLiteral("Order modified by guest"),
                       orderDetail(first), cancelled});
    }
    if (!changedRequests.isEmpty()) {
        alerts.append({QStringLiteral("Service request cancelled by guest"), requestDetail(*changedRequests.first()),
                       true});
    }
    return alerts;
}
