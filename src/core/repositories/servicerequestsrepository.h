#pragma once

#include "core/models/servicerequests.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class ApiClient;
class Clock;

// The backend calls of guest service requests: the live list and the status actions.
class ServiceRequestsRepository
{
public:
    // Records without a time of their own are stamped with the clock's now.
    ServiceRequestsRepository(ApiClient &client, const Clock &clock);

    // GET /service-request. An answer that is no list gives no requests.
    QCoro::Task<QList<ServiceRequest>> list();
    // PUT /service-request/<id>/status {"status": wire value}; gives the updated request.
    QCoro::Task<ServiceRequest> setStatus(QString id, RequestStatus status);
    // POST /service-request/<id>/acknowledge, no body: staff have seen the guest's change.
    QCoro::Task<ServiceRequest> acknowledge(QString id);

private:
    ApiClient &m_client;
    const Clock &m_clock;
};
