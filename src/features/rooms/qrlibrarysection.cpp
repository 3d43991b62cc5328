/*
 * Turns the loaded room QRs and the hotel into the filtered rows of the library, and offers the
 * actions on many cards at once. A change of either query runs rebuild, which pairs each room with
 * its link in m_loaded and then calls applyFilter; that passes the matching entries to the model,
 * which the view shows. The search and the archived switch change m_filter and run applyFilter
 * alone, so they work on m_loaded without asking the queries for a new list. Both steps also set
 * or clear the toolbar actions, whose callbacks read the current state at the press.
 */
#include "features/rooms/qrlibrarysection.h"

#include "core/rooms/roomqrs.h"
#include "features/rooms/borderedbox.h"
#include "features/rooms/guestlink.h"
#include "features/rooms/qrlibrarypreviewdialog.h"
#include "features/rooms/qrlibraryrow.h"
#include "features/rooms/qrsectionheading.h"
#include "features/rooms/roomqrcardactions.h"
#include "features/rooms/roomqrlibraryactions.h"
#include "ui/appbutton.h"
#include "ui/emptystate.h"
#include "ui/flowlayout.h"
#include "ui/iconbadge.h"
#include "ui/searchbox.h"
#include "ui/skeletonlines.h"
#include "ui/theme.h"
#include "ui/widgetrowview.h"

#include <QBoxLayout>

namespace {

// The bordered box of an empty library or of filters that match nothing.
QWidget *noMatchBox()
{
    auto *box = new BorderedBox(QColor());
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 32, 16, 32);
    layout->addWidget(centredText(QStringLiteral("No QR codes match your current filters."), appFont(14),
                                  AppColor::mutedText));
    return box;
}

AppButton *toolbarButton(const QString &label, AppButtonVariant variant = AppButtonVariant::secondaryGray)
{
    return new AppButton(label, variant, AppButtonSize::h40);
}

QString archivedLabel(bool showArchived)
{
    return showArchived ? QStringLiteral("Hide archived") : QStringLiteral("Show archived");
}

} // namespace

// Members are initialised in the order of their declaration, which matters here: m_errorLayout is
// built on m_errorBox, so the box has to stay declared before it.
QrLibrarySection::QrLibrarySection(RoomQrPageServices services, QWidget *page, QWidget *parent)
    : SectionCard(parent)
    , m_services(std::move(services))
    , m_page(page)
    , m_search(new SearchBox(QStringLiteral("Search room, code or link")))
    , m_archived(toolbarButton(archivedLabel(false)))
    , m_printAll(toolbarButton(QString()))
    , m_downloadAll(toolbarButton(QString()))
    , m_deleteAll(toolbarButton(QStringLiteral("Delete all"), AppButtonVariant::dangerOutline))
    , m_headingLayout(new QBoxLayout(QBoxLayout::TopToBottom))
    , m_skeleton(new SkeletonLines(2, 96))
    , m_errorBox(new QWidget)
    , m_errorLayout(new QVBoxLayout(m_errorBox))
    , m_empty(noMatchBox())
    , m_model(new QrLibraryModel(this))
    , m_view(new WidgetRowView({.create = [this] { return newRow(); },
                                .fill = [this](QWidget *widget, const QModelIndex &index) {
                                    // The cast holds because the create callback makes nothing but
                                    // QrLibraryRow widgets; the same goes for isBusy and rowOf.
                                    auto *row = static_cast<QrLibraryRow *>(widget);
                                    // Its running action keeps the room it started with.
                                    if (row->isBusy())
                                        return;
                                    const QrLibraryEntry &entry = m_model->entry(index.row());
                                    row->showRoom(entry.room, entry.link);
                                },
                                .isBusy = [](QWidget *row) { return static_cast<QrLibraryRow *>(row)->isBusy(); },
                                .heightKey = {}},
                               16))
{
    m_headingLayout->setContentsMargins(0, 0, 0, 0);
    m_headingLayout->setSpacing(12);
    m_headingLayout->addWidget(new QrSectionHeading(QStringLiteral("QR Library"),
                                                    QStringLiteral("Manage every room QR you've created.")),
                               1);
    m_toolbar = buildToolbar();
    // In the wide layout the toolbar gets two parts of the spare width to the heading's one.
    m_headingLayout->addWidget(m_toolbar, 2);
    contentLayout()->addLayout(m_headingLayout);
    contentLayout()->addSpacing(16);

    m_errorLayout->setContentsMargins(0, 0, 0, 0);
    m_view->setModel(m_model);
    addWidget(m_skeleton);
    addWidget(m_errorBox);
    addWidget(m_empty);
    addWidget(m_view);

    m_services.roomQrs->watch(this, [this] { rebuild(); });
    m_services.hotel->watch(this, [this] { rebuild(); });
    // Shows what the queries already hold. It comes last because rebuild touches the skeleton, the
    // error box, the view and the toolbar buttons.
    rebuild();
}

