/*
 * Decides which orders and requests wait for staff and counts them. The counts and the yes-or-no
 * check all go through isPending, so they cannot disagree about an item.
 */
#include "core/live/livefeedstate.h"

#include <algorithm>

namespace {

template <typename List>
int countPending(const List &items)
{
    return int(std::count_if(items.cbegin(), items.cend(), [](const auto &item) { return isPending(*item); }));
}

} // namespace

bool isPending(const Order &order)
{
    // An order already past the new status counts again as soon as it carries a guest action.
    return order.status == OrderStatus::newOrder || order.guestActionPending.has_value();
}

bool isPending(const ServiceRequest &request)
{
    return request.status == RequestStatus::newRequest || request.guestActionPending.has_value();
}

int pendingOrderCount(const LiveFeedState &state)
{
    return countPending(state.orders);
}

int pendingRequestCount(const LiveFeedState &state)
{
    return countPending(state.requests);
}

bool hasPending(const LiveFeedState &state)
{
    const auto pending = [](const auto &item) { return isPending(*item); };
    // Stops at the first pending item; two empty lists give false.
    return std::any_of(state.orders.cbegin(), state.orders.cend(), pending)
        || std::any_of(state.requests.cbegin(), state.requests.cend(), pending);
}
