#pragma once

#include <QPointer>
#include <QTime>
#include <QWidget>

#include <functional>

class PickerField;
#include "ui/timepickerdialog.h"

// A read-only time field holding an "HH:mm" text. A tap opens a 24-hour time picker at the
// field's time; a picked time is reported as "HH:mm", a dismissal not at all.
class TimeField : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QString &time)>;

    TimeField(const QString &label, const QString &value, QWidget *parent = nullptr);

    void setValue(const QString &value);
    QString value() const { return m_value; }
    void setOnChanged(OnChanged onChanged);
    PickerField *pickerField() const { return m_field; }

    // Opens the picker as a tap does.
    void openPicker();
    // The picker while it is open, else null.
    TimePickerDialog *pickerDialog() const { return m_dialog && m_dialog->isVisible() ? m_dialog.data() : nullptr; }

private:
    QString m_value;
    OnChanged m_onChanged;
    PickerField *m_field;
    QPointer<TimePickerDialog> m_dialog;
};

// The time a picker opens at for a field's text: hour and minute read from the parts before
// and after ":", each clamped into its range, 0 when not a number ("7:5" is 07:05, "25:70"
// is 23:59, "noon" is 00:00).
QTime timeFieldInitialTime(const QString &value);