QWidget *QrLibrarySection::buildToolbar()
{
    auto *toolbar = new QWidget;
    auto *flow = new FlowLayout(toolbar, 8);
    m_search->setFixedWidth(288);
    m_search->setOnChanged([this](const QString &text) {
        m_filter.search = text;
        applyFilter();
    });
    flow->addWidget(m_search);
    // The new state is worked out at the press from the current filter, so the button also toggles
    // correctly after setShowArchived was called from elsewhere.
    m_archived->setAction([this] { setShowArchived(!m_filter.showArchived); });
    flow->addWidget(m_archived);

    flow->addWidget(m_printAll);
    flow->addWidget(m_downloadAll);
    flow->addWidget(m_deleteAll);
    return toolbar;
}

void QrLibrarySection::setSearch(const QString &search)
{
    m_search->setText(search);
    // The filter is set here directly, so the result does not depend on whether setText reports a
    // change.
    m_filter.search = search;
    applyFilter();
}

void QrLibrarySection::setShowArchived(bool showArchived)
{
    m_filter.showArchived = showArchived;
    m_archived->setText(archivedLabel(showArchived));
    applyFilter();
}

QList<RoomQr> QrLibrarySection::shownRooms() const
{
    QList<RoomQr> rooms;
    for (const QrLibraryEntry &entry : m_model->entries())
        rooms.append(entry.room);
    return rooms;
}

QList<LinkedRoomQr> QrLibrarySection::shownCards() const
{
    QList<LinkedRoomQr> cards;
    // A missing link becomes an empty string. The print and download actions that call this are
    // set only while the filter has a slug, and then rebuild has given each entry a link.
    for (const QrLibraryEntry &entry : m_model->entries())
        cards.append({entry.room, entry.link.value_or(QString())});
    return cards;
}

QrLibraryRow *QrLibrarySection::rowOf(const QString &id) const
{
    const int row = m_model->rowOf(id);
    // A negative index means the model does not hold the room, for instance because the filter
    // hides it.
    return row < 0 ? nullptr : static_cast<QrLibraryRow *>(m_view->liveRow(row));
}

QWidget *QrLibrarySection::newRow()
{
    return new QrLibraryRow({
        .preview = [this](const RoomQr &room) {
            // The preview builds its link from the hotel as it is at the press, not from the link
            // stored in the row. While the hotel is not loaded the press does nothing.
            if (const std::optional<HotelSettings> &now = m_services.hotel->data())
                showQrLibraryPreview(m_page, room.label, guestRoomLink(room, now->qrSlug), now->logo.value_or(QString()));
        },
        .copy = &copyGuestLink,
        .open = [launcher = &m_services.urlLauncher](const QString &link) { openGuestLink(*launcher, link); },
        .download = [this](const RoomQr &room) { return downloadCardOf(m_services, m_page, room); },
        .toggleArchive = [services = m_services](const RoomQr &room) { return toggleRoomQrArchive(services, room); },
        .remove = [this](const RoomQr &room) { return deleteRoomQr(m_page, m_services, room); },
    });
}

RoomQrCardServices QrLibrarySection::cardServices() const
{
    return cardServicesOf(m_services, m_page);
}

QList<RoomQr> QrLibrarySection::loadedList() const
{
    // A list that is not loaded yet looks the same as an empty one here. Code that must tell them
    // apart checks data() itself, as rebuild and applyFilter do.
    return m_services.roomQrs->data().value_or(QList<RoomQr>());
}

