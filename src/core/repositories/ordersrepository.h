#pragma once

#include "core/models/orders.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class ApiClient;
class Clock;

// The backend calls of food orders: the live list and the status actions.
class OrdersRepository
{
public:
    // Records without a time of their own are stamped with the clock's now.
    OrdersRepository(ApiClient &client, const Clock &clock);

    // GET /orders. An answer that is no list gives no orders.
    QCoro::Task<QList<Order>> list();
    // PUT /orders/<id>/status {"status": wire value}; gives the updated order.
    QCoro::Task<Order> setStatus(QString id, OrderStatus status);
    // POST /orders/<id>/acknowledge, no body: staff have seen the guest's change.
    QCoro::Task<Order> acknowledge(QString id);

private:
    ApiClient &m_client;
    const Clock &m_clock;
};
