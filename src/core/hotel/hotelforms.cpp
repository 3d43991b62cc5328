/*
 * Supplies the choices of the hotel forms and converts between the hotel, the drafts the forms
 * edit and the JSON bodies they send. The settings path runs from HotelSettingsDraft::fromHotel
 * through the edited draft to hotelSettingsBody, which sends every field. The set-up path starts
 * from a typed draft, and hotelSetupBody leaves out blank optional texts. The option lists are
 * built once on first use and handed out by reference, so callers share them.
 */
#include "core/hotel/hotelforms.h"

#include <QJsonArray>

#include <array>

namespace {

// For lists whose codes are readable enough to show as they are, such as "Asia/Dubai".
QList<LookupOption> sameCodeAndLabel(const QStringList &codes)
{
    QList<LookupOption> options;
    for (const QString &code : codes)
        options.append({code, code});
    return options;
}

// Only an absent value takes the fallback; a stored empty text stays empty, even for a time zone
// or language.
QString orDefault(const std::optional<QString> &value, const QString &fallback)
{
    return value ? *value : fallback;
}

} // namespace

const QList<LookupOption> &timeZoneOptions()
{
    static const QList<LookupOption> options = sameCodeAndLabel(
        {"Asia/Kolkata", "Asia/Dubai", "Asia/Karachi", "Asia/Dhaka", "Asia/Kathmandu", "Asia/Colombo", "Asia/Singapore",
         "Asia/Bangkok", "Asia/Tokyo", "Asia/Shanghai", "Europe/London", "Europe/Paris", "Europe/Berlin",
         "Europe/Moscow", "America/New_York", "America/Chicago", "America/Los_Angeles", "America/Sao_Paulo",
         "Australia/Sydney", "UTC"});
    return options;
}

const QList<LookupOption> &countryOptions()
{
    static const QList<LookupOption> options{
        {"IN", "India"},          {"AE", "United Arab Emirates"}, {"PK", "Pakistan"}, {"BD", "Bangladesh"},
        {"NP", "Nepal"},          {"LK", "Sri Lanka"},            {"SG", "Singapore"}, {"TH", "Thailand"},
        {"GB", "United Kingdom"}, {"US", "United States"},        {"FR", "France"},   {"DE", "Germany"},
        {"RU", "Russia"},         {"JP", "Japan"},                {"CN", "China"},    {"BR", "Brazil"},
        {"AU", "Australia"},
    };
    return options;
}

const QList<LookupOption> &languageOptions()
{
    // The lambda runs once, when the static list is first needed, and joins the names into labels
    // there.
    static const QList<LookupOption> options = [] {
        const QList<std::array<QString, 3>> languages{
            {"en", "English", "English"},
            {"ar", "Arabic", QStringLiteral("العربية")},
            {"zh", "Chinese (Simplified)", QStringLiteral("中文")},
            {"ja", "Japanese", QStringLiteral("日本語")},
            {"hi", "Hindi", QStringLiteral("हिन्दी")},
            {"mr", "Marathi", QStringLiteral("मराठी")},
            {"gu", "Gujarati", QStringLiteral("ગુજરાતી")},
        };
        QList<LookupOption> list;
        // Each row is code, English name, native name, so "ja" becomes "日本語 (Japanese)". The
        // native name leads the label, although it comes last in the row.
        for (const auto &[code, english, native] : languages)
            list.append({code, native + QStringLiteral(" (") + english + u')'});
        return list;
    }();
    return options;
}

// Affects only what is displayed. With "Europe/Rome" stored, the time zone choice shows
// "Asia/Kolkata", the first entry, while the draft still holds "Europe/Rome" and sends it back
// unless something writes the shown code into it. The comparison is exact, including case, and no
// options at all give an empty text.
QString shownLookupCode(const QString &value, const QList<LookupOption> &options)
{
    for (const LookupOption &option : options) {
        if (option.code == value)
            return value;
    }
    return options.isEmpty() ? QString() : options.first().code;
}

