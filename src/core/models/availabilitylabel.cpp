/*
 * Builds the one-line text for a schedule and picks the schedule to use where none is given.
 * availabilityLabel looks at the manual switch first and hands everything else to scheduleSummary,
 * which chooses its wording by type.
 */
#include "core/models/availabilitylabel.h"

#include "core/models/services.h"

#include <array>

namespace {

// Indexed by the stored day number, so Sunday must stay first.
const std::array<QString, 7> dayNames{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                      QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                      QStringLiteral("Sat")};

QString datePart(const std::optional<QString> &date)
{
    // "2025-03-01T00:00:00Z" gives "2025-03-01", cut as text with no time zone shift; an unset
    // date gives an empty text.
    const QString text = date.value_or(QString());
    const qsizetype timeStart = text.indexOf(u'T');
    return timeStart < 0 ? text : text.left(timeStart);
}

QString weekdays(const QList<qint64> &days)
{
    QStringList names;
    for (qint64 day : days) {
        // Day numbers arrive unchecked, so a 7 or a -1 is dropped here before at() could throw.
        if (day >= 0 && day < qint64(dayNames.size()))
            names.append(dayNames.at(std::size_t(day)));
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

QString availabilityLabel(const AvailabilitySchedule &schedule)
{
    // True only for a held false; an unset switch goes on to the summary.
    if (schedule.isAvailable == false)
        return QStringLiteral("Paused");
    return scheduleSummary(schedule);
}

QString scheduleSummary(const AvailabilitySchedule &schedule)
{
    const QString hours = schedule.startTime.value_or(QString()) + u'\u2013' + schedule.endTime.value_or(QString());
    if (schedule.type == u"once")
        return datePart(schedule.startDate) + QStringLiteral(" \u2192 ") + datePart(schedule.endDate);
    if (schedule.type == u"daily")
        return QStringLiteral("Daily ") + hours;
    if (schedule.type == u"weekly")
        return weekdays(schedule.daysOfWeek) + u' ' + hours;
    // Reached by "always" and by any unknown type.
    return QStringLiteral("Always");
}

const AvailabilitySchedule &alwaysOpenSchedule()
{
    static const AvailabilitySchedule always;
    return always;
}

AvailabilitySchedule defaultScheduleOf(const QList<ServiceType> &services)
{
    if (services.isEmpty() || !services.first().categoryAvailability)
        return alwaysOpenSchedule();
    return *services.first().categoryAvailability;
}
