#pragma once

#include "core/daterange.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>


// The date presets of the live lists, in the order they are offered.
enum class DateFilter { all, today, yesterday, week, custom };

QList<DateFilter> dateFilterOptions();
// "All time", "Today", "Yesterday", "Last 7 days", "Custom range".
QString dateFilterLabel(DateFilter filter);

// The calendar days a preset covers, counted from today's local date: none for all time,
// and none for custom without a range. Days are calendar days, so a week across a
// daylight-saving change still holds seven dates.
std::optional<DateRange> dateFilterDays(DateFilter filter, const QDate &today,
                                        const std::optional<DateRange> &custom = std::nullopt);

// Whether a moment falls on one of the preset's days, in the time zone of today (local time
// unless given).
bool matchesDateFilter(DateFilter filter, const QDateTime &moment, const QDate &today,
                       const std::optional<DateRange> &custom = std::nullopt,
                       const QTimeZone &zone = QTimeZone::systemTimeZone());

// The half-open span of time [start of the first day, start of the day after the last) in a
// time zone, for asking the backend; a day of a daylight-saving change lasts 23 or 25 hours.
std::pair<QDateTime, QDateTime> dateRangeSpan(const DateRange &range, const QTimeZone &zone = QTimeZone::systemTimeZone());
