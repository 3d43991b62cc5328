/*
 * Reads and edits the service catalogue, its main services and the attractions through the API
 * client. Methods build a path, await one call and, where a record or list is returned, parse the
 * answer with the model's fromJson. A main service has no record id here: it is addressed by its
 * category key under the service-type path. Client failures pass through the co_await to the
 * caller. Nothing is cached here, so lists shown elsewhere must be refreshed by whoever made the
 * change.
 */
#include "core/repositories/conciergerepository.h"

#include "core/api/apiclient.h"
#include "core/api/uricomponent.h"
#include "core/models/availability.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"

#include <QJsonArray>

namespace {

const QString serviceTypePath = QStringLiteral("/service-type");
const QString attractionPath = QStringLiteral("/attraction");

QString recordPath(const QString &base, const QString &id)
{
    return base + u'/' + pathSegment(id);
}

// With key "spa" and action "image" this gives "/service-type/category/spa/image"; without an
// action it stops after the key and names the main service itself.
QString mainServicePath(const QString &key, QLatin1StringView action = {})
{
    QString path = serviceTypePath + QStringLiteral("/category/") + encodeUriComponent(requirePathSegment(key));
    if (!action.isEmpty())
        path += u'/' + action;
    return path;
}

} // namespace

ConciergeRepository::ConciergeRepository(ApiClient &client)
    : m_client(client)
{
}

QCoro::Task<QList<ServiceType>> ConciergeRepository::listServiceTypes()
{
    auto call = m_client.get(serviceTypePath);
    const QJsonValue body = co_await call;
    co_return readRecords<ServiceType>(asJsonMapList(body));
}

// The key is trimmed and lowercased, so " Spa " is sent as "spa", while the name keeps its case.
// Other methods send the key as given, so pass them the stored category, not the text typed here.
QCoro::Task<ServiceType> ConciergeRepository::createServiceType(QString key, QString name)
{
    const QJsonObject data{
        {QStringLiteral("category"), key.trimmed().toLower()},
        {QStringLiteral("name"), name.trimmed()},
        {QStringLiteral("active"), true},
    };
    auto call = m_client.post(serviceTypePath, data);
    const QJsonValue answer = co_await call;
    co_return ServiceType::fromJson(asJsonMap(answer));
}

// The body is sent as the caller built it, with no trimming or added fields. The id is taken by
// value because a coroutine's reference parameters could dangle once it suspends.
QCoro::Task<ServiceType> ConciergeRepository::updateServiceType(QString id, QJsonObject body)
{
    auto call = m_client.put(recordPath(serviceTypePath, id), std::move(body));
    const QJsonValue answer = co_await call;
    co_return ServiceType::fromJson(asJsonMap(answer));
}

QCoro::Task<> ConciergeRepository::deleteServiceType(QString id)
{
    auto call = m_client.del(recordPath(serviceTypePath, id));
    co_await call;
}

// Addresses the whole category by key, unlike deleteServiceType, which removes one record by id.
QCoro::Task<> ConciergeRepository::deleteMainService(QString key)
{
    auto call = m_client.del(mainServicePath(key));
    co_await call;
}

QCoro::Task<> ConciergeRepository::setMainServiceImage(QString key, QString image)
{
    auto call = m_client.put(mainServicePath(key, QLatin1StringView("image")),
                             QJsonObject{{QStringLiteral("image"), image}});
    co_await call;
}

// The answer's body is dropped, as with the other main service writes, so the caller must read the
// service types again to see the stored result.
QCoro::Task<> ConciergeRepository::setMainServiceHours(QString key, AvailabilitySchedule schedule)
{
    auto call = m_client.put(mainServicePath(key, QLatin1StringView("availability")),
                             QJsonObject{{QStringLiteral("availability"), schedule.toJson()}});
    co_await call;
}

// Here "order" stands where the other paths have a key. The JSON array keeps the sequence of keys,
// so their positions carry the order.
QCoro::Task<> ConciergeRepository::saveMainServiceOrder(QStringList keys)
{
    auto call = m_client.put(serviceTypePath + QStringLiteral("/category/order"),
                             QJsonObject{{QStringLiteral("categories"), QJsonArray::fromStringList(keys)}});
    co_await call;
}

QCoro::Task<QList<Attraction>> ConciergeRepository::listAttractions()
{
    auto call = m_client.get(attractionPath);
    const QJsonValue body = co_await call;
    co_return readRecords<Attraction>(asJsonMapList(body));
}

// Unlike createServiceType, this adds no defaults and trims nothing; the caller supplies the
// fields ready to send.
QCoro::Task<Attraction> ConciergeRepository::createAttraction(QJsonObject fields)
{
    auto call = m_client.post(attractionPath, std::move(fields));
    const QJsonValue answer = co_await call;
    co_return Attraction::fromJson(asJsonMap(answer));
}

QCoro::Task<Attraction> ConciergeRepository::updateAttraction(QString id, QJsonObject fields)
{
    auto call = m_client.put(recordPath(attractionPath, id), std::move(fields));
    const QJsonValue answer = co_await call;
    co_return Attraction::fromJson(asJsonMap(answer));
}

// Completes without a value once the client's call has succeeded; a failure is thrown to the
// awaiting caller instead.
QCoro::Task<> ConciergeRepository::deleteAttraction(QString id)
{
    auto call = m_client.del(recordPath(attractionPath, id));
    co_await call;
}
