/*
 * Converts an availability schedule between its JSON object and the struct, and its end time
 * between the stored and the picked form. Reading goes through the tolerant json.h readers, so a
 * mistyped field falls back to a default or stays unset, and writing leaves unset fields out
 * again. shownEndTime and storedEndTime are a pair: an editor shows the one and passes the picked
 * time back through the other.
 */
#include "core/models/availability.h"

#include "core/models/json.h"

#include <QJsonArray>

namespace {

const QString endOfDayStored = QStringLiteral("24:00");
const QString endOfDayShown = QStringLiteral("23:59");

void insertIfSet(QJsonObject &object, const QString &key, const std::optional<QString> &value)
{
    if (value)
        object.insert(key, *value);
}

} // namespace

AvailabilitySchedule AvailabilitySchedule::fromJson(const QJsonObject &object)
{
    // The switch is read strictly: a text "false" or a 0 leaves isAvailable unset, which is not
    // the same as switched off.
    return {
        .type = jsonString(object, QLatin1StringView("type"), QStringLiteral("always")),
        .startDate = jsonNonEmptyString(object, QLatin1StringView("startDate")),
        .endDate = jsonNonEmptyString(object, QLatin1StringView("endDate")),
        .daysOfWeek = jsonIntList(object, QLatin1StringView("daysOfWeek")),
        .startTime = jsonNonEmptyString(object, QLatin1StringView("startTime")),
        .endTime = jsonNonEmptyString(object, QLatin1StringView("endTime")),
        .isAvailable = jsonStrictBool(object, QLatin1StringView("isAvailable")),
    };
}

QJsonObject AvailabilitySchedule::toJson() const
{
    QJsonObject object{{QStringLiteral("type"), type}};
    insertIfSet(object, QStringLiteral("startDate"), startDate);
    insertIfSet(object, QStringLiteral("endDate"), endDate);
    if (!daysOfWeek.isEmpty()) {
        QJsonArray days;
        for (const qint64 day : daysOfWeek)
            days.append(day);
        object.insert(QStringLiteral("daysOfWeek"), days);
    }
    insertIfSet(object, QStringLiteral("startTime"), startTime);
    insertIfSet(object, QStringLiteral("endTime"), endTime);
    // Tests that the switch is set, not that it is on: a held false has to be written too.
    if (isAvailable)
        object.insert(QStringLiteral("isAvailable"), *isAvailable);
    return object;
}

AvailabilitySchedule AvailabilitySchedule::withAvailable(bool available) const
{
    AvailabilitySchedule changed = *this;
    changed.isAvailable = available;
    return changed;
}

QString AvailabilitySchedule::shownEndTime(const std::optional<QString> &endTime)
{
    // No end time counts as the end of the day, so storing the shown text back turns an unset end
    // into "24:00".
    if (!endTime || *endTime == endOfDayStored)
        return endOfDayShown;
    return *endTime;
}

QString AvailabilitySchedule::storedEndTime(const QString &pickedTime)
{
    return pickedTime == endOfDayShown ? endOfDayStored : pickedTime;
}
