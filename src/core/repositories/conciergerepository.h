#pragma once

#include "core/models/services.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class ApiClient;
struct AvailabilitySchedule;

// The backend calls of the service catalogue and the attractions. It keeps nothing: every
// call is one request, and failures reach the caller as the client throws them. A main
// service is no record of its own but the category key its services share; keys go into
// paths as one encoded segment. A list body that is no list reads as empty.
class ConciergeRepository
{
public:
    explicit ConciergeRepository(ApiClient &client);

    // GET /service-type, in the answer's order.
    QCoro::Task<QList<ServiceType>> listServiceTypes();
    // POST /service-type {category: key trimmed and lower-cased, name: trimmed, active: true}.
    QCoro::Task<ServiceType> createServiceType(QString key, QString name);
    // PUT /service-type/<id> with the partial body ({name}, {active} or {availability}).
    QCoro::Task<ServiceType> updateServiceType(QString id, QJsonObject body);
    // DELETE /service-type/<id>.
    QCoro::Task<> deleteServiceType(QString id);
    // DELETE /service-type/category/<key>: the main service and every service under it.
    QCoro::Task<> deleteMainService(QString key);
    // PUT /service-type/category/<key>/image {image}; the empty text clears it.
    QCoro::Task<> setMainServiceImage(QString key, QString image);
    // PUT /service-type/category/<key>/availability {availability}.
    QCoro::Task<> setMainServiceHours(QString key, AvailabilitySchedule schedule);
    // PUT /service-type/category/order {categories: keys, first card first}.
    QCoro::Task<> saveMainServiceOrder(QStringList keys);

    // GET /attraction, in the answer's order.
    QCoro::Task<QList<Attraction>> listAttractions();
    // POST /attraction with fields as given.
    QCoro::Task<Attraction> createAttraction(QJsonObject fields);
    // PUT /attraction/<id> with fields as given.
    QCoro::Task<Attraction> updateAttraction(QString id, QJsonObject fields);
    // DELETE /attraction/<id>.
    QCoro::Task<> deleteAttraction(QString id);

private:
    ApiClient &m_client;
};
