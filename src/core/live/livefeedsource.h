#pragma once

#include "core/models/orders.h"
#include "core/models/servicerequests.h"

#include <QCoroTask>

// What the live feed reads and changes on the backend. Failures are thrown as the backend
// client throws them.
class LiveFeedSource
{
public:
    virtual ~LiveFeedSource() = default;

    virtual QCoro::Task<QList<Order>> fetchOrders() = 0;
    virtual QCoro::Task<QList<ServiceRequest>> fetchRequests() = 0;
    virtual QCoro::Task<Order> setOrderStatus(QString id, OrderStatus status) = 0;
    virtual QCoro::Task<Order> acknowledgeOrder(QString id) = 0;
    virtual QCoro::Task<ServiceRequest> setRequestStatus(QString id, RequestStatus status) = 0;
    virtual QCoro::Task<ServiceRequest> acknowledgeRequest(QString id) = 0;
};
