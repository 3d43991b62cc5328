/*
 * Forwards each feed operation to the orders or the service requests repository and hands back the
 * task it returns. These methods are not coroutines themselves: they add no step of their own, and
 * a failure inside the task reaches whoever awaits it.
 */
#include "core/live/repositoryfeedsource.h"

#include "core/repositories/ordersrepository.h"
#include "core/repositories/servicerequestsrepository.h"

RepositoryFeedSource::RepositoryFeedSource(OrdersRepository &orders, ServiceRequestsRepository &requests)
    : m_orders(orders)
    , m_requests(requests)
{
}

QCoro::Task<QList<Order>> RepositoryFeedSource::fetchOrders()
{
    return m_orders.list();
}

QCoro::Task<QList<ServiceRequest>> RepositoryFeedSource::fetchRequests()
{
    return m_requests.list();
}

QCoro::Task<Order> RepositoryFeedSource::setOrderStatus(QString id, OrderStatus status)
{
    // The id is moved on, as this method owns its copy and needs it no further.
    return m_orders.setStatus(std::move(id), status);
}

QCoro::Task<Order> RepositoryFeedSource::acknowledgeOrder(QString id)
{
    return m_orders.acknowledge(std::move(id));
}

QCoro::Task<ServiceRequest> RepositoryFeedSource::setRequestStatus(QString id, RequestStatus status)
{
    return m_requests.setStatus(std::move(id), status);
}

QCoro::Task<ServiceRequest> RepositoryFeedSource::acknowledgeRequest(QString id)
{
    return m_requests.acknowledge(std::move(id));
}
