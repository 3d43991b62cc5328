#pragma once

#include <QDate>

// A span of calendar days, both ends included.
struct DateRange
{
    QDate start;
    QDate end;

    // Counted in calendar days, so a span over a change of daylight saving time has as many
    // days as its dates say.
    qint64 dayCount() const { return start.daysTo(end) + 1; }
    bool contains(const QDate &date) const { return date >= start && date <= end; }
    bool operator==(const DateRange &) const = default;
};
