#pragma once

#include "core/models/availability.h"
#include "core/models/menutheme.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The notice shown when a guest opens an outlet's menu.
struct MenuOpenPopup
{
    bool isEnabled = false;
    QString title = QStringLiteral("NOTE");
    QString message;
    QString buttonText = QStringLiteral("Continue");

    // The defaults serve absent or null keys only: an empty title stays empty.
    static MenuOpenPopup fromJson(const QJsonObject &object);
    // Exactly isEnabled, title, message and buttonText, as held (key order is not kept).
    QJsonObject toJson() const;

    bool operator==(const MenuOpenPopup &) const = default;
};

// One outlet of the hotel (a restaurant, a cafe, a bar…), from GET /outlets.
struct Outlet
{
    QString id;
    QString name;
    // "restaurant", "cafe", "bar", "lounge", "bakery", "rooftop", "poolside", "other" or
    // whatever else the backend sends.
    QString type = QStringLiteral("restaurant");
    bool active = true;
    bool isDefault = false; // the hotel's main outlet
    std::optional<QString> description;
    std::optional<QString> logo;
    std::optional<QString> coverImage;
    std::optional<QString> coverVideo;
    std::optional<QString> address;
    std::optional<QString> locationLink;
    std::optional<QString> phone;
    std::optional<QString> Instaurl;
    std::optional<MenuAppearance> menuAppearance; // none: the outlet uses the hotel's
    QStringList foodTypes;
    MenuOpenPopup menuOpenPopup;
    std::optional<QString> closedMessage; // shown to guests while the outlet is closed
    AvailabilitySchedule availability;
    qint64 sortOrder = 0;
    std::optional<bool> isWithinHours; // the backend's verdict whether the outlet is open now

    static Outlet fromJson(const QJsonObject &object);
};
