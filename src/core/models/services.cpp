/*
 * Builds ServiceType and Attraction values from the backend's JSON records. Each fromJson reads
 * one object key by key through the json.h helpers and supplies defaults, so a caller gets a
 * filled struct from a sparse record. Optional schedules pass through scheduleOrNull first.
 */
#include "core/models/services.h"

#include "core/models/json.h"

namespace {

// Keeps "no schedule sent" apart from a schedule: without a map under the key the result is
// nullopt, not an AvailabilitySchedule made from an empty object.
std::optional<AvailabilitySchedule> scheduleOrNull(const QJsonObject &object, QLatin1StringView key)
{
    const std::optional<QJsonObject> schedule = jsonMapOrNull(object, key);
    if (!schedule)
        return std::nullopt;
    return AvailabilitySchedule::fromJson(*schedule);
}

} // namespace

ServiceType ServiceType::fromJson(const QJsonObject &object)
{
    // Designated initializers must follow the declaration order in the header. The fallbacks
    // "frontdesk" and true repeat the member defaults there, so change both together.
    return {
        .id = jsonId(object),
        .category = jsonString(object, QLatin1StringView("category"), QStringLiteral("frontdesk")),
        .name = jsonString(object, QLatin1StringView("name")),
        .active = jsonBool(object, QLatin1StringView("active"), true),
        .sortOrder = jsonInt(object, QLatin1StringView("sortOrder")),
        .image = jsonNonEmptyString(object, QLatin1StringView("image")),
        .categoryOrder = jsonIntOrNull(object, QLatin1StringView("categoryOrder")),
        .availability = scheduleOrNull(object, QLatin1StringView("availability")),
        .categoryAvailability = scheduleOrNull(object, QLatin1StringView("categoryAvailability")),
        .isCurrentlyAvailable = jsonStrictBool(object, QLatin1StringView("isCurrentlyAvailable")),
        .isCategoryCurrentlyAvailable = jsonStrictBool(object, QLatin1StringView("isCategoryCurrentlyAvailable")),
    };
}

Attraction Attraction::fromJson(const QJsonObject &object)
{
    return {
        .id = jsonId(object),
        .name = jsonString(object, QLatin1StringView("name")),
        .description = jsonString(object, QLatin1StringView("description")),
        .active = jsonBool(object, QLatin1StringView("active"), true),
        .category = jsonNonEmptyString(object, QLatin1StringView("category")),
        .distanceText = jsonNonEmptyString(object, QLatin1StringView("distanceText")),
    };
}
