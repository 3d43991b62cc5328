/*
 * Builds a dialog with wrapping hour and minute boxes, plus an AM/PM box on the 12-hour clock, and
 * reports the chosen time. The constructor picks the clock and converts the start time into what
 * the boxes show; time() converts back, and confirm() sends the result. A null m_period marks the
 * 24-hour clock throughout, so the hour box's range and the presence of the period box must stay
 * in step.
 */
#include "ui/timepickerdialog.h"

#include "ui/fieldparts.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Hours and minutes always with two digits ("07", "05").
class TwoDigitSpinBox : public QSpinBox
{
public:
    TwoDigitSpinBox(int minimum, int maximum, QWidget *parent)
        : QSpinBox(parent)
    {
        setRange(minimum, maximum);
        // Stepping past an end goes to the other one, 59 to 00, without carrying: the hour box
        // does not move with the minutes.
        setWrapping(true);
        setAlignment(Qt::AlignCenter);
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        setFont(appFont(32, 600));
        // The application's style sheet gives spin boxes a font size, which would win over
        // setFont(); a sheet on the widget itself overrides that.
        setStyleSheet(QStringLiteral("QSpinBox { font-size: 32px; padding: 8px 12px; min-width: 72px; }"));
    }

protected:
    QString textFromValue(int value) const override { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
};

// A spin box between a step-up and a step-down chevron.
QWidget *withSteppers(QSpinBox *box, QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const auto stepper = [column](AppIcon icon, const QString &name) {
        auto *button = new QToolButton(column);
        button->setIcon(QIcon(iconPixmap(icon, 24, AppColor::mutedText, column->devicePixelRatioF())));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        // Holding the button keeps stepping.
        button->setAutoRepeat(true);
        button->setCursor(Qt::PointingHandCursor);
        // A click on a stepper leaves the keyboard focus where it was, and Tab skips the steppers.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(name);
        return button;
    };
    QToolButton *up = stepper(FieldIcons::expandLess, QStringLiteral("Later"));
    QToolButton *down = stepper(Icons::expandMore, QStringLiteral("Earlier"));
    QObject::connect(up, &QToolButton::clicked, box, &QSpinBox::stepUp);
    QObject::connect(down, &QToolButton::clicked, box, &QSpinBox::stepDown);
    layout->addWidget(up, 0, Qt::AlignHCenter);
    layout->addWidget(box);
    layout->addWidget(down, 0, Qt::AlignHCenter);
    return column;
}

// The default locale, not the system's: the console sets it, and writes its times with it.
bool localeUsesTwelveHourClock()
{
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // Qt marks the AM/PM part of a time format with "a" or "AP" in either case: "h:mm AP" counts
    // as 12-hour, "HH:mm" does not.
    return format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

} // namespace

TimePickerDialog::TimePickerDialog(const QTime &initial, TimePickerClock clock, QWidget *parent)
    : PickerDialog(QStringLiteral("Select time"), QStringLiteral("OK"), parent)
{
    const bool twelveHour = clock == TimePickerClock::locale && localeUsesTwelveHourClock();
    // An invalid time would give -1 for hour and minute, so the picker starts at midnight instead.
    const QTime start = initial.isValid() ? initial : QTime(0, 0);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    m_hour = twelveHour ? new TwoDigitSpinBox(1, 12, this) : new TwoDigitSpinBox(0, 23, this);
    m_hour->setAccessibleName(QStringLiteral("Hour"));
    // Maps 0 to 23 onto 12, 1 to 11: hour 0 gives 11 % 12 + 1 = 12, hour 12 gives 23 % 12 + 1 =
    // 12, and hour 13 gives 24 % 12 + 1 = 1.
    m_hour->setValue(twelveHour ? (start.hour() + 11) % 12 + 1 : start.hour());
    row->addWidget(withSteppers(m_hour, this));
    auto *colon = new QLabel(QStringLiteral(":"), this);
    colon->setFont(appFont(32, 600));
    row->addWidget(colon);
    m_minute = new TwoDigitSpinBox(0, 59, this);
    m_minute->setAccessibleName(QStringLiteral("Minute"));
    m_minute->setValue(start.minute());
    row->addWidget(withSteppers(m_minute, this));
    if (twelveHour) {
        m_period = new QComboBox(this);
        m_period->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
        m_period->setCurrentIndex(start.hour() >= 12 ? 1 : 0);
        row->addWidget(m_period);
    }
    row->addStretch(1);
    contentLayout()->addLayout(row);
    setMinimumWidth(320);
}

QTime TimePickerDialog::time() const
{
    int hour = m_hour->value();
    // The modulo turns 12 into 0 before the PM half is added: 12 AM is 0, 12 PM is 12 and 1 PM is
    // 13.
    if (m_period)
        hour = hour % 12 + (m_period->currentIndex() == 1 ? 12 : 0);
    return QTime(hour, m_minute->value());
}

void TimePickerDialog::confirm()
{
    // Typed digits not yet confirmed with Return count too.
    m_hour->interpretText();
    m_minute->interpretText();
    // Read into a local before the dialog is accepted; the signal follows accept(), so its
    // receivers run after that.
    const QTime picked = time();
    accept();
    Q_EMIT timePicked(picked);
}

TimePickerDialog *showDialTimePicker(QWidget *parent, const QTime &initial, TimePickerClock clock)
{
    auto *dialog = new TimePickerDialog(initial, clock, parent);
    // open() returns at once instead of waiting for an answer, which gives the caller time to
    // connect to timePicked().
    dialog->open();
    return dialog;
}
