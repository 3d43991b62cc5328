#pragma once

#include "core/daterange.h"
#include "ui/pickerdialog.h"

#include <QDate>

#include <optional>

class AppCalendar;

// Picks a range of days on a calendar: the first tap sets the start, the second the end (a
// tap before the start begins again from there); a tap after a complete range begins a new
// one. "Save" reports the range once both ends are set.
class DateRangePickerDialog : public PickerDialog
{
    Q_OBJECT
public:
    DateRangePickerDialog(const QDate &first, const QDate &last, const std::optional<DateRange> &initial,
                          QWidget *parent = nullptr);

    AppCalendar *calendar() const { return m_calendar; }
    // The range picked so far, once both ends are set.
    std::optional<DateRange> range() const;
    // One tap on a day, as a click or Return on it gives.
    void pickDay(const QDate &date);

Q_SIGNALS:
    void rangePicked(const DateRange &range);

protected:
    void confirm() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    AppCalendar *m_calendar;
    QDate m_start;
    QDate m_end;
};
