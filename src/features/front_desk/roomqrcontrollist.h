#pragma once

#include "core/rooms/roomqrfilter.h"
#include "features/front_desk/roomqrcontrolcard.h"
#include "ui/sectioncard.h"

#include <QList>

struct FrontDeskServices;
class AppButton;
class QLabel;
class RoomQrControlModel;
class SearchBox;
class SegmentedChoice;
class WidgetRowView;

// The front desk's room QR section: which active rooms' QRs work now, with search, filters,
// the guest link of each room and its mode. Hidden while there is no active room to show.
// The cards are a list model painted by one view: only the card under the mouse or holding
// the focus is made of widgets, so a large hotel opens and searches without a card per room.
class RoomQrControlList : public SectionCard
{
    Q_OBJECT
public:
    explicit RoomQrControlList(FrontDeskServices &services, QWidget *parent = nullptr);

    // Asks the backend for the room's new mode; the list is read again on success, a failure
    // is shown as a toast and the room keeps its mode, whether the list is still shown or not.
    void setQrMode(const RoomQr &room, const QString &mode);

    const RoomQrFilter &filter() const { return m_filter; }
    void setFilter(const RoomQrFilter &filter);

    SearchBox *searchBox() const { return m_search; }
    SegmentedChoice *statusChoice() const { return m_statusChoice; }
    SegmentedChoice *modeChoice() const { return m_modeChoice; }
    AppButton *clearFiltersButton() const { return m_clearFilters; }
    QLabel *countLine() const { return m_count; }
    QWidget *noMatch() const { return m_noMatch; }
    // The rooms shown, in order.
    const QList<RoomQrControlCard::Room> &shownRooms() const;
    // The widgets of the shown room's card, made for it now when it has none (as the mouse
    // over it would); null when the room is not shown.
    RoomQrControlCard *cardOf(const QString &id) const;
    WidgetRowView *cardView() const { return m_view; }

private:
    void rebuild();
    void applyFilter();

    FrontDeskServices &m_services;
    RoomQrFilter m_filter;
    SearchBox *m_search;
    SegmentedChoice *m_statusChoice;
    SegmentedChoice *m_modeChoice;
    AppButton *m_clearFilters;
    QLabel *m_count;
    QWidget *m_noMatch;
    QList<RoomQrControlCard::Room> m_active; // every active room, in list order
    RoomQrControlModel *m_model;
    WidgetRowView *m_view;
};
