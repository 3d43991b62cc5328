#pragma once

#include "core/models/hotel.h"
#include "core/models/menutheme.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What the hotel's settings and set-up forms hold and send, without their widgets.

// One entry of a localisation choice: the stored code and the label shown.
struct LookupOption
{
    QString code;
    QString label;
};

const QList<LookupOption> &timeZoneOptions();
const QList<LookupOption> &countryOptions();
// Shown as the native name, then the English name in brackets.
const QList<LookupOption> &languageOptions();
// The code a choice shows for value: value itself when the options hold it, else the first.
QString shownLookupCode(const QString &value, const QList<LookupOption> &options);

// The settings form's values, filled once from the hotel.
struct HotelSettingsDraft
{
    QString name;
    QString description;
    QString address;
    QString phone;
    QString logo;
    QString banner;
    QString bannerVideo;
    QString instagramUrl;
    QString locationLink;
    MenuAppearance appearance;
    // A stored code the options do not know is kept and sent back unchanged.
    QString timezone;
    QString country;
    QString staffLanguage;
    QString defaultGuestLanguage;

    // Empty texts for what the hotel lacks; Asia/Kolkata, IN, en and en for missing codes.
    static HotelSettingsDraft fromHotel(const HotelSettings &hotel);
};

// PUT /restaurant: the fourteen keys, texts trimmed, empty ones included.
QJsonObject hotelSettingsBody(const HotelSettingsDraft &draft);

// The diet chips of the set-up page: key and label, in display order.
const QList<LookupOption> &foodTypeOptions();

// The set-up page's values as typed.
struct HotelSetupDraft
{
    QString name {};
    QString description {};
    QString phone {};
    QString address {};
    QString locationLink {};
    QString logo {};
    QString banner {};
    QString instagramUrl {};
    // In the order they were chosen.
    QStringList foodTypes {};
};

// POST /restaurant: the name, each optional text only when it is not blank, the food types
// and the QR settings of a new hotel.
QJsonObject hotelSetupBody(const HotelSetupDraft &draft);
// A chip toggled: on adds the key at the end, off removes it.
void toggleFoodType(QStringList &foodTypes, const QString &key, bool on);
