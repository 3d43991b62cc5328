/*
 * Turns a card's button presses into calls on the live feed, passed to the inherited run() or
 * confirmThenRun() with the order's id and a name for the change. Every status runs at once except
 * cancelling, which goes through the confirmation.
 */
#include "features/orders/orderactions.h"

#include "core/format.h"
#include "core/live/livefeedcontroller.h"
#include "ui/livelist/confirmer.h"

OrderActions::OrderActions(LiveFeedController &feed, Confirmer &confirmer, QWidget *page)
    : LiveChangeRunner(QStringLiteral("Could not update order: "), feed, confirmer, page)
    , m_feed(feed)
{
}

void OrderActions::changeStatus(const Order &order, OrderStatus target)
{
    // Copies the id and target, because the change may run after the question is answered, when
    // the order reference may no longer be valid.
    auto change = [feed = &m_feed, id = order.id, target] { return feed->setOrderStatus(id, target); };
    if (target != OrderStatus::cancelled) {
        run(order.id, orderStatusWireValue(target), change);
        return;
    }
    confirmThenRun(order.id, orderStatusWireValue(target),
                   {QStringLiteral("Cancel this order?"),
                    QStringLiteral("Room ") + order.displayRoom() + QStringLiteral(" · ") + formatMoney(order.total)
                        + QStringLiteral(". The guest will see it as cancelled."),
                    QStringLiteral("Cancel order"), true},
                   change);
}

void OrderActions::acknowledge(const QString &orderId)
{
    run(orderId, QStringLiteral("acknowledge"),
        [feed = &m_feed, orderId] { return feed->acknowledgeOrder(orderId); });
}
