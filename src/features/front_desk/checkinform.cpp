/*
 * Collects a guest's name, registration, room and checkout time and sends them as one check-in.
 * showRooms rebuilds the dropdown whenever the watched room codes or active stays change, and
 * m_selectedRoom and m_checkOut hold the choices that the two pickers display. submit checks the
 * input, marks the form busy and starts the write; success empties the form and invalidates the
 * stays, while failure shows the message and frees the button. The busy flag blocks another submit
 * until the answer arrives.
 */
#include "features/front_desk/checkinform.h"

#include "ui/theme.h"
#include "core/query/runwrite.h"
#include "core/rooms/roomqrs.h"
#include "features/front_desk/frontdeskservices.h"
#include "platform/clock.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/datepickerdialog.h"
#include "ui/fieldparts.h"
#include "core/format.h"
#include "ui/pickerfield.h"
#include "ui/responsivegrid.h"
#include "ui/sectiontitle.h"
#include "ui/timepickerdialog.h"
#include "ui/toast.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString checkInLabel = QStringLiteral("Check in & activate room QR");
const QString busyLabel = QStringLiteral("Checking in…");

// A labelled input of the form: the label (14 px, weight 500), 6 of space, the input and,
// when given, its validation line.
QWidget *checkInField(const QString &label, QWidget *input, QLabel *error = nullptr)
{
    auto *field = new QWidget;
    auto *layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *title = new QLabel(label);
    title->setFont(appFont(14, 500));
    layout->addWidget(title);
    layout->addWidget(input);
    if (error)
        layout->addWidget(error);
    // Fields side by side can differ in height, for instance when one shows its error. The stretch
    // keeps the label and input at the top.
    layout->addStretch(1);
    return field;
}

QLineEdit *textInput(const QString &hint)
{
    auto *input = new QLineEdit;
    input->setPlaceholderText(hint);
    input->setMinimumHeight(44);
    return input;
}

// Text of nothing but spaces counts as blank. When the input is good, an empty message and a false
// error state are passed on, so the result of an earlier attempt is replaced.
bool validateRequired(QLineEdit *input, QLabel *error)
{
    const bool blank = input->text().trimmed().isEmpty();
    showFieldError(error, blank ? QStringLiteral("Required") : QString());
    setFieldErrorState(input, blank);
    return !blank;
}

QString roomChoiceLabel(const RoomQr &room, bool occupied)
{
    // Without an identifier the label stands in for it: a room labelled 101 becomes "101 (#101)",
    // while Deluxe with identifier 204 becomes "Deluxe (#204)".
    const QString number = room.locationIdentifier.isEmpty() ? room.label : room.locationIdentifier;
    return room.label + QStringLiteral(" (#") + number + u')' + (occupied ? QStringLiteral(" — occupied") : QString());
}

} // namespace

