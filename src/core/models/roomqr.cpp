/*
 * Reads one room's QR record from JSON, with "active" and "auto" filling in for an absent status
 * and qrActive.
 */
#include "core/models/roomqr.h"

#include "core/models/json.h"

RoomQr RoomQr::fromJson(const QJsonObject &object, const QDateTime &now)
{
    // now replaces a missing creation date, so createdAt needs no check for none, unlike the two
    // batch fields.
    return {
        .id = jsonId(object),
        .label = jsonString(object, QLatin1StringView("label")),
        .locationIdentifier = jsonString(object, QLatin1StringView("locationIdentifier")),
        .accessCode = jsonString(object, QLatin1StringView("accessCode")),
        .status = jsonString(object, QLatin1StringView("status"), QStringLiteral("active")),
        .qrActive = jsonString(object, QLatin1StringView("qrActive"), QStringLiteral("auto")),
        .createdAt = jsonDate(object, QLatin1StringView("createdAt")).value_or(now),
        .batchId = jsonNonEmptyString(object, QLatin1StringView("batchId")),
        .batchLabel = jsonNonEmptyString(object, QLatin1StringView("batchLabel")),
    };
}
