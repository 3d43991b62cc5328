#pragma once

#include "core/models/orders.h"
#include "ui/livelist/livechangerunner.h"

class LiveFeedController;

// The changes an order card offers, owned by the page so that they outlive the card.
class OrderActions : public LiveChangeRunner
{
    Q_OBJECT
public:
    OrderActions(LiveFeedController &feed, Confirmer &confirmer, QWidget *page);

    // Cancelling asks first; a failure shows "Could not update order: " and its message.
    void changeStatus(const Order &order, OrderStatus target);
    void acknowledge(const QString &orderId);

private:
    LiveFeedController &m_feed;
};
