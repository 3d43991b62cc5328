#pragma once

#include <QDate>
#include <QMetaType>

#include <optional>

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

// Declared here, before any use, so that every file that carries a range in a QVariant or a
// test table sees the one declaration (a later one is refused once the type was used).
Q_DECLARE_METATYPE(DateRange)
Q_DECLARE_METATYPE(std::optional<DateRange>)