// The services are kept by reference, so they have to outlive the form.
CheckInForm::CheckInForm(FrontDeskServices &services, QWidget *parent)
    : SectionCard(parent)
    , m_services(services)
    , m_guestName(textInput(QStringLiteral("e.g. Priya Sharma")))
    , m_registration(textInput(QStringLiteral("e.g. 9876543210")))
    , m_guestNameError(makeFieldErrorLabel())
    , m_registrationError(makeFieldErrorLabel())
    , m_room(new AppDropdown)
    , m_checkOutField(new PickerField(QString(), FrontDeskIcons::event))
    , m_submit(new AppButton(checkInLabel, AppButtonVariant::primary, AppButtonSize::h44))
    , m_noRooms(new QLabel(QStringLiteral("No rooms yet — create room QR codes first under Room QR Codes.")))
    , m_checkOut(defaultCheckOut(services.clock.now()))
{
    addWidget(new SectionTitle(FrontDeskIcons::personAdd, QStringLiteral("Check in a guest")));
    contentLayout()->addSpacing(16);

    m_registration->setInputMethodHints(Qt::ImhPreferNumbers);
    // Return moves on, as the keyboard's "next" action does.
    connect(m_guestName, &QLineEdit::returnPressed, m_registration, qOverload<>(&QWidget::setFocus));
    connect(m_registration, &QLineEdit::returnPressed, m_room, qOverload<>(&QWidget::setFocus));

    m_room->setFieldHeight(AppDropdown::formHeight);
    m_room->setPlaceholder(QStringLiteral("Select room…"));
    m_room->setOnChanged([this](const QVariant &value) {
        // The choice is kept outside the dropdown because showRooms replaces the items and then
        // restores the choice from here.
        m_selectedRoom = value.toString();
        m_room->setValue(value);
    });
    connect(m_checkOutField, &PickerField::tapped, this, &CheckInForm::pickCheckOut);

    auto *fields = new ResponsiveGrid(1, 4);
    // Columns follow the section's width: the grid's and the section's padding.
    fields->setColumnsForWidth([this](int gridWidth) {
        // The limits apply to the whole section, but the grid reports its own narrower width. With
        // 20 of padding on each side, a grid of 880 counts as 920 and gets 4 columns, where 880
        // alone would give 2.
        const int section = gridWidth + padding().left() + padding().right();
        return section >= 900 ? 4 : section >= 520 ? 2 : 1;
    });
    fields->addWidget(checkInField(QStringLiteral("Guest name"), m_guestName, m_guestNameError));
    fields->addWidget(checkInField(QStringLiteral("Registration / phone number"), m_registration, m_registrationError));
    fields->addWidget(checkInField(QStringLiteral("Room"), m_room));
    fields->addWidget(checkInField(QStringLiteral("Checkout"), m_checkOutField));
    addWidget(fields);

    contentLayout()->addSpacing(16);
    m_submit->setAction([this] { submit(); });
    // Lets eventFilter see the button's events before the button itself handles them.
    m_submit->installEventFilter(this);
    addWidget(m_submit, 0, Qt::AlignLeft);
    m_noRooms->setFont(appFont(14));
    m_noRooms->setStyleSheet(QStringLiteral("color: %1; margin-top: 12px;").arg(AppColor::mutedText.name()));
    m_noRooms->setWordWrap(true);
    addWidget(m_noRooms);

    // Both queries feed the same list: the room codes supply the items and the stays decide which
    // are occupied, so a change in either rebuilds it.
    services.roomQrs->watch(this, [this] { showRooms(); });
    services.activeStays->watch(this, [this] { showRooms(); });
    setCheckOut(m_checkOut);
    // The first fill uses whatever the two queries already hold.
    showRooms();
}

QDateTime CheckInForm::defaultCheckOut(const QDateTime &now)
{
    // Counts from the date alone, so a form opened on Monday at 23:30 or at 00:30 proposes Tuesday
    // at 11:00.
    return QDateTime(now.date().addDays(1), QTime(11, 0, 0));
}

void CheckInForm::showRooms()
{
    const std::optional<QList<RoomQr>> &rooms = m_services.roomQrs->data();
    // A failed read of the stays marks no room as occupied.
    const QSet<QString> held = m_services.activeStays->status() == QueryStatus::error || !m_services.activeStays->data()
                                   ? QSet<QString>()
                                   : heldAccessCodes(*m_services.activeStays->data());
    QList<AppDropdownItem> items;
    // Data can be missing while the first read is under way. An error is tested separately, so
    // rooms are not listed from a query whose last read failed.
    const bool roomsRead = rooms && m_services.roomQrs->status() != QueryStatus::error;
    if (roomsRead) {
        for (const RoomQr &room : *rooms) {
            if (room.status != u"active")
                continue;
            const bool occupied = isRoomOccupied(room, held);
            // An occupied room is still listed, with its label saying so and its last flag false.
            // The access code is the value that later goes to checkIn.
            items.append({room.accessCode, roomChoiceLabel(room, occupied), !occupied});
        }
    }
    m_room->setItems(items);
    // Restored after the items are replaced, so a refresh in the background does not lose the
    // user's choice. An empty QVariant stands for no choice.
    m_room->setValue(m_selectedRoom ? QVariant(*m_selectedRoom) : QVariant());
    // The hint needs a successful read: during loading or after an error an empty list does not
    // prove that there are no rooms. Rooms that exist but are not active still lead to the hint.
    m_noRooms->setVisible(roomsRead && items.isEmpty());
}

void CheckInForm::setCheckOut(const QDateTime &checkOut)
{
    m_checkOut = checkOut;
    m_checkOutField->setValue(formatDateTime(checkOut));
}

void CheckInForm::setBusy(bool busy)
{
    // This flag is what submit tests; the text and loading state of the button just show it.
    m_busy = busy;
    m_submit->setText(busy ? busyLabel : checkInLabel);
    m_submit->setLoading(busy);
}

