#pragma once

#include "core/models/roomqr.h"
#include "core/models/stays.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ApiClient;

// The backend calls of room QR codes and guest stays.
class RoomsRepository
{
public:
    explicit RoomsRepository(ApiClient &client);

    // GET /table, sorted by compareRoomQrs.
    QCoro::Task<QList<RoomQr>> list();
    // GET /pms/stays (with status=active when activeOnly), in the answer's order.
    QCoro::Task<QList<Stay>> stays(bool activeOnly = false);
    // PUT /table/<id> with only the given keys.
    QCoro::Task<RoomQr> update(QString id, std::optional<QString> status, std::optional<QString> qrActive);
    // POST /pms/check-in: binds a new stay to the room QR of accessCode. The texts are sent
    // trimmed, the check-out as UTC with milliseconds.
    QCoro::Task<Stay> checkIn(QDateTime checkOutAt, QString guestName, QString registrationNumber,
                              QString accessCode);
    // POST /pms/check-out/<id>, no body.
    QCoro::Task<Stay> checkOut(QString stayId);
    // POST /table: the room QR of one room, labelled "Room <number>".
    QCoro::Task<RoomQr> create(QString number);
    // POST /table/bulk: one room QR per number, in order, all of one batch; the records made.
    QCoro::Task<QList<RoomQr>> createBatch(QStringList numbers, QString batchId, QString batchLabel, QString prefix);
    // DELETE /table/<id>; the answer is not read.
    QCoro::Task<> remove(QString id);
    // DELETE /table?confirm=DELETE: every room QR of the hotel. The number deleted, 0 when the
    // answer does not say.
    QCoro::Task<qint64> deleteAll();

private:
    ApiClient &m_client;
};
