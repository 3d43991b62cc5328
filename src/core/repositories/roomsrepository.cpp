#include "core/repositories/roomsrepository.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"
#include "core/rooms/roomqrs.h"

RoomsRepository::RoomsRepository(ApiClient &client)
    : m_client(client)
{
}

QCoro::Task<QList<RoomQr>> RoomsRepository::list()
{
    auto call = m_client.get(QStringLiteral("/table"));
    const QJsonValue body = co_await call;
    QList<RoomQr> rooms = readRecords<RoomQr>(asJsonMapList(body), QDateTime::currentDateTime());
    sortRoomQrs(rooms);
    co_return rooms;
}

QCoro::Task<QList<Stay>> RoomsRepository::stays(bool activeOnly)
{
    QueryMap query;
    if (activeOnly)
        query.insert(QStringLiteral("status"), QStringLiteral("active"));
    auto call = m_client.get(QStringLiteral("/pms/stays"), query);
    const QJsonValue body = co_await call;
    co_return readRecords<Stay>(asJsonMapList(body), QDateTime::currentDateTime());
}

QCoro::Task<RoomQr> RoomsRepository::update(QString id, std::optional<QString> status, std::optional<QString> qrActive)
{
    QJsonObject data;
    if (status)
        data.insert(QStringLiteral("status"), *status);
    if (qrActive)
        data.insert(QStringLiteral("qrActive"), *qrActive);
    auto call = m_client.put(QStringLiteral("/table/") + pathSegment(id), data);
    const QJsonValue body = co_await call;
    co_return RoomQr::fromJson(asJsonMap(body));
}

QCoro::Task<Stay> RoomsRepository::checkIn(QDateTime checkOutAt, QString guestName, QString registrationNumber,
                                           QString accessCode)
{
    const QJsonObject data{
        {QStringLiteral("guestName"), guestName.trimmed()},
        {QStringLiteral("registrationNumber"), registrationNumber.trimmed()},
        {QStringLiteral("accessCode"), accessCode},
        {QStringLiteral("checkOutAt"), checkOutAt.toUTC().toString(Qt::ISODateWithMs)},
    };
    auto call = m_client.post(QStringLiteral("/pms/check-in"), data);
    const QJsonValue body = co_await call;
    co_return Stay::fromJson(asJsonMap(body));
}

QCoro::Task<Stay> RoomsRepository::checkOut(QString stayId)
{
    auto call = m_client.post(QStringLiteral("/pms/check-out/") + pathSegment(stayId));
    const QJsonValue body = co_await call;
    co_return Stay::fromJson(asJsonMap(body));
}
