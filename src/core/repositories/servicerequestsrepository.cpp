/*
 * Fetches guest service requests and sends their status changes, parsing the answers into
 * ServiceRequest records. The clock is read after the await, so a stamp tells when the answer
 * came, and both the repository and the clock must outlive a pending call.
 */
#include "core/repositories/servicerequestsrepository.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"
#include "core/repositories/readapart.h"
#include "platform/clock.h"

namespace {

// Id 7 and action acknowledge give /service-request/7/acknowledge.
QString requestPath(const QString &id, QLatin1StringView action)
{
    return QStringLiteral("/service-request/") + pathSegment(id) + u'/' + action;
}

} // namespace

ServiceRequestsRepository::ServiceRequestsRepository(ApiClient &client, const Clock &clock)
    : m_client(client)
    , m_clock(clock)
{
}

QCoro::Task<QList<ServiceRequest>> ServiceRequestsRepository::list()
{
    auto call = m_client.get(QStringLiteral("/service-request"));
    const QJsonValue body = co_await call;
    // One reading of the clock serves the whole list, so records without a time get the same
    // stamp, even when a worker thread parses them.
    auto read = readRecordsApart<ServiceRequest>(body, m_clock.now());
    co_return co_await read;
}

QCoro::Task<ServiceRequest> ServiceRequestsRepository::setStatus(QString id, RequestStatus status)
{
    const QJsonObject data{{QStringLiteral("status"), requestStatusWireValue(status)}};
    auto call = m_client.put(requestPath(id, QLatin1StringView("status")), data);
    const QJsonValue body = co_await call;
    co_return ServiceRequest::fromJson(asJsonMap(body), m_clock.now());
}

QCoro::Task<ServiceRequest> ServiceRequestsRepository::acknowledge(QString id)
{
    auto call = m_client.post(requestPath(id, QLatin1StringView("acknowledge")));
    const QJsonValue body = co_await call;
    co_return ServiceRequest::fromJson(asJsonMap(body), m_clock.now());
}
