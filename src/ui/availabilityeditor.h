#pragma once

#include "core/models/availability.h"

#include <QWidget>

#include <functional>

class AppDropdown;
class Clock;
class DateField;
class DayChip;
class TimeField;
class QVBoxLayout;

// Edits an availability schedule: a chooser of the mode ("always", "once", "daily",
// "weekly") and, by mode, the dates, the weekdays and the daily time window. It keeps no
// schedule of its own: each edit hands a changed copy to onChanged, and the page sets it
// back with setSchedule. The manual on/off switch (isAvailable) is carried over untouched.
class AvailabilityEditor : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const AvailabilitySchedule &schedule)>;

    // label is the heading over the editor; none when empty. clock gives "today" (null: the
    // system clock) and must outlive the editor.
    AvailabilityEditor(const AvailabilitySchedule &schedule, const QString &label = {}, const Clock *clock = nullptr,
                       QWidget *parent = nullptr);

    void setSchedule(const AvailabilitySchedule &schedule);
    AvailabilitySchedule schedule() const { return m_schedule; }
    void setOnChanged(OnChanged onChanged);

    // The mode shown: the schedule's type when it is one of the four, else "always".
    QString shownMode() const;

    AppDropdown *modeChooser() const { return m_chooser; }
    // The controls of the shown mode; null (or empty) when the mode has none.
    DateField *startDateField() const { return m_startDate; }
    DateField *endDateField() const { return m_endDate; }
    TimeField *startTimeField() const { return m_startTime; }
    TimeField *endTimeField() const { return m_endTime; }
    QList<DayChip *> dayChips() const { return m_dayChips; }

    // The schedule a choice of mode gives: the same one when type is the shown mode, else a
    // fresh one of that type keeping only isAvailable.
    static AvailabilitySchedule withMode(const AvailabilitySchedule &schedule, const QString &type, const QDate &today);
    // daysOfWeek with day removed when present and added when absent, in ascending order.
    static QList<qint64> toggledDay(const QList<qint64> &days, qint64 day);

private:
    void rebuild();
    void report(const AvailabilitySchedule &schedule);
    QWidget *makePair(QWidget *first, QWidget *second);
    QDate today() const;

    AvailabilitySchedule m_schedule;
    const Clock *m_clock;
    OnChanged m_onChanged;
    QVBoxLayout *m_modeLayout;
    AppDropdown *m_chooser;
    QWidget *m_modeBox = nullptr;
    DateField *m_startDate = nullptr;
    DateField *m_endDate = nullptr;
    TimeField *m_startTime = nullptr;
    TimeField *m_endTime = nullptr;
    QList<DayChip *> m_dayChips;
};
