/*
 * Creates the QR of a single room and previews the one that the typed number already has. The
 * number field, the QR list and the hotel settings all feed refresh(), which recomputes the
 * duplicate check, the button, the hint and the preview together. The button runs createRoomQr(),
 * which marks the card busy, sends the number and invalidates the list on success; the refreshed
 * list then comes back through the watcher and fills the preview. Once suspended, the coroutine
 * touches the card only through a guarded pointer.
 */
#include "features/rooms/createroomqrcard.h"

#include "core/api/apiexception.h"
#include "core/repositories/roomsrepository.h"
#include "core/rooms/roomqrcreation.h"
#include "core/rooms/roomqrs.h"
#include "features/rooms/currentqrpreview.h"
#include "features/rooms/guestlink.h"
#include "features/rooms/qrsectionheading.h"
#include "ui/appbutton.h"
#include "ui/fieldlabel.h"
#include "ui/flowlayout.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>
#include <QBoxLayout>

namespace {

constexpr int fieldBlockWidth = 320;

} // namespace

// page is kept in the download callback and handed to downloadCardOf(), so it has to stay valid as
// long as the preview can ask for a download. That callback ignores the link it is given and works
// from the room.
CreateRoomQrCard::CreateRoomQrCard(RoomQrPageServices services, QWidget *page, QWidget *parent)
    : SectionCard(parent)
    , m_services(std::move(services))
    , m_number(new QLineEdit(QStringLiteral("1")))
    , m_warning(new QrWarningLine)
    , m_create(new AppButton(QStringLiteral("Create Room QR"), AppButtonVariant::primary, AppButtonSize::h40))
    , m_hint(new QLabel)
    , m_preview(new CurrentQrPreview({
          .download = [this, page](const RoomQr &room, const QString &) { return downloadCardOf(m_services, page, room); },
          .copy = &copyGuestLink,
          .open = [this](const QString &link) { openGuestLink(m_services.urlLauncher, link); },
      }))
{
    addWidget(new QrSectionHeading(QStringLiteral("Create Room QR"),
                                   QStringLiteral("Generate a QR code for a room and add it to your library.")));
    contentLayout()->addSpacing(20);

    auto *fieldBlock = new QWidget;
    fieldBlock->setMaximumWidth(fieldBlockWidth);
    auto *fieldLayout = new QVBoxLayout(fieldBlock);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout->setSpacing(0);
    fieldLayout->addWidget(new FieldLabel(QStringLiteral("Room Number")));
    m_number->setPlaceholderText(QStringLiteral("101"));
    fieldLayout->addWidget(m_number);
    fieldLayout->addWidget(m_warning);
    // Held in a line that gives it its limited width, so that the card measures its height at
    // the width it gets: a column asks a row's height at the column's full width.
    auto *fieldLine = new QWidget;
    auto *fieldLineLayout = new QHBoxLayout(fieldLine);
    fieldLineLayout->setContentsMargins(0, 0, 0, 0);
    fieldLineLayout->addWidget(fieldBlock, 1);
    fieldLineLayout->addStretch();
    addWidget(fieldLine);
    contentLayout()->addSpacing(16);

    auto *buttonLine = new QWidget;
    auto *buttonFlow = new FlowLayout(buttonLine, 12);
    buttonFlow->addWidget(m_create);
    m_hint->setTextFormat(Qt::PlainText);
    applyTextStyle(m_hint, TextStyle::bodySmall);
    buttonFlow->addWidget(m_hint);
    addWidget(buttonLine);
    contentLayout()->addSpacing(20);
    addWidget(m_preview);

    connect(m_number, &QLineEdit::textChanged, this, [this] { refresh(); });
    m_services.roomQrs->watch(this, [this] { refresh(); });
    // The link and the logo in the preview depend on the hotel settings, which may arrive after
    // the QR list.
    m_services.hotel->watch(this, [this] { refresh(); });
    refresh();
}

void CreateRoomQrCard::refresh()
{
    // An unread list counts as empty: no duplicate is reported and no QR is matched until it
    // arrives.
    const QList<RoomQr> rooms = m_services.roomQrs->data().value_or(QList<RoomQr>());
    const QString typed = m_number->text();
    // The normalised number is used for texts, preview and signal, while the duplicate check and
    // the match take the text as typed.
    const QString number = singleRoomNumber(typed);
    const bool duplicate = isDuplicateRoom(typed, activeRoomKeys(rooms));

    m_number->setProperty("error", duplicate);
    // A style sheet rule that depends on a dynamic property is not evaluated again when the
    // property changes; polishing anew makes the error look appear or vanish.
    m_number->style()->unpolish(m_number);
    m_number->style()->polish(m_number);
    m_warning->setText(QStringLiteral("Room ") + number
                       + QStringLiteral(" already has an active QR. Archive it first to reissue one."));
    // Warning and hint exclude each other: a duplicate shows the warning and takes the button's
    // action away, any other number shows the hint.
    m_warning->setVisible(duplicate);
    m_create->setText(m_creating ? QStringLiteral("Creating...") : QStringLiteral("Create Room QR"));
    // A running request removes the action as well, so one press sends one request.
    if (!m_creating && !duplicate)
        m_create->setTaskAction([this] { return createRoomQr(); });
    else
        m_create->clearAction();
    m_hint->setText(QStringLiteral("Creates a QR for Room ") + number + u'.');
    m_hint->setVisible(!duplicate);

    const std::optional<RoomQr> matched = matchedRoomQr(rooms, typed);
    const std::optional<HotelSettings> &hotel = m_services.hotel->data();
    // A link needs both a matched QR and the hotel's slug. With a match but no settings yet, the
    // preview gets the room without a link, and the hotel watcher completes it later.
    const std::optional<QString> link = matched && hotel ? std::optional<QString>(guestRoomLink(*matched, hotel->qrSlug))
                                                         : std::nullopt;
    m_preview->showRoom(number, matched, link, hotel ? hotel->logo : std::nullopt);
    // Emitted on every refresh, so receivers can get the same number again after a change of the
    // list, the settings or the busy state.
    Q_EMIT roomNumberChanged(number);
}

void CreateRoomQrCard::setCreating(bool creating)
{
    // Set before refresh(), which takes the button's text and action from it.
    m_creating = creating;
    m_create->setLoading(creating);
    refresh();
}

QCoro::Task<> CreateRoomQrCard::createRoomQr()
{
    // Read once before the await: typing on while the request runs does not change the room being
    // created.
    const QString number = singleRoomNumber(m_number->text());
    RoomsRepository &rooms = m_services.rooms;
    QueryCache &cache = m_services.cache;
    // The page may be gone when the answer comes; the toasts are app-wide and still shown.
    QPointer<CreateRoomQrCard> self(this);
    setCreating(true);
    // Lifts the busy state on success and failure alike, and does nothing if the card is gone.
    const auto clearBusy = qScopeGuard([self] {
        if (self)
            self->setCreating(false);
    });
    try {
        auto call = rooms.create(number);
        co_await std::move(call);
    } catch (...) {
        // Any exception type is turned into an ApiException for its message; the early return
        // keeps the list valid and skips the success toast.
        showToast(QStringLiteral("Failed to create room QR"), toApiException(std::current_exception()).message(), true);
        co_return;
    }
    // Uses the reference taken at the start, so the list is marked stale even when the card no
    // longer exists.
    invalidateRoomQrs(cache);
    showToast(QStringLiteral("Room QR created"));
}
