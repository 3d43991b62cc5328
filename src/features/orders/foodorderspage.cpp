/*
 * Filters, sorts and counts the live feed's orders and hands them to a column of keyed cards.
 * Feed, permission and status filter changes each store their value in a member and then call
 * rebuild(), which derives what is shown from those members. The card builder reads m_shown by
 * index, so rebuild() has to replace m_shown before it calls showCards().
 */
#include "features/orders/foodorderspage.h"

#include "core/format.h"
#include "core/live/livefeedcontroller.h"
#include "features/orders/orderactions.h"
#include "features/orders/ordercard.h"
#include "ui/filterbar.h"
#include "ui/livelist/keyedcardcolumn.h"
#include "ui/livelist/statusviews.h"
#include "ui/selectmenu.h"

#include <algorithm>

namespace {

QList<std::optional<OrderStatus>> statusChoices()
{
    // The empty choice comes first and means no status filter, so "All statuses" has index 0.
    // rebuild() finds the selected index in this same list.
    QList<std::optional<OrderStatus>> choices{std::nullopt};
    for (OrderStatus status : orderStatuses)
        choices.append(status);
    return choices;
}

QString statusChoiceLabel(const std::optional<OrderStatus> &status)
{
    return status ? orderStatusLabel(*status) : QStringLiteral("All statuses");
}

} // namespace

FoodOrdersPage::FoodOrdersPage(const LiveListServices &services, QWidget *parent)
    : LiveListPage(services, QStringLiteral("Food Orders"), QStringLiteral("Incoming room orders from guest QR menus."),
                   {QStringLiteral("New Orders"), QStringLiteral("Active Orders"), QStringLiteral("Sales")},
                   {LiveIcons::receipt, LiveIcons::pending, LiveIcons::payments}, LiveIcons::schedule, parent)
    , m_actions(new OrderActions(services.feed, services.confirmer, this))
    , m_statusMenu(makeSelectMenu<std::optional<OrderStatus>>(
          statusChoices(), std::nullopt, statusChoiceLabel,
          [this](const std::optional<OrderStatus> &status) {
              m_statusFilter = status;
              rebuild();
          }))
    , m_view(select(services.feed.state().value()))
    , m_canManage(hasPermission(services.auth.value(), managePermission))
{
    filterBar()->addControl(m_statusMenu);
    finishFilterBar();
    cardColumn()->setCardBuilder(
        [this](int index) { return new OrderCard(m_shown.at(index), m_canManage, *m_actions); });

    services.feed.state().select(this, &FoodOrdersPage::select, [this](const OrdersView &view) {
        m_view = view;
        rebuild();
    });
    services.auth.select(
        this, [](const AuthState &auth) { return hasPermission(auth, managePermission); },
        [this](bool canManage) {
            m_canManage = canManage;
            rebuild();
        });
    rebuild();
}

// Picks the parts of the feed state this page uses. OrdersView compares by these fields alone, so
// two states that differ elsewhere give equal views.
FoodOrdersPage::OrdersView FoodOrdersPage::select(const LiveFeedState &state)
{
    return {{state.error, state.loaded, state.loading}, state.orders};
}

void FoodOrdersPage::rebuild()
{
    OrderList shown;
    for (const OrderPtr &order : std::as_const(m_view.orders)) {
        if (passesDateFilter(order->createdAt) && (!m_statusFilter || order->status == *m_statusFilter))
            shown.append(order);
    }
    // Stable, so orders that compare as equal keep the feed's order instead of trading places
    // between rebuilds.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const OrderPtr &a, const OrderPtr &b) { return compareLiveItems(*a, *b); });

    int newOrders = 0;
    int activeOrders = 0;
    double sales = 0;
    QList<KeyedCardColumn::Key> keys;
    keys.reserve(shown.size());
    // A new order of 100, a served one of 200 and a cancelled one of 50 give 1 new, 1 active and
    // sales of 300: served orders still count as sales, cancelled ones count nowhere.
    for (const OrderPtr &order : std::as_const(shown)) {
        if (order->status == OrderStatus::newOrder)
            ++newOrders;
        if (order->status != OrderStatus::served && order->status != OrderStatus::cancelled)
            ++activeOrders;
        if (order->status != OrderStatus::cancelled)
            sales += order->total;
        // A card is fixed once built, so the key holds the record's address and the permission
        // besides the id. A new record or a changed permission then gives a different key for the
        // same order.
        keys.append({order->id, order.get(), m_canManage ? 1 : 0});
    }
    setCounterValues({QString::number(newOrders), QString::number(activeOrders), formatMoney(sales)});

    const bool filtered = dateFilterSet() || m_statusFilter.has_value();
    // Set from the member on each rebuild, so the menu also follows a filter that was cleared
    // outside it.
    m_statusMenu->setSelectedIndex(int(statusChoices().indexOf(m_statusFilter)));
    setClearVisible(filtered);
    if (filtered)
        setEmptyTexts(QStringLiteral("No orders match these filters"), QStringLiteral("Try different date or status filters."));
    else
        setEmptyTexts(QStringLiteral("No orders yet"), QStringLiteral("Orders will appear here as soon as customers submit them."));

    m_shown = std::move(shown);
    cardColumn()->showCards(keys);
    showFeed(m_view.feed, !m_shown.isEmpty());
}

void FoodOrdersPage::resetFilters()
{
    // Cleared before the base call, so that call already runs without a status filter.
    m_statusFilter.reset();
    LiveListPage::resetFilters();
}
