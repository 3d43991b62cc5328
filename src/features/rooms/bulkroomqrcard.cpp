/*
 * Creates a numbered range of room QRs in one request. Every change of the two number fields, of
 * the QR list or of the busy state runs refresh(), which derives the warning, the button text and
 * whether the button has an action. Pressing it runs createRoomQrBatch(), which parses the fields,
 * marks the card busy, sends the batch and invalidates the cached list on success. After the
 * request is sent the coroutine reaches the card only through a guarded pointer, since the card
 * may have been destroyed meanwhile.
 */
#include "features/rooms/bulkroomqrcard.h"

#include "core/api/apiexception.h"
#include "core/repositories/roomsrepository.h"
#include "core/rooms/roomqrcreation.h"
#include "features/rooms/borderedbox.h"
#include "features/rooms/qrsectionheading.h"
#include "ui/appbutton.h"
#include "ui/fieldlabel.h"
#include "ui/textlabel.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <chrono>

namespace {

// A field under its label.
QWidget *labelled(const QString &label, QLineEdit *field)
{
    auto *block = new QWidget;
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new FieldLabel(label));
    layout->addWidget(field);
    return block;
}

// The text is a real starting value, the hint shows only once the field is emptied. The keyboard
// hint merely suggests a digit keypad; it does not keep other characters out, so the numbers are
// parsed before use.
QLineEdit *field(const QString &text, const QString &hint, Qt::InputMethodHints keyboard = Qt::ImhNone)
{
    auto *edit = new QLineEdit(text);
    edit->setPlaceholderText(hint);
    edit->setInputMethodHints(keyboard);
    return edit;
}

// The light box that says what a batch makes.
QWidget *infoBox()
{
    auto *box = new BorderedBox(AppColor::pageBackground);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    layout->addWidget(plainTextLabel(QStringLiteral("What this creates"), appFont(14, 500), AppColor::text));
    for (const QString &line : {QStringLiteral("• Room QRs with sequential numbers, such as Room 1 to Room 10."),
                                QStringLiteral("• Each QR is saved into your library immediately."),
                                QStringLiteral("• You can search, archive, download, print or delete any QR later.")})
        layout->addWidget(plainTextLabel(line, appFont(14), AppColor::mutedText));
    return box;
}

} // namespace

BulkRoomQrCard::BulkRoomQrCard(RoomQrPageServices services, QWidget *parent)
    : SectionCard(parent)
    , m_services(std::move(services))
    , m_prefix(field(QStringLiteral("Room"), QStringLiteral("Room")))
    , m_start(field(QStringLiteral("1"), QStringLiteral("1"), Qt::ImhDigitsOnly))
    , m_count(field(QStringLiteral("10"), QStringLiteral("10"), Qt::ImhDigitsOnly))
    , m_warning(new QrWarningLine)
    , m_create(new AppButton(QStringLiteral("Create Bulk QR Batch"), AppButtonVariant::primary, AppButtonSize::h40))
{
    addWidget(new QrSectionHeading(QStringLiteral("Bulk Room QRs"),
                                   QStringLiteral("Generate a range of QR codes for rooms in one action.")));
    contentLayout()->addSpacing(20);
    addWidget(labelled(QStringLiteral("Label Prefix"), m_prefix));
    contentLayout()->addSpacing(16);
    auto *numbers = new QWidget;
    auto *numbersLayout = new QHBoxLayout(numbers);
    numbersLayout->setContentsMargins(0, 0, 0, 0);
    numbersLayout->setSpacing(16);
    numbersLayout->addWidget(labelled(QStringLiteral("Starting Number"), m_start), 1);
    numbersLayout->addWidget(labelled(QStringLiteral("QR Count"), m_count), 1);
    addWidget(numbers);
    addWidget(m_warning);
    contentLayout()->addSpacing(16);
    m_create->setFullWidth(true);
    addWidget(m_create);
    contentLayout()->addSpacing(16);
    addWidget(infoBox());

    // The prefix is left out: conflicts are worked out from the numbers alone.
    for (QLineEdit *edit : {m_start, m_count})
        connect(edit, &QLineEdit::textChanged, this, [this] { refresh(); });
    // Archiving or creating a QR elsewhere can clear or raise a conflict without any typing here.
    m_services.roomQrs->watch(this, [this] { refresh(); });
    refresh();
}

