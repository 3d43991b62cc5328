#pragma once

#include "core/models/availability.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One guest service of the catalogue, from GET /service-type.
struct ServiceType
{
    QString id;
    // The key of the main service: housekeeping, maintenance, frontdesk, concierge or the
    // hotel's own.
    QString category = QStringLiteral("frontdesk");
    QString name;
    bool active = true;
    qint64 sortOrder = 0;
    std::optional<QString> image; // the guest card image
    std::optional<qint64> categoryOrder; // the main service's position among the main services
    std::optional<AvailabilitySchedule> availability;
    std::optional<AvailabilitySchedule> categoryAvailability; // the main service's
    std::optional<bool> isCurrentlyAvailable;
    std::optional<bool> isCategoryCurrentlyAvailable;

    static ServiceType fromJson(const QJsonObject &object);
};

// A place the concierge recommends, from GET /attraction.
struct Attraction
{
    QString id;
    QString name;
    QString description;
    bool active = true;
    std::optional<QString> category; // such as culture, food or nature
    std::optional<QString> distanceText; // such as a distance and a travel time

    static Attraction fromJson(const QJsonObject &object);

    bool operator==(const Attraction &) const = default;
};
