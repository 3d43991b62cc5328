/*
 * Lists the active rooms with their QR state and lets the front desk search, filter and change
 * modes. Data flows in two steps: rebuild joins the room QRs, active stays and hotel settings into
 * m_active, then applyFilter passes the matching rooms to the model that feeds the view. A change
 * in one of the three sources runs both steps, while a change of filter runs only the second.
 * m_filter is the one source for the filter controls, which are set from it after each run. A mode
 * chosen on a card goes to the backend and comes back through the room QR query.
 */
#include "features/front_desk/roomqrcontrollist.h"

#include "ui/theme.h"
#include "core/attach.h"
#include "core/query/querycache.h"
#include "core/rooms/roomqrs.h"
#include "features/front_desk/frontdeskservices.h"
#include "features/front_desk/roomqrcontrolcard.h"
#include "features/front_desk/roomqrcontrolmodel.h"
#include "ui/appbutton.h"
#include "ui/filterbar.h"
#include "ui/flowlayout.h"
#include "core/format.h"
#include "ui/searchbox.h"
#include "ui/sectiontitle.h"
#include "ui/segmentedchoice.h"
#include "ui/toast.h"
#include "ui/widgetrowview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The choice's segments are built from this list, so a segment's index is also an index here. The
// values are what m_filter.status holds; "all" comes first because the control starts at index 0.
const QStringList statusFilters{QStringLiteral("all"), QStringLiteral("active"), QStringLiteral("inactive")};
const QStringList modeFilters{QStringLiteral("all"), QStringLiteral("auto"), QStringLiteral("on"), QStringLiteral("off")};

QStringList capitalised(const QStringList &values)
{
    QStringList labels;
    for (const QString &value : values)
        labels.append(value.left(1).toUpper() + value.mid(1));
    return labels;
}

// A small muted label and its choice, side by side.
QWidget *labelledChoice(const QString &label, SegmentedChoice *choice)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *title = new QLabel(label);
    title->setFont(appFont(12, 500));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    layout->addWidget(title);
    layout->addWidget(choice);
    return box;
}

QLabel *mutedText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(appFont(14));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    label->setWordWrap(true);
    return label;
}

} // namespace

RoomQrControlList::RoomQrControlList(FrontDeskServices &services, QWidget *parent)
    : SectionCard(parent)
    , m_services(services)
    , m_search(new SearchBox(QStringLiteral("Search by room name, number or code")))
    , m_statusChoice(new SegmentedChoice(capitalised(statusFilters), 0))
    , m_modeChoice(new SegmentedChoice(capitalised(modeFilters), 0))
    , m_count(new QLabel)
    , m_noMatch(new QWidget)
    , m_model(new RoomQrControlModel(this))
    , m_view(new WidgetRowView(
          {.create = [this] {
               // The card only reports the choice; the request is made by the list, so it does not
               // depend on the card staying alive.
               return new RoomQrControlCard([this](const RoomQr &room, const QString &mode) { setQrMode(room, mode); });
           },
           .fill = [this](QWidget *card, const QModelIndex &index) {
               // The row counts within the filtered rooms held by the model, not within m_active.
               static_cast<RoomQrControlCard *>(card)->showRoom(m_model->room(index.row()));
           },
           .isBusy = {},
           .heightKey = {}},
          8))
{
    addWidget(new SectionTitle(FrontDeskIcons::qrCode, QStringLiteral("Room QR control")));
    contentLayout()->addSpacing(4);
    // Fixed text only, so rich text is safe.
    QLabel *explanation = mutedText(QStringLiteral(
        "<b>Auto</b> follows check-in/out. Use <b>On</b> to force a room's QR active without a stay, or "
        "<b>Off</b> to disable it even while a guest is checked in."));
    explanation->setTextFormat(Qt::RichText);
    addWidget(explanation);

    contentLayout()->addSpacing(16);
    m_search->setOnChanged([this](const QString &text) {
        m_filter.search = text;
        applyFilter();
    });
    addWidget(m_search, 0, Qt::AlignLeft);

    contentLayout()->addSpacing(12);
    connect(m_statusChoice, &SegmentedChoice::chosen, this, [this](int index) {
        m_filter.status = statusFilters.at(index);
        applyFilter();
    });
    connect(m_modeChoice, &SegmentedChoice::chosen, this, [this](int index) {
        m_filter.mode = modeFilters.at(index);
        applyFilter();
    });
    // Must exist before the first rebuild, because applyFilter shows or hides this button.
    m_clearFilters = makeClearFiltersButton([this] { setFilter({}); });
    auto *controls = new QWidget;
    auto *controlsLayout = new FlowLayout(controls, 16);
    controlsLayout->setLineSpacing(8);
    controlsLayout->setLineAlignment(Qt::AlignHCenter);
    controlsLayout->addWidget(labelledChoice(QStringLiteral("QR"), m_statusChoice));
    controlsLayout->addWidget(labelledChoice(QStringLiteral("Mode"), m_modeChoice));
    controlsLayout->addWidget(m_clearFilters);
    addWidget(controls);

    contentLayout()->addSpacing(8);
    applyTextStyle(m_count, TextStyle::bodySmall);
    addWidget(m_count);

    contentLayout()->addSpacing(16);
    auto *noMatchLayout = new QVBoxLayout(m_noMatch);
    noMatchLayout->setContentsMargins(0, 0, 0, 0);
    noMatchLayout->setSpacing(8);
    QLabel *noMatchText = mutedText(QStringLiteral("No rooms match this search."));
    noMatchText->setAlignment(Qt::AlignHCenter);
    noMatchLayout->addWidget(noMatchText);
    auto *clear = new AppButton(QStringLiteral("Clear filters"), AppButtonVariant::tertiary, AppButtonSize::h40);
    clear->setAction([this] { setFilter({}); });
    noMatchLayout->addWidget(clear, 0, Qt::AlignHCenter);
    addWidget(m_noMatch);

    m_view->setModel(m_model);
    addWidget(m_view);

    services.roomQrs->watch(this, [this] { rebuild(); });
    services.activeStays->watch(this, [this] { rebuild(); });
    services.hotel->watch(this, [this] { rebuild(); });
    // Fills the list from whatever the three sources hold already, and comes last because it
    // touches the widgets set up above.
    rebuild();
}