void QrLibrarySection::rebuild()
{
    const RoomQrsQuery &query = *m_services.roomQrs;
    const std::optional<HotelSettings> &hotel = m_services.hotel->data();
    // The slug is present exactly when the hotel is, and applyFilter uses it as the sign that
    // links exist.
    m_filter.qrSlug = hotel ? std::optional<QString>(hotel->qrSlug) : std::nullopt;

    const bool loaded = query.data().has_value();
    // The skeleton and the error box appear only while there is no list at all. If a later refresh
    // is loading or has failed, the list already on hand stays in view.
    m_skeleton->setVisible(!loaded && query.status() == QueryStatus::loading);
    m_errorBox->setVisible(!loaded && query.status() == QueryStatus::error);
    if (!loaded && query.status() == QueryStatus::error)
        showError(query.error() ? query.error()->message() : QString());

    m_loaded.clear();
    for (const RoomQr &room : loadedList())
        m_loaded.append({room, hotel ? std::optional<QString>(guestRoomLink(room, hotel->qrSlug)) : std::nullopt});

    // Counts the whole library, not the filtered rows: with 12 rooms of which the search matches
    // none, deleting all remains possible while printing and downloading are disabled.
    if (roomQrStats(loadedList()).total > 0) {
        // The counts of the whole library at the moment of the press.
        m_deleteAll->setTaskAction([this] { return deleteAllRoomQrs(m_page, m_services, roomQrStats(loadedList())); });
    } else {
        m_deleteAll->clearAction();
    }
    applyFilter();
}

void QrLibrarySection::applyFilter()
{
    QList<QrLibraryEntry> shown;
    // Keeps the order of m_loaded, so the rows follow the order of the loaded list.
    for (const QrLibraryEntry &entry : std::as_const(m_loaded)) {
        if (m_filter.passes(entry.room))
            shown.append(entry);
    }
    m_model->setEntries(std::move(shown));
    // Counted from the model, because shown has been moved from and its size no longer means
    // anything.
    const int count = m_model->rowCount();
    const bool loaded = m_services.roomQrs->data().has_value();
    m_view->setVisible(count > 0);
    // No rows before the list has loaded is not yet an empty result, so the box waits for the
    // data.
    m_empty->setVisible(count == 0 && loaded);
    // The numbers are those of the filtered rows: 3 matches out of 12 rooms give "Print all (3)".
    m_printAll->setText(QStringLiteral("Print all (%1)").arg(count));
    m_downloadAll->setText(QStringLiteral("Download all (%1)").arg(count));
    // The callbacks below dereference the hotel's data without a check. They rely on this
    // condition, since the slug is set only from a loaded hotel and each hotel change runs rebuild
    // again.
    if (count == 0 || !m_filter.qrSlug) {
        m_printAll->clearAction();
        m_downloadAll->clearAction();
        return;
    }
    // The rows shown and the hotel at the moment of the press.
    m_printAll->setTaskAction([this] { return printRoomQrCards(cardServices(), shownCards(), *m_services.hotel->data()); });
    m_downloadAll->setTaskAction(
        [this] { return downloadAllRoomQrCards(cardServices(), shownCards(), *m_services.hotel->data()); });
}

void QrLibrarySection::showError(const QString &message)
{
    // Rebuild can come here repeatedly while the query is in error, so the former message is
    // removed first or the messages would pile up. takeAt hands over the layout item but does not
    // delete its widget, hence the two deletes.
    while (QLayoutItem *item = m_errorLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The error's action invalidates the room QRs in the cache; the section then changes through
    // its watch on the query.
    m_errorLayout->addWidget(new ErrorState(message, [cache = &m_services.cache] { invalidateRoomQrs(*cache); }));
}

void QrLibrarySection::resizeEvent(QResizeEvent *event)
{
    SectionCard::resizeEvent(event);
    const bool sideBySide = contentsRect().width() >= sideBySideWidth;
    // The flag starts as false, which matches the stacked direction and the spacing of 12 set in
    // the constructor, so a first narrow resize has nothing to do.
    if (sideBySide == m_sideBySide)
        return;
    m_sideBySide = sideBySide;
    m_headingLayout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_headingLayout->setSpacing(sideBySide ? 16 : 12);
}
