/*
 * Decides whether a room QR stays in the list: search, status and mode must all let it through.
 */
#include "core/rooms/roomqrfilter.h"

#include "core/rooms/roomqrs.h"

bool RoomQrFilter::isSet() const
{
    return !search.trimmed().isEmpty() || status != u"all" || mode != u"all";
}

bool RoomQrFilter::passes(const RoomQr &room, bool live) const
{
    const QString needle = search.trimmed().toLower();
    if (!needle.isEmpty() && !room.label.toLower().contains(needle) && !roomKey(room).toLower().contains(needle)
        && !room.accessCode.toLower().contains(needle))
        return false;
    // An unknown status hides nothing, while an unknown mode hides every room whose qrActive
    // differs from it.
    if (status == u"active" && !live)
        return false;
    if (status == u"inactive" && live)
        return false;
    return mode == u"all" || room.qrActive == mode;
}
