#pragma once

#include "core/rooms/roomqrfilter.h"
#include "ui/sectioncard.h"

#include <QHash>
#include <QList>

struct FrontDeskServices;
class AppButton;
class QLabel;
class QVBoxLayout;
class RoomQrControlCard;
class SearchBox;
class SegmentedChoice;

// The front desk's room QR section: which active rooms' QRs work now, with search, filters,
// the guest link of each room and its mode. Hidden while there is no active room to show.
class RoomQrControlList : public SectionCard
{
    Q_OBJECT
public:
    explicit RoomQrControlList(FrontDeskServices &services, QWidget *parent = nullptr);

    // Asks the backend for the room's new mode; the list is read again on success, a failure
    // is shown as a toast and the room keeps its mode.
    void setQrMode(const RoomQr &room, const QString &mode);

    const RoomQrFilter &filter() const { return m_filter; }
    void setFilter(const RoomQrFilter &filter);

    SearchBox *searchBox() const { return m_search; }
    SegmentedChoice *statusChoice() const { return m_statusChoice; }
    SegmentedChoice *modeChoice() const { return m_modeChoice; }
    AppButton *clearFiltersButton() const { return m_clearFilters; }
    QLabel *countLine() const { return m_count; }
    QWidget *noMatch() const { return m_noMatch; }
    QList<RoomQrControlCard *> cards() const { return m_cards; }

private:
    void rebuild();

    FrontDeskServices &m_services;
    RoomQrFilter m_filter;
    SearchBox *m_search;
    SegmentedChoice *m_statusChoice;
    SegmentedChoice *m_modeChoice;
    AppButton *m_clearFilters;
    QLabel *m_count;
    QWidget *m_noMatch;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QList<RoomQrControlCard *> m_cards; // shown, in order
    // Every built card by room id, shown or filtered out: a keystroke in the search only
    // shows and hides them, and a new read rebuilds only the rooms that changed.
    QHash<QString, RoomQrControlCard *> m_built;
};