bool CheckInForm::validateTexts()
{
    // Both run, so both show their message.
    const bool nameOk = validateRequired(m_guestName, m_guestNameError);
    const bool registrationOk = validateRequired(m_registration, m_registrationError);
    return nameOk && registrationOk;
}

void CheckInForm::submit()
{
    // While busy the texts are not validated either, so a repeated press does not change the error
    // marks during a write.
    if (m_busy || !validateTexts())
        return;
    if (!m_selectedRoom) {
        showErrorToast(QStringLiteral("Select a room"));
        return;
    }
    // Checked at submit and not just when picked, because the form can stay open until the chosen
    // time has passed. A checkout equal to the current time is refused too.
    if (m_checkOut <= m_services.clock.now()) {
        showErrorToast(QStringLiteral("Checkout must be in the future"));
        return;
    }
    // Set before the write starts, so that the setBusy(false) of an answer comes after it.
    setBusy(true);
    // Becomes null when the form is destroyed, which the callbacks test before they touch it. The
    // cache is captured by itself so that they can reach it without the form.
    QPointer<CheckInForm> form(this);
    QueryCache &cache = m_services.cache;
    // Tied to the cache: the guest is checked in, and the lists show it, even when the user has
    // left the front desk before the answer.
    runWrite(
        cache, m_services.rooms.checkIn(m_checkOut, m_guestName->text(), m_registration->text(), *m_selectedRoom),
        [form, &cache](const Stay &stay) {
            showToast(QStringLiteral("Checked in"),
                      stay.guestName + QStringLiteral(" · Room ") + stay.roomLabel
                          + QStringLiteral(" — room QR is now active."));
            if (form)
                form->clearAfterCheckIn();
            // Outside the test for the form, so the stays are refreshed even when the form is
            // gone.
            invalidateStays(cache);
        },
        [form](const ApiException &failure) {
            // The inputs are left as they were, so the user can try again without retyping.
            showErrorToast(failure.message());
            if (form)
                form->setBusy(false);
        });
}

// The checkout is not reset, so the next guest starts with the one just used; submit refuses it
// once it has passed.
void CheckInForm::clearAfterCheckIn()
{
    m_guestName->clear();
    m_registration->clear();
    m_selectedRoom.reset();
    // Resetting m_selectedRoom does not reach the dropdown, so its displayed value is cleared
    // separately.
    m_room->setValue(QVariant());
    setBusy(false);
}

bool CheckInForm::eventFilter(QObject *watched, QEvent *event)
{
    // The second press of a double-click (delivered as the double-click) is not a second submit:
    // after a quick check-in it would validate the emptied form and mark both fields "Required".
    if (watched == m_submit && event->type() == QEvent::MouseButtonDblClick)
        return true;
    return SectionCard::eventFilter(watched, event);
}

DatePickerDialog *CheckInForm::datePicker() const
{
    return m_datePicker;
}

TimePickerDialog *CheckInForm::timePicker() const
{
    return m_timePicker;
}

// Picks in two steps and stores after each. From Tuesday 11:00, choosing Friday stores Friday
// 11:00 and opens the time picker; choosing 14:30 then stores Friday 14:30, while closing the time
// picker leaves Friday 11:00.
void CheckInForm::pickCheckOut()
{
    const QDateTime now = m_services.clock.now();
    // Offers today up to 365 days ahead and opens on the current checkout date. Today is allowed,
    // so a time already past can be picked, and submit catches it.
    m_datePicker = new DatePickerDialog(now.date(), now.addDays(365).date(), m_checkOut.date(), this);
    connect(m_datePicker, &DatePickerDialog::datePicked, this, [this](const QDate &date) {
        // The previous hour and minute stay unless a time is picked.
        setCheckOut(QDateTime(date, QTime(m_checkOut.time().hour(), m_checkOut.time().minute())));
        m_timePicker = showDialTimePicker(this, QTime(m_checkOut.time().hour(), m_checkOut.time().minute()));
        connect(m_timePicker, &TimePickerDialog::timePicked, this, [this](const QTime &time) {
            // The date is read when the time is picked, so it is the one stored in the first step.
            // Building the time from hour and minute leaves the seconds at 0.
            setCheckOut(QDateTime(m_checkOut.date(), QTime(time.hour(), time.minute())));
        });
    });
    m_datePicker->open();
}
