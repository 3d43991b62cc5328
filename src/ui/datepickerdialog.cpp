/*
 * Shows a calendar in a picker dialog and keeps the subtitle in step with the selected day. A day
 * activated in the calendar goes through the same confirm as the dialog's button, which closes the
 * dialog and then reports the day.
 */
#include "ui/datepickerdialog.h"

#include "ui/appcalendar.h"

#include <QVBoxLayout>

DatePickerDialog::DatePickerDialog(const QDate &first, const QDate &last, const QDate &initial, QWidget *parent)
    : PickerDialog(QStringLiteral("Select date"), QStringLiteral("OK"), parent)
    , m_calendar(new AppCalendar(this))
{
    m_calendar->setDateRange(first, last);
    // The calendar moves a date outside its range to the nearest day inside.
    m_calendar->setSelectedDate(initial);
    contentLayout()->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showSelection);
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePickerDialog::confirm);
    // The signal was connected after the first selection was made, so the subtitle has to be
    // filled once by hand.
    showSelection();
}

void DatePickerDialog::confirm()
{
    const QDate date = m_calendar->selectedDate();
    // The dialog has closed, and finished() has been sent, by the time listeners get the day.
    accept();
    Q_EMIT datePicked(date);
}

void DatePickerDialog::showSelection()
{
    setSubtitle(QLocale(QLocale::English).toString(m_calendar->selectedDate(), QStringLiteral("ddd, d MMM yyyy")));
}
