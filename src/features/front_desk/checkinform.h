#pragma once

#include "ui/sectioncard.h"

#include <QDateTime>
#include <QPointer>

#include <optional>

struct FrontDeskServices;
class AppButton;
class AppDropdown;
class DatePickerDialog;
class PickerField;
class QLabel;
class QLineEdit;
class TimePickerDialog;

// The front desk's first section: checks a guest into a room, which starts the room's guest
// link while the room is in the mode "auto". The form validates only on submit.
class CheckInForm : public SectionCard
{
    Q_OBJECT
public:
    explicit CheckInForm(FrontDeskServices &services, QWidget *parent = nullptr);

    // Tomorrow at 11:00:00 local time.
    static QDateTime defaultCheckOut(const QDateTime &now);

    // Does nothing while busy; otherwise validates, checks the room and the check-out, and
    // checks the guest in.
    void submit();
    // The date picker, then the time picker; a cancelled time keeps the hour and minute.
    void pickCheckOut();

    QDateTime checkOut() const { return m_checkOut; }
    std::optional<QString> selectedRoom() const { return m_selectedRoom; }
    bool isBusy() const { return m_busy; }

    QLineEdit *guestNameField() const { return m_guestName; }
    QLineEdit *registrationField() const { return m_registration; }
    QLabel *guestNameError() const { return m_guestNameError; }
    QLabel *registrationError() const { return m_registrationError; }
    AppDropdown *roomField() const { return m_room; }
    PickerField *checkOutField() const { return m_checkOutField; }
    AppButton *submitButton() const { return m_submit; }
    QLabel *noRoomsNote() const { return m_noRooms; }
    // The pickers while they are open, else null.
    DatePickerDialog *datePicker() const;
    TimePickerDialog *timePicker() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRooms();
    void clearAfterCheckIn();
    void setCheckOut(const QDateTime &checkOut);
    void setBusy(bool busy);
    bool validateTexts();

    FrontDeskServices &m_services;
    QLineEdit *m_guestName;
    QLineEdit *m_registration;
    QLabel *m_guestNameError;
    QLabel *m_registrationError;
    AppDropdown *m_room;
    PickerField *m_checkOutField;
    AppButton *m_submit;
    QLabel *m_noRooms;
    std::optional<QString> m_selectedRoom;
    QDateTime m_checkOut;
    bool m_busy = false;
    QPointer<DatePickerDialog> m_datePicker;
    QPointer<TimePickerDialog> m_timePicker;
};
