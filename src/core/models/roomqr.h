#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// The QR code of one room. The reader keeps "status" and "qrActive" as sent; screens
// compare them with the literals below.
struct RoomQr
{
    QString id;
    QString label; // the room's display name, such as "Room 101"
    QString locationIdentifier; // the room number
    QString accessCode; // the code carried in the room's guest link
    QString status = QStringLiteral("active"); // or "archived"
    // "auto" works while an active stay holds the access code, "on" always, "off" never.
    QString qrActive = QStringLiteral("auto");
    QDateTime createdAt;
    std::optional<QString> batchId; // set on codes created in bulk
    std::optional<QString> batchLabel;

    // `now` stands in for a missing creation time.
    static RoomQr fromJson(const QJsonObject &object, const QDateTime &now = QDateTime::currentDateTime());
};
