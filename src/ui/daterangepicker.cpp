#include "ui/daterangepicker.h"

#include "app/theme.h"
#include "ui/appbutton.h"
#include "ui/format.h"
#include "ui/screenwidth.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

// The dialog's state: the days picked so far, drawn on the calendar.
class RangeCalendar : public QObject
{
public:
    RangeCalendar(QCalendarWidget *calendar, QLabel *summary, AppButton *save, AppButton::Action accept)
        : QObject(calendar)
        , m_calendar(calendar)
        , m_summary(summary)
        , m_save(save)
        , m_accept(std::move(accept))
    {
        connect(calendar, &QCalendarWidget::clicked, this, [this](QDate date) { click(date); });
    }

    void set(std::optional<QDate> start, std::optional<QDate> end)
    {
        m_start = start;
        m_end = end;
        redraw();
    }

    std::optional<DateRange> range() const
    {
        if (!m_start)
            return std::nullopt;
        return DateRange{*m_start, m_end.value_or(*m_start)};
    }

private:
    void click(QDate date)
    {
        if (!m_start || m_end || date < *m_start)
            set(date, std::nullopt);
        else
            set(m_start, date);
    }

    void redraw()
    {
        m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
        const std::optional<DateRange> picked = range();
        if (picked) {
            QTextCharFormat inside;
            inside.setBackground(AppColor::withOpacity(AppColor::brand, 0.15));
            QTextCharFormat edge;
            edge.setBackground(AppColor::brand);
            edge.setForeground(AppColor::onBrand);
            for (QDate day = picked->start; day <= picked->end; day = day.addDays(1))
                m_calendar->setDateTextFormat(day, day == picked->start || day == picked->end ? edge : inside);
            m_summary->setText(formatDayMonth(picked->start) + QStringLiteral(" – ") + formatDayMonth(picked->end));
        } else {
            m_summary->setText(QStringLiteral("Select dates"));
        }
        // Save needs at least a start day.
        m_save->setAction(picked ? m_accept : AppButton::Action());
    }

    QCalendarWidget *m_calendar;
    QLabel *m_summary;
    AppButton *m_save;
    AppButton::Action m_accept;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
};

} // namespace

QDate firstPickableDate(const QDate &lastDate)
{
    return QDate(lastDate.year() - 3, 1, 1);
}

void CalendarRangePicker::pick(QWidget *context, const QDate &lastDate, const std::optional<DateRange> &initial,
                               std::function<void(std::optional<DateRange>)> onClosed)
{
    auto *dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Select dates"));

    auto *summary = new QLabel;
    summary->setTextFormat(Qt::PlainText);
    applyTextStyle(summary, TextStyle::headlineSmall);
    auto *calendar = new QCalendarWidget;
    calendar->setMinimumDate(firstPickableDate(lastDate));
    calendar->setMaximumDate(lastDate);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto *cancel = new AppButton(QStringLiteral("Cancel"), AppButtonVariant::tertiaryGray);
    auto *save = new AppButton(QStringLiteral("Save"));

    auto *state = new RangeCalendar(calendar, summary, save, [dialog] { dialog->accept(); });
    if (initial) {
        state->set(initial->start, initial->end);
        calendar->setSelectedDate(initial->end);
    } else {
        state->set(std::nullopt, std::nullopt);
        calendar->setSelectedDate(lastDate);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(summary);
    layout->addWidget(calendar, 1);
    layout->addLayout(buttons);

    cancel->setAction([dialog] { dialog->reject(); });
    QObject::connect(dialog, &QDialog::finished, dialog, [state, onClosed = std::move(onClosed)](int result) {
        onClosed(result == QDialog::Accepted ? state->range() : std::nullopt);
    });

    // Wide windows get a centred dialog of at most 560 x 640; narrow ones fill the window.
    if (context && !isCompactWidth(context)) {
        dialog->resize(std::min(560, context->window()->width()), std::min(640, context->window()->height()));
    } else if (context) {
        dialog->resize(context->window()->size());
    }
    dialog->open();
}
