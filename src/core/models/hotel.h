#pragma once

#include "core/models/menutheme.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The hotel itself, from GET /restaurant.
struct HotelSettings
{
    QString id;
    QString name;
    QString qrSlug; // the hotel's path segment in guest links
    std::optional<QString> description;
    std::optional<QString> logo;
    std::optional<QString> banner;
    std::optional<QString> bannerVideo;
    MenuAppearance menuAppearance; // the classic theme when the hotel has none
    std::optional<QString> address;
    std::optional<QString> phone;
    std::optional<QString> Instaurl; // the Instagram link; the backend spells the key so
    std::optional<QString> locationLink;
    std::optional<QString> timezone;
    std::optional<QString> country;
    std::optional<QString> staffLanguage;
    std::optional<QString> defaultGuestLanguage;
    QStringList foodTypes; // veg, non-veg, jain, vegan, half-jain

    static HotelSettings fromJson(const QJsonObject &object);
};
