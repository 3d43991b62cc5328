#pragma once

#include "ui/datefilter.h"

#include <functional>
#include <optional>

class QWidget;

// Picks a range of days, behind an interface so filters can be tested with a scripted one.
class DateRangePicker
{
public:
    virtual ~DateRangePicker() = default;

    // Opens without blocking; onClosed gets the confirmed range, or none when dismissed.
    // Days from 1 January three years before lastDate's year up to lastDate can be picked.
    // The picker closes when context goes, and then calls nothing.
    virtual void pick(QWidget *context, const QDate &lastDate, const std::optional<DateRange> &initial,
                      std::function<void(std::optional<DateRange>)> onClosed) = 0;
};

// The first day a range may start on for a given last day.
QDate firstPickableDate(const QDate &lastDate);

// The calendar dialog of the kit: the first click picks the start, the second the end.
class CalendarRangePicker final : public DateRangePicker
{
public:
    void pick(QWidget *context, const QDate &lastDate, const std::optional<DateRange> &initial,
              std::function<void(std::optional<DateRange>)> onClosed) override;
};
