#pragma once

#include "core/models/roomqr.h"
#include "core/models/stays.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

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

private:
    ApiClient &m_client;
};
