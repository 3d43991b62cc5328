/*
 * Reads and changes room QR records and guest stays through the backend, under /table and /pms.
 * The two list reads parse long answers on a worker thread, and room QRs are then sorted before
 * they are handed out. Changes build a JSON body from their arguments and parse the record or
 * records that come back; deleteAll reads a count instead.
 */
#include "core/repositories/roomsrepository.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"
#include "core/rooms/roomqrs.h"
#include "core/repositories/readapart.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

RoomsRepository::RoomsRepository(ApiClient &client)
    : m_client(client)
{
}

QCoro::Task<QList<RoomQr>> RoomsRepository::list()
{
    auto call = m_client.get(QStringLiteral("/table"));
    const QJsonValue body = co_await call;
    // The time is taken after the answer has come, and once, so the records of one list share it.
    auto read = readRecordsApart<RoomQr>(body, QDateTime::currentDateTime());
    QList<RoomQr> rooms = co_await read;
    // Sorts in place, which is why rooms is not const.
    sortRoomQrs(rooms);
    co_return rooms;
}

QCoro::Task<QList<Stay>> RoomsRepository::stays(bool activeOnly)
{
    QueryMap query;
    // Without the filter the query stays empty, so no status is asked for.
    if (activeOnly)
        query.insert(QStringLiteral("status"), QStringLiteral("active"));
    auto call = m_client.get(QStringLiteral("/pms/stays"), query);
    const QJsonValue body = co_await call;
    auto read = readRecordsApart<Stay>(body, QDateTime::currentDateTime());
    co_return co_await read;
}

QCoro::Task<RoomQr> RoomsRepository::update(QString id, std::optional<QString> status, std::optional<QString> qrActive)
{
    QJsonObject data;
    // None leaves the key out of the body, while an empty text is a value and is sent. With both
    // none the body is an empty object.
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
    // The check-out time is converted to UTC before formatting, so 12:00 at UTC+2 is sent as 10:00
    // with a closing Z.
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

QCoro::Task<RoomQr> RoomsRepository::create(QString number)
{
    const QJsonObject data{
        {QStringLiteral("label"), QStringLiteral("Room ") + number},
        {QStringLiteral("locationIdentifier"), number.trimmed()},
    };
    auto call = m_client.post(QStringLiteral("/table"), data);
    const QJsonValue body = co_await call;
    co_return RoomQr::fromJson(asJsonMap(body));
}

QCoro::Task<QList<RoomQr>> RoomsRepository::createBatch(QStringList numbers, QString batchId, QString batchLabel,
                                                        QString prefix)
{
    QJsonArray entries;
    // Prefix Suite and number 7 give the label "Suite 7" and the identifier "7". No numbers at all
    // still send a request, with an empty entries array.
    for (const QString &number : std::as_const(numbers)) {
        entries.append(QJsonObject{
            {QStringLiteral("label"), prefix + u' ' + number},
            {QStringLiteral("locationIdentifier"), number.trimmed()},
            {QStringLiteral("batchId"), batchId},
            {QStringLiteral("batchLabel"), batchLabel},
        });
    }
    auto call = m_client.post(QStringLiteral("/table/bulk"), QJsonObject{{QStringLiteral("entries"), entries}});
    const QJsonValue body = co_await call;
    // Parsed directly, without the worker thread that the list reads may use.
    co_return readRecords<RoomQr>(asJsonMapList(body), QDateTime::currentDateTime());
}

QCoro::Task<> RoomsRepository::remove(QString id)
{
    auto call = m_client.del(QStringLiteral("/table/") + pathSegment(id));
    co_await call;
}

QCoro::Task<qint64> RoomsRepository::deleteAll()
{
    auto call = m_client.del(QStringLiteral("/table"), {{QStringLiteral("confirm"), QStringLiteral("DELETE")}});
    const QJsonValue body = co_await call;
    const QJsonValue count = asJsonMap(body).value(QLatin1StringView("deletedCount"));
    // A missing count, or one sent as text such as "12", is no JSON number and gives 0.
    if (!count.isDouble())
        co_return 0;
    // toInteger returns its default when the number has no exact 64-bit value, so the smallest
    // value serves as the mark for that. A count that really is the smallest value also falls
    // through, and the clamp below gives it back.
    if (const qint64 exact = count.toInteger(std::numeric_limits<qint64>::min());
        exact != std::numeric_limits<qint64>::min())
        co_return exact;
    // A fraction, or a number past 64 bits: cut and clamped here, as converting an
    // out-of-range double is undefined.
    const double real = count.toDouble();
    // Comparisons with NaN are false, so it would pass both clamps and reach the cast.
    if (std::isnan(real))
        co_return 0;
    // This is 2 to the power of 63, one more than the largest qint64, so the test below must
    // include equality.
    constexpr double limit = 9.2233720368547748e18;
    if (real >= limit)
        co_return std::numeric_limits<qint64>::max();
    if (real <= -limit)
        co_return std::numeric_limits<qint64>::min();
    // Cuts toward zero: 7.9 gives 7.
    co_return qint64(std::trunc(real));
}
