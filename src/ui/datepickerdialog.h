#pragma once

#include "ui/pickerdialog.h"

#include <QDate>

class AppCalendar;

// Picks one day of a calendar between two dates. An initial date outside them opens on the
// nearest one. "OK" (or a double click or Return on a day) reports the day.
class DatePickerDialog : public PickerDialog
{
    Q_OBJECT
public:
    DatePickerDialog(const QDate &first, const QDate &last, const QDate &initial, QWidget *parent = nullptr);

    AppCalendar *calendar() const { return m_calendar; }

Q_SIGNALS:
    void datePicked(const QDate &date);

protected:
    void confirm() override;

private:
    void showSelection();

    AppCalendar *m_calendar;
};
