#pragma once

#include "core/live/livefeedstate.h"
#include "ui/livelist/livelistpage.h"

class OrderActions;
class SelectMenu;

// The food orders of the live feed: counters over the filtered orders, date and status
// filters, and one order card per order, those awaiting a guest-change acknowledgement
// first, then the newest. Staff with "orders.manage" change statuses on the cards.
class FoodOrdersPage : public LiveListPage
{
    Q_OBJECT
public:
    explicit FoodOrdersPage(const LiveListServices &services, QWidget *parent = nullptr);

    std::optional<OrderStatus> statusFilter() const { return m_statusFilter; }
    SelectMenu *statusMenu() const { return m_statusMenu; }
    // The orders on screen, in list order.
    const OrderList &shownOrders() const { return m_shown; }

    static constexpr QStringView managePermission = u"orders.manage";

protected:
    void rebuild() override;
    void resetFilters() override;

private:
    struct OrdersView
    {
        FeedView feed;
        OrderList orders;
        bool operator==(const OrdersView &) const = default;
    };
    static OrdersView select(const LiveFeedState &state);

    std::optional<OrderStatus> m_statusFilter;
    OrderActions *m_actions;
    SelectMenu *m_statusMenu;
    OrdersView m_view;
    bool m_canManage = false;
    OrderList m_shown;
};
