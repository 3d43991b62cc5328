#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class Clock;
#include "ui/datepickerdialog.h"
class PickerField;

// A read-only date field holding a "yyyy-MM-dd" text (a date-time text shows its date part).
// A tap opens a calendar from 1 January two years back to 1 January five years ahead, on the
// field's date or today; a picked day is reported as "yyyy-MM-dd", a dismissal not at all.
class DateField : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QString &date)>;

    // clock gives "today"; null means the system clock. It must outlive the field.
    DateField(const QString &label, const QString &value, const Clock *clock = nullptr, QWidget *parent = nullptr);

    void setValue(const QString &value);
    QString value() const { return m_value; }
    void setOnChanged(OnChanged onChanged);
    // The text in the box.
    QString shownText() const;
    PickerField *pickerField() const { return m_field; }

    // Opens the calendar as a tap does.
    void openPicker();
    // The calendar while it is open, else null.
    DatePickerDialog *pickerDialog() const { return m_dialog && m_dialog->isVisible() ? m_dialog.data() : nullptr; }

private:
    QString m_value;
    const Clock *m_clock;
    OnChanged m_onChanged;
    PickerField *m_field;
    QPointer<DatePickerDialog> m_dialog;
};

// The date part of a date or date-time text: everything before the first "T".
QString datePartOf(const QString &value);
