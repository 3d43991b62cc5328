/*
 * Turns a date preset into calendar days and tests moments against them. matchesDateFilter takes
 * its days from dateFilterDays and compares whole dates, while dateRangeSpan turns days into
 * instants. Nothing here reads a clock: the caller passes today, which has to be the date in the
 * same zone as the one given for the moment.
 */
#include "ui/datefilter.h"

QList<DateFilter> dateFilterOptions()
{
    return {DateFilter::all, DateFilter::today, DateFilter::yesterday, DateFilter::week, DateFilter::custom};
}

QString dateFilterLabel(DateFilter filter)
{
    switch (filter) {
    case DateFilter::all: return QStringLiteral("All time");
    case DateFilter::today: return QStringLiteral("Today");
    case DateFilter::yesterday: return QStringLiteral("Yesterday");
    case DateFilter::week: return QStringLiteral("Last 7 days");
    case DateFilter::custom: return QStringLiteral("Custom range");
    }
    return {};
}

std::optional<DateRange> dateFilterDays(DateFilter filter, const QDate &today, const std::optional<DateRange> &custom)
{
    switch (filter) {
    case DateFilter::all: return std::nullopt;
    case DateFilter::today: return DateRange{today, today};
    case DateFilter::yesterday: return DateRange{today.addDays(-1), today.addDays(-1)};
    // Both ends count, so six days back makes seven dates: with today 10 March, 4 to 10 March.
    case DateFilter::week: return DateRange{today.addDays(-6), today};
    case DateFilter::custom: return custom;
    }
    return std::nullopt;
}

bool matchesDateFilter(DateFilter filter, const QDateTime &moment, const QDate &today,
                       const std::optional<DateRange> &custom, const QTimeZone &zone)
{
    if (filter == DateFilter::all)
        return true;
    const std::optional<DateRange> days = dateFilterDays(filter, today, custom);
    // Custom without a picked range shows everything until a range is chosen.
    if (!days)
        return true;
    // The moment is moved to the zone before its date is taken: 23:30 UTC on 4 March is already 5
    // March at UTC+1.
    return days->contains(moment.toTimeZone(zone).date());
}

std::pair<QDateTime, QDateTime> dateRangeSpan(const DateRange &range, const QTimeZone &zone)
{
    // The end is the start of the following day, so the single day 4 March runs from its own start
    // up to, but not including, the start of 5 March.
    return {range.start.startOfDay(zone), range.end.addDays(1).startOfDay(zone)};
}
