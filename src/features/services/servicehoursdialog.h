#pragma once

#include "core/models/availability.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class AvailabilityEditor;
class Clock;

// The hours of a main service or of one service: an explanation, the schedule editor, and
// "Cancel" and "Save hours". A failed save keeps the edits on screen. The save action reports
// its own end (toast, list read again), so it ends the same when the dialog has closed.
class ServiceHoursDialog : public QWidget
{
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<>(AvailabilitySchedule schedule)>;
    using Close = std::function<void(std::optional<bool> saved)>;

    // clock gives the editor its "today" and must outlive the dialog.
    ServiceHoursDialog(const AvailabilitySchedule &initial, const QString &explanation, const Clock &clock,
                       Save saveAction, Close close, QWidget *parent = nullptr);

    AvailabilitySchedule schedule() const { return m_schedule; }
    AvailabilityEditor *editor() const { return m_editor; }
    AppButton *saveButton() const { return m_save; }
    AppButton *cancelButton() const { return m_cancel; }

    void save();

private:
    void setSaving(bool saving);

    AvailabilitySchedule m_schedule;
    Save m_saveAction;
    Close m_close;
    AvailabilityEditor *m_editor;
    AppButton *m_cancel;
    AppButton *m_save;
    bool m_saving = false;
};
