/*
 * Wraps the /service-request endpoints in awaitable tasks: one reads the list, two change a single
 * request. Each awaits the client and parses the JSON answer, so a change returns the request as
 * the server answered it. Nothing is caught here, so an exception from the client reaches whoever
 * awaits the task.
 */
#include "features/requests/servicerequestsrepository.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"

namespace {

QString requestPath(const QString &id, QLatin1StringView action)
{
    return QStringLiteral("/service-request/") + pathSegment(id) + u'/' + action;
}

} // namespace

ServiceRequestsRepository::ServiceRequestsRepository(ApiClient &client)
    : m_client(client)
{
}

QCoro::Task<QList<ServiceRequest>> ServiceRequestsRepository::list()
{
    const QJsonValue body = co_await m_client.get(QStringLiteral("/service-request"));
    // One clock reading, taken after the answer has arrived, serves the whole list.
    co_return readRecords<ServiceRequest>(asJsonMapList(body), QDateTime::currentDateTime());
}

QCoro::Task<ServiceRequest> ServiceRequestsRepository::setStatus(QString id, RequestStatus status)
{
    const QJsonObject data{{QStringLiteral("status"), requestStatusWireValue(status)}};
    const QJsonValue body = co_await m_client.put(requestPath(id, QLatin1StringView("status")), data);
    co_return ServiceRequest::fromJson(asJsonMap(body));
}

QCoro::Task<ServiceRequest> ServiceRequestsRepository::acknowledge(QString id)
{
    const QJsonValue body = co_await m_client.post(requestPath(id, QLatin1StringView("acknowledge")));
    co_return ServiceRequest::fromJson(asJsonMap(body));
}
