/*
 * Reads one stay record from JSON, filling gaps so that both times and the status have a value.
 */
#include "core/models/stays.h"

#include "core/models/json.h"

// Both times fall back to the same now, so a record with neither gets equal check-in and check-out
// times, a stay of zero length.
Stay Stay::fromJson(const QJsonObject &object, const QDateTime &now)
{
    // "language" is sent too; nothing shows it.
    return {
        .id = jsonId(object),
        .guestName = jsonString(object, QLatin1StringView("guestName")),
        .registrationNumber = jsonString(object, QLatin1StringView("registrationNumber")),
        .roomLabel = jsonString(object, QLatin1StringView("roomLabel")),
        .roomAccessCode = jsonString(object, QLatin1StringView("roomAccessCode")),
        .checkInAt = jsonDate(object, QLatin1StringView("checkInAt")).value_or(now),
        .checkOutAt = jsonDate(object, QLatin1StringView("checkOutAt")).value_or(now),
        .status = jsonString(object, QLatin1StringView("status"), QStringLiteral("active")),
    };
}
