#pragma once

#include "core/models/roomqr.h"

#include <QList>
#include <QString>

#include <optional>

// What the room QR library shows of the loaded list.

// Only the exact status "active" counts as active; anything else is shown as archived.
bool isActiveRoomQr(const RoomQr &room);

// The counters above the library over the whole list, whatever the filters show.
struct RoomQrStats
{
    qsizetype total = 0;
    qsizetype active = 0;
    qsizetype batches = 0; // distinct batch ids; QRs outside a batch are not counted

    bool operator==(const RoomQrStats &) const = default;
};
RoomQrStats roomQrStats(const QList<RoomQr> &rooms);

// The library's filters: archived QRs only when asked for, and a search (trimmed, any letter
// case) in the label, room key, access code and, once the hotel is loaded, the guest link.
struct RoomQrLibraryFilter
{
    QString search;
    bool showArchived = false;
    std::optional<QString> qrSlug; // none while the hotel is not loaded

    bool passes(const RoomQr &room) const;
};

// The rows the library shows, in the list's order.
QList<RoomQr> shownRoomQrs(const QList<RoomQr> &rooms, const RoomQrLibraryFilter &filter);

// The message of "Delete all", counting the whole library.
QString deleteAllRoomQrsMessage(const RoomQrStats &stats);
