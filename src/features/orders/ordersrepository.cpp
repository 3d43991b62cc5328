/*
 * Sends the order requests through the API client as coroutines and parses the JSON answers into
 * orders. Both changes return the order from the answer, so the caller gets the server's record
 * and not an echo of its request.
 */
#include "features/orders/ordersrepository.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"

namespace {

QString orderPath(const QString &id, QLatin1StringView action)
{
    // Id "42" with "status" gives "/orders/42/status".
    return QStringLiteral("/orders/") + pathSegment(id) + u'/' + action;
}

} // namespace

OrdersRepository::OrdersRepository(ApiClient &client)
    : m_client(client)
{
}

QCoro::Task<QList<Order>> OrdersRepository::list()
{
    const QJsonValue body = co_await m_client.get(QStringLiteral("/orders"));
    // The time is read once, after the answer arrives, and shared by the whole list.
    co_return readRecords<Order>(asJsonMapList(body), QDateTime::currentDateTime());
}

QCoro::Task<Order> OrdersRepository::setStatus(QString id, OrderStatus status)
{
    const QJsonObject data{{QStringLiteral("status"), orderStatusWireValue(status)}};
    const QJsonValue body = co_await m_client.put(orderPath(id, QLatin1StringView("status")), data);
    co_return Order::fromJson(asJsonMap(body));
}

QCoro::Task<Order> OrdersRepository::acknowledge(QString id)
{
    const QJsonValue body = co_await m_client.post(orderPath(id, QLatin1StringView("acknowledge")));
    co_return Order::fromJson(asJsonMap(body));
}
