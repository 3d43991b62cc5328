/*
 * Shows a date in a picker field and opens a calendar dialog when it is tapped. A picked date goes
 * to the callback as text and leaves m_value alone; the shown text changes when the owner calls
 * setValue().
 */
#include "ui/datefield.h"

#include "core/models/json.h"
#include "platform/clock.h"
#include "ui/appcalendar.h"
#include "ui/datepickerdialog.h"
#include "ui/icons.h"
#include "ui/pickerfield.h"

#include <QTimer>
#include <QVBoxLayout>

QString datePartOf(const QString &value)
{
    // Cuts a "yyyy-MM-ddTHH:mm" value down to "yyyy-MM-dd"; text without a "T" comes back whole.
    const qsizetype t = value.indexOf(QLatin1Char('T'));
    return t < 0 ? value : value.left(t);
}

DateField::DateField(const QString &label, const QString &value, const Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_field(new PickerField(label, Icons::calendar, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_field);
    connect(m_field, &PickerField::tapped, this, &DateField::openPicker);
    setValue(value);
}

void DateField::setValue(const QString &value)
{
    m_value = value;
    m_field->setValue(shownText());
}

void DateField::setOnChanged(OnChanged onChanged)
{
    m_onChanged = std::move(onChanged);
}

QString DateField::shownText() const
{
    const QString date = datePartOf(m_value);
    // Only an empty date part brings up the prompt; text that is no valid date is shown as it
    // stands.
    return date.isEmpty() ? QStringLiteral("Pick a date") : date;
}

void DateField::openPicker()
{
    // A closed dialog lingers until it is deleted.
    if (m_dialog && m_dialog->isVisible())
        return;
    // The clock is optional, and the system time stands in when it is null. One reading serves the
    // start date, the range and the today mark, so they agree even around midnight.
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    const std::optional<QDateTime> parsed = tryParseDate(datePartOf(m_value));
    // An empty or unreadable value opens the calendar on today.
    const QDate initial = parsed ? parsed->date() : now.date();
    const int year = now.date().year();
    // The range follows the current year: in 2030 it runs from the first day of 2028 to the first
    // day of 2035.
    m_dialog = new DatePickerDialog(QDate(year - 2, 1, 1), QDate(year + 5, 1, 1), initial, this);
    m_dialog->calendar()->setToday(now.date());
    connect(m_dialog, &DatePickerDialog::datePicked, this, [this](const QDate &date) {
        // Reported once the dialog's own event handling is over: the page may rebuild, and so
        // delete, this field (and the dialog with it) from the callback.
        if (const OnChanged onChanged = m_onChanged) {
            const QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
            QTimer::singleShot(0, this, [onChanged, text] { onChanged(text); });
        }
    });
    m_dialog->open();
}
