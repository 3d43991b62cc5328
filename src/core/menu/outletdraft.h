#pragma once

#include "core/models/outlets.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// What the outlet form edits: an outlet's settings as they stand in the form, and the one
// body that saves them all.
struct OutletDraft
{
    QString name;
    QString type = QStringLiteral("restaurant");
    QString description;
    QString logo;
    QString coverImage;
    QString coverVideo;
    QString address;
    QString locationLink;
    QString phone;
    QString instaUrl;
    // The form cannot change it: the outlets page's switch does.
    bool active = true;
    QString closedMessage;
    AvailabilitySchedule availability;
    MenuAppearance appearance = MenuAppearance::fromPreset(menuThemePresetById(std::nullopt));
    QStringList foodTypes{QStringLiteral("veg")};
    MenuOpenPopup popup;

    // A new outlet: a restaurant open always, in the classic colours, offering veg.
    static OutletDraft forNewOutlet() { return {}; }
    // An outlet as stored; the classic colours and veg stand in for what it lacks.
    static OutletDraft of(const Outlet &outlet);

    // Every key, empty texts included: the texts trimmed, the popup's as typed.
    QJsonObject toJson() const;
};

// The food types with key taken out when present, else added at the end.
QStringList toggledFoodType(QStringList foodTypes, const QString &key);

// The closed message's limit, in UTF-16 units (what its counter shows).
inline constexpr qsizetype closedMessageLimit = 200;
// The counter under the closed message: its length out of the limit, or, while it is blank,
// what the message is for.
QString closedMessageCaption(const QString &message);