HotelSettingsDraft HotelSettingsDraft::fromHotel(const HotelSettings &hotel)
{
    // The designated initialisers must stay in the order in which the struct declares its fields,
    // or this does not compile. A text the hotel lacks becomes empty here, so hotelSettingsBody
    // later sends it as "" and not as absent.
    return {
        .name = hotel.name,
        .description = orDefault(hotel.description, {}),
        .address = orDefault(hotel.address, {}),
        .phone = orDefault(hotel.phone, {}),
        .logo = orDefault(hotel.logo, {}),
        .banner = orDefault(hotel.banner, {}),
        .bannerVideo = orDefault(hotel.bannerVideo, {}),
        .instagramUrl = orDefault(hotel.Instaurl, {}),
        .locationLink = orDefault(hotel.locationLink, {}),
        .appearance = hotel.menuAppearance,
        .timezone = orDefault(hotel.timezone, QStringLiteral("Asia/Kolkata")),
        .country = orDefault(hotel.country, QStringLiteral("IN")),
        .staffLanguage = orDefault(hotel.staffLanguage, QStringLiteral("en")),
        .defaultGuestLanguage = orDefault(hotel.defaultGuestLanguage, QStringLiteral("en")),
    };
}

QJsonObject hotelSettingsBody(const HotelSettingsDraft &draft)
{
    // Every key is present on each save, so a field the user cleared goes out as an empty text.
    // The four localisation codes are passed on exactly as the draft holds them, without trimming.
    return {
        {QStringLiteral("name"), draft.name.trimmed()},
        {QStringLiteral("description"), draft.description.trimmed()},
        {QStringLiteral("phone"), draft.phone.trimmed()},
        {QStringLiteral("address"), draft.address.trimmed()},
        {QStringLiteral("locationLink"), draft.locationLink.trimmed()},
        {QStringLiteral("Instaurl"), draft.instagramUrl.trimmed()},
        {QStringLiteral("logo"), draft.logo.trimmed()},
        {QStringLiteral("banner"), draft.banner.trimmed()},
        {QStringLiteral("bannerVideo"), draft.bannerVideo.trimmed()},
        {QStringLiteral("menuAppearance"), draft.appearance.toJson()},
        {QStringLiteral("timezone"), draft.timezone},
        {QStringLiteral("country"), draft.country},
        {QStringLiteral("staffLanguage"), draft.staffLanguage},
        {QStringLiteral("defaultGuestLanguage"), draft.defaultGuestLanguage},
    };
}

const QList<LookupOption> &foodTypeOptions()
{
    static const QList<LookupOption> options{
        {"veg", "Vegetarian"}, {"non-veg", "Non-Veg"}, {"jain", "Jain"}, {"vegan", "Vegan"}, {"half-jain", "Half Jain"},
    };
    return options;
}

QJsonObject hotelSetupBody(const HotelSetupDraft &draft)
{
    // The name is sent even when blank, as an empty text; nothing here rejects it.
    QJsonObject body{{QStringLiteral("name"), draft.name.trimmed()}};
    // The test and the inserted value both use the trimmed text, so a field of spaces adds no key
    // at all, unlike in hotelSettingsBody. The keys given below must be Latin-1.
    const auto optional = [&body](const char *key, const QString &text) {
        if (!text.trimmed().isEmpty())
            body.insert(QLatin1StringView(key), text.trimmed());
    };
    optional("description", draft.description);
    optional("phone", draft.phone);
    optional("address", draft.address);
    optional("locationLink", draft.locationLink);
    optional("logo", draft.logo);
    optional("banner", draft.banner);
    optional("Instaurl", draft.instagramUrl);
    // Sent even when nothing is chosen, as an empty array.
    body.insert(QStringLiteral("foodTypes"), QJsonArray::fromStringList(draft.foodTypes));
    body.insert(QStringLiteral("qrSettings"),
                QJsonObject{{QStringLiteral("mode"), QStringLiteral("ordering")},
                            {QStringLiteral("locationType"), QStringLiteral("table")}});
    return body;
}

void toggleFoodType(QStringList &foodTypes, const QString &key, bool on)
{
    // Removing first keeps each key at most once. Switching on a key that is already present moves
    // it to the end: "veg", "jain" with "veg" on gives "jain", "veg".
    foodTypes.removeAll(key);
    if (on)
        foodTypes.append(key);
}
