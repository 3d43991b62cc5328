#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// A guest's stay in a room, created by check-in.
struct Stay
{
    QString id;
    QString guestName;
    QString registrationNumber; // registration or phone number given at check-in
    QString roomLabel;
    QString roomAccessCode; // the access code of the room QR the stay is bound to
    QDateTime checkInAt;
    QDateTime checkOutAt;
    // "active"; any other status counts as a past stay.
    QString status = QStringLiteral("active");

    // `now` stands in for missing check-in and check-out times.
    static Stay fromJson(const QJsonObject &object, const QDateTime &now = QDateTime::currentDateTime());
};
