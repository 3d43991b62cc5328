/*
 * Joins a read-only PickerField to a time picker dialog and passes picked times on as text. A tap
 * reaches openPicker(), which parses the held text, opens the dialog and forwards its timePicked()
 * to the callback. A pick does not change the held value: the owner calls setValue() to show it.
 */
#include "ui/timefield.h"

#include "ui/fieldparts.h"
#include "ui/pickerfield.h"
#include "ui/timepickerdialog.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

int clampedPart(const QString &part, int maximum)
{
    bool ok = false;
    // toInt() fails on empty, non-numeric and overflowing text alike, and each gives 0; "-3"
    // parses but is clamped to 0.
    const int value = part.trimmed().toInt(&ok);
    return ok ? std::clamp(value, 0, maximum) : 0;
}

} // namespace

QTime timeFieldInitialTime(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    // value() yields an empty string for a missing part, so "9" gives 09:00; parts after the
    // second are ignored.
    const int hour = clampedPart(parts.value(0), 23);
    const int minute = clampedPart(parts.value(1), 59);
    return QTime(hour, minute);
}

TimeField::TimeField(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_field(new PickerField(label, FieldIcons::schedule, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_field);
    connect(m_field, &PickerField::tapped, this, &TimeField::openPicker);
    setValue(value);
}

void TimeField::setValue(const QString &value)
{
    // The text is kept as given, and the change callback is not run.
    m_value = value;
    m_field->setValue(value);
}

void TimeField::setOnChanged(OnChanged onChanged)
{
    m_onChanged = std::move(onChanged);
}

void TimeField::openPicker()
{
    // A closed dialog lingers until it is deleted.
    if (m_dialog && m_dialog->isVisible())
        return;
    m_dialog = showDialTimePicker(this, timeFieldInitialTime(m_value), TimePickerClock::twentyFour);
    connect(m_dialog, &TimePickerDialog::timePicked, this, [this](const QTime &time) {
        // Reported once the dialog's own event handling is over: the page may rebuild, and so
        // delete, this field (and the dialog with it) from the callback.
        if (const OnChanged onChanged = m_onChanged) {
            const QString text = time.toString(QStringLiteral("HH:mm"));
            // The lambda owns copies of callback and text. With this as its context, the call is
            // dropped if the field is deleted first.
            QTimer::singleShot(0, this, [onChanged, text] { onChanged(text); });
        }
    });
}