void BulkRoomQrCard::refresh()
{
    // Until the list has been read it counts as empty, so no conflict is reported yet.
    const QStringList conflicts = bulkConflicts(m_start->text(), m_count->text(),
                                                activeRoomKeys(m_services.roomQrs->data().value_or(QList<RoomQr>())));
    // The text is set only while there are conflicts; otherwise the hidden line keeps its last
    // one.
    m_warning->setVisible(!conflicts.isEmpty());
    if (!conflicts.isEmpty())
        m_warning->setText(bulkConflictText(conflicts));
    m_create->setText(m_creating ? QStringLiteral("Creating QR batch...") : QStringLiteral("Create Bulk QR Batch"));
    // Numbers that do not parse or too many of them leave it on: pressing says what is wrong.
    if (!m_creating && conflicts.isEmpty())
        m_create->setTaskAction([this] { return createRoomQrBatch(); });
    else
        m_create->clearAction();
}

void BulkRoomQrCard::setCreating(bool creating)
{
    // The flag is set before refresh(), which reads it to choose the text and to take the action
    // away, so a second press cannot send the batch twice.
    m_creating = creating;
    m_create->setLoading(creating);
    refresh();
}

QCoro::Task<> BulkRoomQrCard::createRoomQrBatch()
{
    // Parsed at the press, because refresh() leaves the button on for unusable numbers. Conflicts
    // are not tested again here; they are kept out by the missing action.
    const BulkRange range = BulkRange::parse(m_start->text(), m_count->text());
    if (range.status == BulkRange::Status::invalid) {
        showToast(QStringLiteral("Invalid bulk range"), QStringLiteral("Enter a valid starting number and quantity."), true);
        co_return;
    }
    // The 500 is only text here; the limit itself is applied by BulkRange::parse() and the two
    // have to agree.
    if (range.status == BulkRange::Status::tooMany) {
        showToast(QStringLiteral("Create at most 500 room QRs at a time."), {}, true);
        co_return;
    }
    const QString prefix = bulkLabelPrefix(m_prefix->text());
    // Both references are taken before the await, so that nothing after it has to go through this
    // card's members.
    RoomsRepository &rooms = m_services.rooms;
    QueryCache &cache = m_services.cache;
    // The page may be gone when the answer comes; the toasts are app-wide and still shown.
    QPointer<BulkRoomQrCard> self(this);
    setCreating(true);
    // Runs on every way out, the co_return of the failure branch included, so the card cannot stay
    // busy. A card destroyed meanwhile leaves self null and is skipped.
    const auto clearBusy = qScopeGuard([self] {
        if (self)
            self->setCreating(false);
    });
    qsizetype created = 0;
    try {
        // The whole range travels in one call under a batch id made from the current time. A
        // prefix of "Room" names the batch "Room range".
        auto call = rooms.createBatch(range.numbers(), bulkBatchId(std::chrono::system_clock::now()), prefix + QStringLiteral(" range"), prefix);
        const QList<RoomQr> made = co_await std::move(call);
        // Counts what the server returned rather than what was asked for, and the closing toast
        // reports this number.
        created = made.size();
    } catch (...) {
        // A failure leaves the cached list alone and the typed values in place for another try.
        showToast(QStringLiteral("Failed to create bulk QRs"), toApiException(std::current_exception()).message(), true);
        co_return;
    }
    // Comes before the toast and before the busy state is lifted, so the list is already marked
    // stale when the button becomes usable again.
    invalidateRoomQrs(cache);
    showToast(QStringLiteral("Bulk QR batch created!"), bulkCreatedDetail(created));
}
