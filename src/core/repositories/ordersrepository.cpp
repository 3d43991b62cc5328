/*
 * Fetches the food orders and sends their status changes, parsing the answers into Order records.
 * The clock is read after the await, so a stamp tells when the answer came, and both the
 * repository and the clock must outlive a pending call.
 */
#include "core/repositories/ordersrepository.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"
#include "core/repositories/readapart.h"
#include "platform/clock.h"

namespace {

// Id 7 and action status give /orders/7/status.
QString orderPath(const QString &id, QLatin1StringView action)
{
    return QStringLiteral("/orders/") + pathSegment(id) + u'/' + action;
}

} // namespace

OrdersRepository::OrdersRepository(ApiClient &client, const Clock &clock)
    : m_client(client)
    , m_clock(clock)
{
}

QCoro::Task<QList<Order>> OrdersRepository::list()
{
    auto call = m_client.get(QStringLiteral("/orders"));
    const QJsonValue body = co_await call;
    // The clock is read once for the whole list, so records without a time get the same stamp.
    auto read = readRecordsApart<Order>(body, m_clock.now());
    co_return co_await read;
}

QCoro::Task<Order> OrdersRepository::setStatus(QString id, OrderStatus status)
{
    const QJsonObject data{{QStringLiteral("status"), orderStatusWireValue(status)}};
    auto call = m_client.put(orderPath(id, QLatin1StringView("status")), data);
    const QJsonValue body = co_await call;
    co_return Order::fromJson(asJsonMap(body), m_clock.now());
}

QCoro::Task<Order> OrdersRepository::acknowledge(QString id)
{
    auto call = m_client.post(orderPath(id, QLatin1StringView("acknowledge")));
    const QJsonValue body = co_await call;
    co_return Order::fromJson(asJsonMap(body), m_clock.now());
}
