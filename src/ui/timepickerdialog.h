#pragma once

#include "ui/pickerdialog.h"

#include <QTime>

class QComboBox;
class QSpinBox;

enum class TimePickerClock {
    locale,      // the 12- or 24-hour clock, as the console's locale writes the times it shows
    twentyFour,  // always the 24-hour clock
};

// Picks a time of day as hour and minute (each wraps round). "OK" reports the time.
class TimePickerDialog : public PickerDialog
{
    Q_OBJECT
public:
    TimePickerDialog(const QTime &initial, TimePickerClock clock, QWidget *parent = nullptr);

    QSpinBox *hourBox() const { return m_hour; }
    QSpinBox *minuteBox() const { return m_minute; }
    // The AM/PM choice on the 12-hour clock, else null.
    QComboBox *periodBox() const { return m_period; }
    bool usesTwentyFourHourClock() const { return m_period == nullptr; }
    QTime time() const;

Q_SIGNALS:
    void timePicked(const QTime &time);

protected:
    void confirm() override;

private:
    QSpinBox *m_hour;
    QSpinBox *m_minute;
    QComboBox *m_period = nullptr;
};

// Opens a time picker at initial and returns it (it deletes itself when closed); connect to
// its timePicked() for the result. A dismissed picker reports nothing.
TimePickerDialog *showDialTimePicker(QWidget *parent, const QTime &initial,
                                     TimePickerClock clock = TimePickerClock::locale);
