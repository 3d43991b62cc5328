#pragma once

#include "core/models/servicerequests.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class ApiClient;

// The backend calls of guest service requests: the live list and the status actions.
class ServiceRequestsRepository
{
public:
    explicit ServiceRequestsRepository(ApiClient &client);

    // GET /service-request. An answer that is no list gives no requests.
    QCoro::Task<QList<ServiceRequest>> list();
    // PUT /service-request/<id>/status {"status": wire value}; gives the updated request.
    QCoro::Task<ServiceRequest> setStatus(QString id, RequestStatus status);
    // POST /service-request/<id>/acknowledge, no body: staff have seen the guest's change.
    QCoro::Task<ServiceRequest> acknowledge(QString id);

private:
    ApiClient &m_client;
};
