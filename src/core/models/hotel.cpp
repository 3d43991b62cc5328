/*
 * Reads the hotel's settings from one decoded JSON object into a HotelSettings, field by field
 * through the json.h readers, so a missing or mistyped field gives a default instead of failing
 * the whole answer.
 */
#include "core/models/hotel.h"

#include "core/models/json.h"

// "slug" stands in only when "qrSlug" is absent or null; an empty "qrSlug" is kept as it is. For
// the optional texts an empty text counts as unset. The initialisers must follow the order of the
// struct's members, as C++ requires.
HotelSettings HotelSettings::fromJson(const QJsonObject &object)
{
    // "qrSettings" is sent too; nothing uses it.
    return {
        .id = jsonId(object),
        .name = jsonString(object, QLatin1StringView("name")),
        .qrSlug = jsonString(object, QLatin1StringView("qrSlug"), jsonString(object, QLatin1StringView("slug"))),
        .description = jsonNonEmptyString(object, QLatin1StringView("description")),
        .logo = jsonNonEmptyString(object, QLatin1StringView("logo")),
        .banner = jsonNonEmptyString(object, QLatin1StringView("banner")),
        .bannerVideo = jsonNonEmptyString(object, QLatin1StringView("bannerVideo")),
        .menuAppearance = MenuAppearance::fromJson(jsonMap(object, QLatin1StringView("menuAppearance"))),
        .address = jsonNonEmptyString(object, QLatin1StringView("address")),
        .phone = jsonNonEmptyString(object, QLatin1StringView("phone")),
        .Instaurl = jsonNonEmptyString(object, QLatin1StringView("Instaurl")),
        .locationLink = jsonNonEmptyString(object, QLatin1StringView("locationLink")),
        .timezone = jsonNonEmptyString(object, QLatin1StringView("timezone")),
        .country = jsonNonEmptyString(object, QLatin1StringView("country")),
        .staffLanguage = jsonNonEmptyString(object, QLatin1StringView("staffLanguage")),
        .defaultGuestLanguage = jsonNonEmptyString(object, QLatin1StringView("defaultGuestLanguage")),
        .foodTypes = jsonStringList(object, QLatin1StringView("foodTypes")),
    };
}
