/*
 * Edits a schedule by round trip: a control's callback copies m_schedule, changes one part of the
 * copy and passes it to report, which delivers it from the event loop. m_schedule itself changes
 * when setSchedule stores a new value, after which rebuild recreates the controls below the
 * chooser. The chooser lives as long as the editor, but the contents of m_modeBox are replaced at
 * each rebuild, so pointers from the field accessors must not be kept across one.
 */
#include "ui/availabilityeditor.h"

#include "platform/clock.h"
#include "ui/appdropdown.h"
#include "ui/datefield.h"
#include "ui/daychip.h"
#include "ui/fieldlabel.h"
#include "ui/fieldparts.h"
#include "ui/flowlayout.h"
#include "ui/timefield.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace {

const QString always = QStringLiteral("always");
const QString once = QStringLiteral("once");
const QString daily = QStringLiteral("daily");
const QString weekly = QStringLiteral("weekly");
const QString startOfDay = QStringLiteral("00:00");
// The stored form of an end time at the close of the day. The end field receives it through
// shownEndTime, and its edits come back through storedEndTime.
const QString endOfDayStored = QStringLiteral("24:00");

constexpr int sectionGap = 12;

QList<AppDropdownItem> modeItems()
{
    return {
        {always, QStringLiteral("Always Available"), true, FieldIcons::allInclusive},
        {once, QStringLiteral("Date Range (Once)"), true, Icons::calendar},
        {daily, QStringLiteral("Daily (Time Range)"), true, FieldIcons::schedule},
        {weekly, QStringLiteral("Weekly Schedule"), true, FieldIcons::dateRange},
    };
}

// The position in this list is the day number kept in daysOfWeek, so Sunday is 0 and Saturday 6.
// Reordering the labels would change the meaning of stored schedules.
const QStringList dayLabels{
    QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
    QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
};

} // namespace

AvailabilityEditor::AvailabilityEditor(const AvailabilitySchedule &schedule, const QString &label, const Clock *clock,
                                       QWidget *parent)
    : QWidget(parent)
    , m_schedule(schedule)
    , m_clock(clock)
    , m_modeLayout(new QVBoxLayout)
    , m_chooser(new AppDropdown(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!label.isEmpty())
        layout->addWidget(new FieldLabel(label, this));
    m_chooser->setItems(modeItems());
    m_chooser->setFieldHeight(AppDropdown::formHeight);
    // The chosen mode is not applied here; it is reported as a whole new schedule, like the other
    // edits.
    m_chooser->setOnChanged([this](const QVariant &type) {
        report(withMode(m_schedule, type.toString(), today()));
    });
    layout->addWidget(m_chooser);
    m_modeLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_modeLayout);
    // The weekdays wrap on narrow forms, so the height follows the width.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    rebuild();
}

void AvailabilityEditor::setSchedule(const AvailabilitySchedule &schedule)
{
    m_schedule = schedule;
    rebuild();
}

void AvailabilityEditor::setOnChanged(OnChanged onChanged)
{
    m_onChanged = std::move(onChanged);
}

// An unknown type is merely displayed as always: m_schedule keeps it, and schedule() still returns
// it.
QString AvailabilityEditor::shownMode() const
{
    const QString &type = m_schedule.type;
    return type == once || type == daily || type == weekly ? type : always;
}

// Starts from an empty schedule, so dates, weekdays and times of the former mode do not leak into
// the new one. Each mode gets usable defaults: once starts and ends today, weekly selects 1 to 5
// (Monday to Friday), and all but always cover 00:00 to 24:00.
AvailabilitySchedule AvailabilityEditor::withMode(const AvailabilitySchedule &schedule, const QString &type,
                                                  const QDate &today)
{
    AvailabilitySchedule fresh;
    fresh.type = type;
    fresh.isAvailable = schedule.isAvailable;
    if (type == once) {
        const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
        fresh.startDate = day;
        fresh.endDate = day;
    }
    if (type == weekly)
        fresh.daysOfWeek = {1, 2, 3, 4, 5};
    if (type != always) {
        fresh.startTime = startOfDay;
        fresh.endTime = endOfDayStored;
    }
    return fresh;
}

// The set does the sorting and also drops duplicates. erase returns 0 when the day was absent,
// which is the case for inserting it: toggling 3 turns {1, 3, 5} into {1, 5}, and toggling 2 turns
// it into {1, 2, 3, 5}.
QList<qint64> AvailabilityEditor::toggledDay(const QList<qint64> &days, qint64 day)
{
    std::set<qint64> set(days.begin(), days.end());
    if (!set.erase(day))
        set.insert(day);
    return {set.begin(), set.end()};
}