void RoomQrControlList::setFilter(const RoomQrFilter &filter)
{
    // The whole filter is stored before the search box changes. Setting the text runs applyFilter
    // from inside the call, and that run must already see the new status and mode.
    m_filter = filter;
    if (m_search->text() != filter.search)
        m_search->setText(filter.search); // reports the text, which filters
    // Needed even when the search text is the same, as the status or mode may differ. After a text
    // change it is a second run over the same filter, with the same result.
    applyFilter();
}

const QList<RoomQrControlCard::Room> &RoomQrControlList::shownRooms() const
{
    return m_model->rooms();
}

RoomQrControlCard *RoomQrControlList::cardOf(const QString &id) const
{
    const int row = m_model->rowOf(id);
    // The cast holds because the view's create function makes nothing but RoomQrControlCard
    // widgets.
    return row < 0 ? nullptr : static_cast<RoomQrControlCard *>(m_view->liveRow(row));
}

void RoomQrControlList::setQrMode(const RoomQr &room, const QString &mode)
{
    // Tied to the cache, which lives as long as the session's data: the follow-up runs
    // whatever page is shown by then.
    QueryCache &cache = m_services.cache;
    // The handlers capture the cache or nothing at all, never this, so the answer may arrive after
    // the list is destroyed. On success the room QRs are invalidated rather than edited here, so
    // the new mode reaches the cards through the watch and rebuild.
    attach(
        &cache, m_services.rooms.update(room.id, std::nullopt, mode),
        [&cache](const RoomQr &) { invalidateRoomQrs(cache); },
        [](const ApiException &failure) { showErrorToast(failure.message()); });
}

void RoomQrControlList::rebuild()
{
    // A failed read of the stays counts every "auto" room as empty.
    const auto &stays = m_services.activeStays->data();
    const QSet<QString> held = stays && m_services.activeStays->status() != QueryStatus::error
                                   ? heldAccessCodes(*stays)
                                   : QSet<QString>();
    // May still be empty while the rooms are known; the rooms are then listed without a guest link
    // or logo until the hotel's watch runs rebuild again.
    const std::optional<HotelSettings> &hotel = m_services.hotel->data();

    m_active.clear();
    // With no data or a failed read, m_active stays empty and the whole section hides.
    if (const auto &rooms = m_services.roomQrs->data(); rooms && m_services.roomQrs->status() != QueryStatus::error) {
        for (const RoomQr &room : *rooms) {
            // This is the room's own status, not its QR mode: an active room whose mode is "off"
            // is still listed.
            if (room.status != u"active")
                continue;
            RoomQrControlCard::Room shown{room, isQrLive(room, held), isRoomOccupied(room, held), std::nullopt, std::nullopt};
            if (hotel) {
                shown.guestLink = guestRoomLink(room, hotel->qrSlug);
                shown.logo = hotel->logo;
            }
            m_active.append(std::move(shown));
        }
    }
    // Goes by all active rooms, not the filtered ones; otherwise a search without a match would
    // hide the search box along with the list.
    setVisible(!m_active.isEmpty());
    applyFilter();
}

void RoomQrControlList::applyFilter()
{
    QList<RoomQrControlCard::Room> shown;
    qsizetype live = 0;
    for (const RoomQrControlCard::Room &room : std::as_const(m_active)) {
        // Counted before the filter is applied, so it covers every active room.
        live += room.live ? 1 : 0;
        if (m_filter.passes(room.qr, room.live))
            shown.append(room);
    }
    m_model->setRooms(std::move(shown));

    const qsizetype total = m_active.size();
    const int count = m_model->rowCount();
    // With 3 of 40 rooms matching, the line reads "Showing 3 of 40 rooms". Without a filter it
    // gives the total and the live QRs: 1 ends in "1 QR active", 0 in "0 QRs active".
    if (m_filter.isSet()) {
        m_count->setText(QStringLiteral("Showing %1 of %2 rooms").arg(count).arg(total));
    } else {
        m_count->setText(countLabel(total, QStringLiteral("room")) + QStringLiteral(" · %1 QR").arg(live)
                         + (live == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" active"));
    }
    // Brings the controls in line when the filter was set by code or cleared, not by a click on
    // them.
    m_statusChoice->setSelectedIndex(int(statusFilters.indexOf(m_filter.status)));
    m_modeChoice->setSelectedIndex(int(modeFilters.indexOf(m_filter.mode)));
    m_clearFilters->setVisible(m_filter.isSet());
    // Exactly one of this notice and the view is shown. With no active rooms the notice is on too,
    // but rebuild has hidden the section around it.
    m_noMatch->setVisible(count == 0);
    m_view->setVisible(count > 0);
}
