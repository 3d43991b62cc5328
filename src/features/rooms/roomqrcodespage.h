#pragma once

#include "features/rooms/roomqrpageservices.h"
#include "ui/pagescaffold.h"

#include <QCoroTask>

class BulkRoomQrCard;
class CreateRoomQrCard;
class QLabel;
class QrLibrarySection;
class StatTile;

// "Room QR Codes": how many room QRs exist, creating one room's QR or a numbered batch, and
// the QR library with its search, previews, links, cards, printing, archive and deletion.
class RoomQrCodesPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit RoomQrCodesPage(RoomQrPageServices services, QWidget *parent = nullptr);

    // Pull-to-refresh: reads the room QRs again and ends at once.
    QCoro::Task<> refresh();

    QLabel *orderingLine() const { return m_ordering; }
    StatTile *totalTile() const { return m_total; }
    StatTile *activeTile() const { return m_active; }
    StatTile *batchesTile() const { return m_batches; }
    CreateRoomQrCard *createCard() const { return m_create; }
    BulkRoomQrCard *bulkCard() const { return m_bulk; }
    QrLibrarySection *library() const { return m_library; }

private:
    void updateStats();

    RoomQrPageServices m_services;
    QLabel *m_ordering;
    StatTile *m_total;
    StatTile *m_active;
    StatTile *m_batches;
    CreateRoomQrCard *m_create;
    BulkRoomQrCard *m_bulk;
    QrLibrarySection *m_library;
};
