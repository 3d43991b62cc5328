/*
 * Adapts two separate repositories to the single LiveFeedSource interface, so the feed's owner can
 * work without knowing either of them.
 */
#pragma once

#include "core/live/livefeedsource.h"

class OrdersRepository;
class ServiceRequestsRepository;

// The live feed's backend: the front-desk repositories.
class RepositoryFeedSource final : public LiveFeedSource
{
public:
    RepositoryFeedSource(OrdersRepository &orders, ServiceRequestsRepository &requests);

    QCoro::Task<QList<Order>> fetchOrders() override;
    QCoro::Task<QList<ServiceRequest>> fetchRequests() override;
    QCoro::Task<Order> setOrderStatus(QString id, OrderStatus status) override;
    QCoro::Task<Order> acknowledgeOrder(QString id) override;
    QCoro::Task<ServiceRequest> setRequestStatus(QString id, RequestStatus status) override;
    QCoro::Task<ServiceRequest> acknowledgeRequest(QString id) override;

private:
    // Held by reference, not owned: both repositories must outlive this object.
    OrdersRepository &m_orders;
    ServiceRequestsRepository &m_requests;
};