void AvailabilityEditor::rebuild()
{
    const QString mode = shownMode();
    m_chooser->setValue(mode);

    // The old controls may be the ones whose callback led here: they go once it has returned.
    if (m_modeBox) {
        // Deferred deletion leaves the old box alive until control returns to the event loop, so
        // it is hidden now to keep it from showing beside the new one.
        m_modeBox->hide();
        m_modeBox->deleteLater();
    }
    m_modeBox = nullptr;
    // The accessors must return null rather than controls that await deletion, also when the new
    // mode creates none.
    m_startDate = m_endDate = nullptr;
    m_startTime = m_endTime = nullptr;
    m_dayChips.clear();
    if (mode == always)
        return;

    m_modeBox = new QWidget(this);
    auto *box = new QVBoxLayout(m_modeBox);
    box->setContentsMargins(0, sectionGap, 0, 0);
    box->setSpacing(sectionGap);

    if (mode == once) {
        // The fields are created without a parent; makePair gives them one by adding them to its
        // layout.
        m_startDate = new DateField(QStringLiteral("Start Date"), m_schedule.startDate.value_or(QString()), m_clock);
        m_startDate->setOnChanged([this](const QString &date) {
            // Copied when the edit happens, not when the field was built, so the edit starts from
            // the schedule last set.
            AvailabilitySchedule changed = m_schedule;
            changed.startDate = date;
            report(changed);
        });
        m_endDate = new DateField(QStringLiteral("End Date"), m_schedule.endDate.value_or(QString()), m_clock);
        m_endDate->setOnChanged([this](const QString &date) {
            AvailabilitySchedule changed = m_schedule;
            changed.endDate = date;
            report(changed);
        });
        box->addWidget(makePair(m_startDate, m_endDate));
    }

    if (mode == weekly) {
        auto *days = new QWidget(m_modeBox);
        auto *column = new QVBoxLayout(days);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addWidget(makeSmallFieldLabel(QStringLiteral("Days"), days));
        auto *row = new FlowLayout(nullptr, 6);
        for (qint64 day = 0; day < dayLabels.size(); ++day) {
            auto *chip = new DayChip(dayLabels[day], m_schedule.daysOfWeek.contains(day), days);
            // day is captured by value because the loop variable is gone by the time a chip is
            // clicked.
            connect(chip, &QAbstractButton::clicked, this, [this, day] {
                AvailabilitySchedule changed = m_schedule;
                changed.daysOfWeek = toggledDay(m_schedule.daysOfWeek, day);
                report(changed);
            });
            row->addWidget(chip);
            m_dayChips.append(chip);
        }
        column->addLayout(row);
        box->addWidget(days);
    }

    m_startTime = new TimeField(QStringLiteral("Start Time"), m_schedule.startTime.value_or(startOfDay));
    m_startTime->setOnChanged([this](const QString &time) {
        AvailabilitySchedule changed = m_schedule;
        changed.startTime = time;
        report(changed);
    });
    m_endTime = new TimeField(QStringLiteral("End Time"), AvailabilitySchedule::shownEndTime(m_schedule.endTime));
    m_endTime->setOnChanged([this](const QString &time) {
        AvailabilitySchedule changed = m_schedule;
        changed.endTime = AvailabilitySchedule::storedEndTime(time);
        report(changed);
    });
    box->addWidget(makePair(m_startTime, m_endTime));
    m_modeLayout->addWidget(m_modeBox);
}

// Puts two controls side by side with equal stretch. m_modeBox must already be the new box, since
// it becomes the parent of the pair.
QWidget *AvailabilityEditor::makePair(QWidget *first, QWidget *second)
{
    auto *pair = new QWidget(m_modeBox);
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sectionGap);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    return pair;
}

// Does nothing without a callback. The timer owns copies of the callback and the schedule, so
// neither a later setOnChanged nor the deletion of the editor during the call can pull them away.
// With this as context, a pending report is dropped if the editor is destroyed first.
void AvailabilityEditor::report(const AvailabilitySchedule &schedule)
{
    // Reported once the control's own event handling is over: the page may rebuild, and so
    // delete, this editor from the callback.
    if (const OnChanged onChanged = m_onChanged)
        QTimer::singleShot(0, this, [onChanged, schedule] { onChanged(schedule); });
}

QDate AvailabilityEditor::today() const
{
    return (m_clock ? m_clock->now() : QDateTime::currentDateTime()).date();
}
