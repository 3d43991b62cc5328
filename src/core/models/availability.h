#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The rule that opens and closes an outlet, a category, an item, a service or a main service.
struct AvailabilitySchedule
{
    // "always", "once", "daily" or "weekly"; any text is kept as sent.
    QString type = QStringLiteral("always");
    std::optional<QString> startDate; // yyyy-MM-dd
    std::optional<QString> endDate;
    QList<qint64> daysOfWeek; // 0 = Sunday to 6 = Saturday, unchecked, in stored order
    std::optional<QString> startTime; // HH:mm
    std::optional<QString> endTime; // HH:mm; the end of the day is "24:00"
    std::optional<bool> isAvailable; // the manual switch: false means switched off by hand

    // A "daysOfWeek" that is no list reads as no days, so one bad field cannot fail a whole
    // answer.
    static AvailabilitySchedule fromJson(const QJsonObject &object);

    // "type" always; every other key only when set ("daysOfWeek" only when not empty). The
    // backend reads the keys by name, so their order (which QJsonObject does not keep) is moot.
    QJsonObject toJson() const;

    // The same schedule with the manual switch set to available.
    AvailabilitySchedule withAvailable(bool available) const;

    // The end of the day is held as "24:00" and shown, and picked, as "23:59".
    static QString shownEndTime(const std::optional<QString> &endTime);
    static QString storedEndTime(const QString &pickedTime);

    bool operator==(const AvailabilitySchedule &) const = default;
};
