/*
 * Reads outlets from JSON, together with the notice shown on opening their menu, and writes that
 * notice back. An outlet passes its nested objects to the readers of their own types, so the rules
 * for colours, notice and opening hours stay with those types.
 */
#include "core/models/outlets.h"

#include "core/models/json.h"

MenuOpenPopup MenuOpenPopup::fromJson(const QJsonObject &object)
{
    return {
        .isEnabled = jsonBool(object, QLatin1StringView("isEnabled")),
        .title = jsonString(object, QLatin1StringView("title"), QStringLiteral("NOTE")),
        .message = jsonString(object, QLatin1StringView("message")),
        .buttonText = jsonString(object, QLatin1StringView("buttonText"), QStringLiteral("Continue")),
    };
}

QJsonObject MenuOpenPopup::toJson() const
{
    // These are the four keys fromJson reads, so a notice that is written and read again keeps its
    // values.
    return {
        {QStringLiteral("isEnabled"), isEnabled},
        {QStringLiteral("title"), title},
        {QStringLiteral("message"), message},
        {QStringLiteral("buttonText"), buttonText},
    };
}

// An absent menuAppearance differs from an empty one. Without the object the field stays none and
// the hotel's colours apply; an empty object goes through MenuAppearance::fromJson and yields the
// full "classic" preset as the outlet's own colours. The notice needs no such distinction, so it
// is always read and falls back to its defaults.
Outlet Outlet::fromJson(const QJsonObject &object)
{
    // "slug" and "isCurrentlyAvailable" are sent too; isWithinHours is the verdict shown.
    const std::optional<QJsonObject> appearance = jsonMapOrNull(object, QLatin1StringView("menuAppearance"));
    // An outlet counts as active when the key is absent. isWithinHours stays optional, which keeps
    // "no verdict sent" apart from "closed".
    return {
        .id = jsonId(object),
        .name = jsonString(object, QLatin1StringView("name")),
        .type = jsonString(object, QLatin1StringView("type"), QStringLiteral("restaurant")),
        .active = jsonBool(object, QLatin1StringView("active"), true),
        .isDefault = jsonBool(object, QLatin1StringView("isDefault")),
        .description = jsonNonEmptyString(object, QLatin1StringView("description")),
        .logo = jsonNonEmptyString(object, QLatin1StringView("logo")),
        .coverImage = jsonNonEmptyString(object, QLatin1StringView("coverImage")),
        .coverVideo = jsonNonEmptyString(object, QLatin1StringView("coverVideo")),
        .address = jsonNonEmptyString(object, QLatin1StringView("address")),
        .locationLink = jsonNonEmptyString(object, QLatin1StringView("locationLink")),
        .phone = jsonNonEmptyString(object, QLatin1StringView("phone")),
        .Instaurl = jsonNonEmptyString(object, QLatin1StringView("Instaurl")),
        .menuAppearance = appearance ? std::optional(MenuAppearance::fromJson(*appearance)) : std::nullopt,
        .foodTypes = jsonStringList(object, QLatin1StringView("foodTypes")),
        .menuOpenPopup = MenuOpenPopup::fromJson(jsonMap(object, QLatin1StringView("menuOpenPopup"))),
        .closedMessage = jsonNonEmptyString(object, QLatin1StringView("closedMessage")),
        .availability = AvailabilitySchedule::fromJson(jsonMap(object, QLatin1StringView("availability"))),
        .sortOrder = jsonInt(object, QLatin1StringView("sortOrder")),
        .isWithinHours = jsonStrictBool(object, QLatin1StringView("isWithinHours")),
    };
}
