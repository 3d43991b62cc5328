#include "core/repositories/servicerequestsrepository.h"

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
    auto call = m_client.get(QStringLiteral("/service-request"));
    const QJsonValue body = co_await call;
    co_return readRecords<ServiceRequest>(asJsonMapList(body), QDateTime::currentDateTime());
}

QCoro::Task<ServiceRequest> ServiceRequestsRepository::setStatus(QString id, RequestStatus status)
{
    const QJsonObject data{{QStringLiteral("status"), requestStatusWireValue(status)}};
    auto call = m_client.put(requestPath(id, QLatin1StringView("status")), data);
    const QJsonValue body = co_await call;
    co_return ServiceRequest::fromJson(asJsonMap(body));
}

QCoro::Task<ServiceRequest> ServiceRequestsRepository::acknowledge(QString id)
{
    auto call = m_client.post(requestPath(id, QLatin1StringView("acknowledge")));
    const QJsonValue body = co_await call;
    co_return ServiceRequest::fromJson(asJsonMap(body));
}
