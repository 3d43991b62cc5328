/*
 * Picks a card's picture in falling priority: an image carried by a service, the photo of a
 * standard key, then the first keyword rule that matches. The built-in choices are kept as photo
 * ids, which stockPhotoUrl turns into full addresses. The address check stands apart, and the
 * picking does not call it.
 */
#include "core/services/servicecardimage.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace {

struct PhotoRule
{
    QRegularExpression pattern;
    // Points to a string literal, which lives as long as the program, so nothing is freed.
    const char *photoId;
};

} // namespace

std::optional<QString> explicitCardImage(const QList<ServiceType> &services)
{
    for (const ServiceType &service : services) {
        // An image that is set but empty is passed over like a missing one.
        if (service.image && !service.image->isEmpty())
            return service.image;
    }
    return std::nullopt;
}

QString defaultServiceCardImage(const QString &key)
{
    static const std::array<std::pair<const char *, const char *>, 4> standardKeys{{
        {"housekeeping", "1584132967334-10e028bd69f7"},
        {"maintenance", "1621905251189-08b45d6a269e"},
        {"frontdesk", "1566073771259-6a8506099945"},
        {"concierge", "1590073242678-70ee3fc28e8e"},
    }};
    for (const auto &[standardKey, photoId] : standardKeys) {
        // The whole key must be equal here, whereas the rules below accept a match anywhere in it.
        if (key == QLatin1String(standardKey))
            return stockPhotoUrl(QLatin1String(photoId));
    }

    // The patterns are compiled once, on first use. Their order decides when several match:
    // "pool-restaurant" gets the pool photo. The ".?" allows one optional character, so
    // "roomservice" and "room-service" both match.
    static const std::array<PhotoRule, 6> rules{{
        {QRegularExpression(QStringLiteral("spa|massage|wellness|salon")), "1540555700478-4be289fbecef"},
        {QRegularExpression(QStringLiteral("laundry|dry.?clean")), "1545173168-9f1947eebb7f"},
        {QRegularExpression(QStringLiteral("gym|fitness")), "1534438327276-14e5300c3a48"},
        {QRegularExpression(QStringLiteral("pool|swim")), "1571896349842-33c89424de2d"},
        {QRegularExpression(QStringLiteral("room.?service|dining|restaurant|food")), "1414235077428-338989a2e8c0"},
        {QRegularExpression(QStringLiteral("transport|cab|taxi|airport|shuttle")), "1449965408869-eaa3f722e40d"},
    }};
    for (const PhotoRule &rule : rules) {
        if (rule.pattern.match(key).hasMatch())
            return stockPhotoUrl(QLatin1String(rule.photoId));
    }
    return {};
}

QString serviceCardImageUrl(const QString &key, const QList<ServiceType> &services)
{
    // The default is worked out even when an explicit image exists, because the argument of
    // value_or is evaluated first.
    return explicitCardImage(services).value_or(defaultServiceCardImage(key));
}

QString stockPhotoUrl(const QString &photoId)
{
    // The origin macro must be a string literal, since it is joined to "/photo-" at compile time.
    return QStringLiteral(QUORVANE_STOCK_PHOTO_ORIGIN "/photo-") + photoId + QStringLiteral("?w=640&h=860&fit=crop&q=70");
}

bool isCardImageAddress(const QString &text)
{
    // Anchored at the very end: "$" alone would also pass a text ending in a line break. A
    // blank is any Unicode space as well (no-break, ideographic, …), as in a web page's rules.
    static const QRegularExpression address(
        QRegularExpression::anchoredPattern(QStringLiteral("https?://[^\\s\\x{FEFF}]+")),
        QRegularExpression::UseUnicodePropertiesOption);
    return address.match(text).hasMatch();
}
