/*
 * Builds the room QR page from top to bottom: header with the ordering line, three count tiles,
 * the two creation cards, the library and the tips. The page keeps the services and passes them on
 * to the cards and the library. Two signals update it afterwards: a new room number in the
 * creation card rewrites the ordering line, and a change of the watched room QRs runs updateStats.
 * A refresh discards the cached list and sets no widget itself.
 */
#include "features/rooms/roomqrcodespage.h"

#include "core/rooms/roomqrlibrary.h"
#include "features/rooms/bulkroomqrcard.h"
#include "features/rooms/createroomqrcard.h"
#include "features/rooms/qrlibrarysection.h"
#include "features/rooms/roomsicons.h"
#include "ui/iconbadge.h"
#include "ui/icons.h"
#include "ui/sectioncard.h"
#include "ui/stattile.h"
#include "ui/stattilegrid.h"
#include "ui/textlabel.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// The two creation cards: side by side (11 to 9) when there is room, else stacked.
class CreationCards : public QWidget
{
public:
    // 11 and 9 are stretch factors along the layout's direction: at 1024 px wide, the cards share
    // 1000 px after the spacing, 550 and 450 if their size limits allow. Top alignment keeps the
    // shorter card at its own height.
    CreationCards(QWidget *single, QWidget *bulk)
        : m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(24);
        m_layout->addWidget(single, 11, Qt::AlignTop);
        m_layout->addWidget(bulk, 9, Qt::AlignTop);
    }

    static constexpr int sideBySideWidth = 860;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Decided again on each resize: 860 px gives a row, 859 a column. Until the first resize
        // event the cards are stacked.
        const bool sideBySide = width() >= sideBySideWidth;
        m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }

private:
    QBoxLayout *m_layout;
};

// Returns the card without a parent; the page hands it to addSection.
SectionCard *tipsCard()
{
    auto *card = new SectionCard;
    card->addWidget(plainTextLabel(QStringLiteral("Tips for using your QR codes"), appFont(18, 600), AppColor::text));
    card->contentLayout()->addSpacing(8);
    for (const QString &tip : {
             QStringLiteral("Use Bulk Room QRs to generate a code for every room in your property at once."),
             QStringLiteral("Archive old QR codes instead of deleting them when you want to keep history visible."),
             QStringLiteral("Each room's QR always points to your live menu and can be reprinted anytime."),
             QStringLiteral("Print all puts several QR cards on each A4 sheet, with cut lines, ready to laminate."),
         }) {
        auto *line = new QWidget;
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 4, 0, 4);
        layout->setSpacing(10);
        auto *icon = new QLabel;
        icon->setPixmap(iconPixmap(RoomsIcons::qrCode, 18, AppColor::brand, card->devicePixelRatioF()));
        layout->addWidget(icon, 0, Qt::AlignTop);
        layout->addWidget(plainTextLabel(tip, appFont(14), AppColor::mutedText), 1);
        card->addWidget(line);
    }
    return card;
}

} // namespace

// The parameter is moved into m_services first, so the body must read m_services and not services.
RoomQrCodesPage::RoomQrCodesPage(RoomQrPageServices services, QWidget *parent)
    : PageScaffold(PageWidth::roomCodes, parent)
    , m_services(std::move(services))
    , m_ordering(centredText(QString(), appFont(12), AppColor::mutedText))
    , m_total(new StatTile(QStringLiteral("ROOM QRS"), QStringLiteral("0"), RoomsIcons::qrCode))
    , m_active(new StatTile(QStringLiteral("ACTIVE"), QStringLiteral("0"), Icons::check))
    , m_batches(new StatTile(QStringLiteral("BULK BATCHES"), QStringLiteral("0"), Icons::inbox))
{
    m_create = new CreateRoomQrCard(m_services, this);
    m_bulk = new BulkRoomQrCard(m_services);
    m_library = new QrLibrarySection(m_services, this);

    auto *header = new QWidget;
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    QLabel *title = centredText(QStringLiteral("Room QR Codes"), textStyleFont(TextStyle::headlineSmall), AppColor::text);
    headerLayout->addWidget(title);
    headerLayout->addSpacing(8);
    headerLayout->addWidget(centredText(
        QStringLiteral("Create and manage the QR code for every room, one at a time or in bulk."), appFont(14),
        AppColor::mutedText));
    headerLayout->addSpacing(4);
    headerLayout->addWidget(m_ordering);
    addSection(header);

    auto *stats = new StatTileGrid(3, 2);
    stats->addTile(m_total);
    stats->addTile(m_active);
    stats->addTile(m_batches);
    addSection(stats);
    addSection(new CreationCards(m_create, m_bulk));
    addSection(m_library);
    addSection(tipsCard());

    // Room number 7 reads "Ordering QR for Room 7."
    const auto showNumber = [this](const QString &number) {
        m_ordering->setText(QStringLiteral("Ordering QR for Room ") + number + u'.');
    };
    connect(m_create, &CreateRoomQrCard::roomNumberChanged, this, showNumber);
    // The line is created empty and the signal reports changes, so the first text is set here.
    showNumber(QStringLiteral("1"));
    // The watch covers later changes; the direct call fills the tiles from a list that may already
    // be loaded.
    m_services.roomQrs->watch(this, [this] { updateStats(); });
    updateStats();
    setOnRefresh([this] { return refresh(); }, m_services.timers);
}

// Awaits nothing: the task is finished as soon as the cached list is discarded, and neither waits
// for the reload nor reports how it went.
QCoro::Task<> RoomQrCodesPage::refresh()
{
    invalidateRoomQrs(m_services.cache);
    co_return;
}

// While no list has been loaded, the counts are taken from an empty one.
void RoomQrCodesPage::updateStats()
{
    const RoomQrStats stats = roomQrStats(m_services.roomQrs->data().value_or(QList<RoomQr>()));
    m_total->setValue(QString::number(stats.total));
    m_active->setValue(QString::number(stats.active));
    m_batches->setValue(QString::number(stats.batches));
}
