/*
 * Classifies, counts and filters the loaded room QRs. One active test feeds both the counters and
 * the filter, so they agree on which QRs are archived, and the counters in turn supply the numbers
 * of the delete-all message.
 */
#include "core/rooms/roomqrlibrary.h"

#include "core/format.h"
#include "core/rooms/roomqrs.h"

#include <QSet>

bool isActiveRoomQr(const RoomQr &room)
{
    return room.status == u"active";
}

RoomQrStats roomQrStats(const QList<RoomQr> &rooms)
{
    RoomQrStats stats;
    QSet<QString> batches;
    for (const RoomQr &room : rooms) {
        ++stats.total;
        if (isActiveRoomQr(room))
            ++stats.active;
        // The set collapses repeated ids: three rooms of one batch add one.
        if (room.batchId)
            batches.insert(*room.batchId);
    }
    stats.batches = batches.size();
    return stats;
}

bool RoomQrLibraryFilter::passes(const RoomQr &room) const
{
    // This comes before the search, so a matching archived QR stays hidden too.
    if (!showArchived && !isActiveRoomQr(room))
        return false;
    const QString query = search.trimmed().toLower();
    if (query.isEmpty())
        return true;
    // The slug is tested first because reading an empty optional is undefined.
    return room.label.toLower().contains(query) || roomKey(room).toLower().contains(query)
           || room.accessCode.toLower().contains(query)
           || (qrSlug && guestRoomLink(room, *qrSlug).toLower().contains(query));
}

QList<RoomQr> shownRoomQrs(const QList<RoomQr> &rooms, const RoomQrLibraryFilter &filter)
{
    QList<RoomQr> shown;
    for (const RoomQr &room : rooms) {
        if (filter.passes(room))
            shown.append(room);
    }
    return shown;
}

QString deleteAllRoomQrsMessage(const RoomQrStats &stats)
{
    // The arg calls bind to the second literal only. With 5 in total and 3 active, they fill in 3
    // and 2.
    return QStringLiteral("This permanently deletes all ") + countLabel(stats.total, QStringLiteral("QR code"))
           + QStringLiteral(" in your library — %1 active and %2 archived — including every printed one still "
                            "stuck to a room door. Guests scanning them will see an invalid QR immediately. This "
                            "cannot be undone.")
                 .arg(stats.active)
                 .arg(stats.total - stats.active);
}
