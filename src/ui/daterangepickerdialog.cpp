/*
 * Collects a start and an end day from taps on a calendar and reports them as one range. Mouse
 * clicks and the Return, Enter and Space keys all go through pickDay, which updates m_start and
 * m_end; refresh then copies them to the calendar, the confirm button and the subtitle. An invalid
 * QDate stands for an end not picked yet.
 */
#include "ui/daterangepickerdialog.h"

#include "ui/appcalendar.h"

#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString dayText(const QDate &date)
{
    return QLocale(QLocale::English).toString(date, QStringLiteral("d MMM yyyy"));
}

} // namespace

DateRangePickerDialog::DateRangePickerDialog(const QDate &first, const QDate &last,
                                             const std::optional<DateRange> &initial, QWidget *parent)
    : PickerDialog(QStringLiteral("Select range"), QStringLiteral("Save"), parent)
    , m_calendar(new AppCalendar(this))
{
    m_calendar->setRangeMode(true);
    m_calendar->setDateRange(first, last);
    if (initial) {
        m_start = initial->start;
        m_end = initial->end;
    }
    // Only sets where the calendar opens and where the keyboard starts; the range itself is kept
    // in m_start and m_end.
    m_calendar->setSelectedDate(initial ? initial->start : last);
    contentLayout()->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateRangePickerDialog::pickDay);
    // Return marks a day as a click does; a double click is two taps, not three.
    if (auto *view = m_calendar->findChild<QTableView *>())
        view->installEventFilter(this);
    refresh();
}

std::optional<DateRange> DateRangePickerDialog::range() const
{
    if (!m_start.isValid() || !m_end.isValid())
        return std::nullopt;
    return DateRange{m_start, m_end};
}

void DateRangePickerDialog::pickDay(const QDate &date)
{
    if (date < m_calendar->minimumDate() || date > m_calendar->maximumDate())
        return;
    // With 10 to 14 complete, a tap on 12 starts afresh at 12. With only 10 set, a tap on 8 moves
    // the start to 8, and a second tap on 10 makes a one-day range.
    if (!m_start.isValid() || m_end.isValid() || date < m_start) {
        m_start = date;
        m_end = QDate();
    } else {
        m_end = date;
    }
    refresh();
}

bool DateRangePickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            pickDay(m_calendar->selectedDate());
            // The key stops here, so the calendar's view does not act on it as well.
            return true;
        }
    }
    return PickerDialog::eventFilter(watched, event);
}

void DateRangePickerDialog::confirm()
{
    // With an end still open the dialog stays up, even if confirm is reached by another way than
    // the disabled button.
    const std::optional<DateRange> picked = range();
    if (!picked)
        return;
    // Reported before closing, so whoever waits for finished() already has the range.
    Q_EMIT rangePicked(*picked);
    accept();
}

void DateRangePickerDialog::refresh()
{
    m_calendar->setRange(m_start, m_end);
    setConfirmEnabled(range().has_value());
    if (!m_start.isValid())
        setSubtitle(QStringLiteral("Start date – End date"));
    else
        setSubtitle(dayText(m_start) + QStringLiteral(" – ") + (m_end.isValid() ? dayText(m_end) : QStringLiteral("End date")));
}
