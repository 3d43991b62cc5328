/*
 * Ties the room and stay lists to shared queries in the query cache. Each provider passes its key
 * and the repository call that fetches the list, and the invalidate functions use the same key
 * constants, so a changed key reaches both sides.
 */
#include "core/rooms/roomsproviders.h"

#include "core/query/querycache.h"

namespace {

const QString roomQrsKey = queryKey(QStringLiteral("/table"));
// Covers the active stays' key ("/pms/stays?status=active") as well.
const QString staysKey = queryKey(QStringLiteral("/pms/stays"));
const QString activeStaysKey = queryKey(QStringLiteral("/pms/stays"), {{QStringLiteral("status"), QStringLiteral("active")}});

} // namespace

std::shared_ptr<RoomQrsQuery> roomQrsProvider(AppContext &context)
{
    RoomsRepository &rooms = context.read(roomsRepositoryProvider);
    // The fetch holds a reference to the repository, which must therefore outlive the cached
    // query.
    return context.read(queryCacheProvider).query<QList<RoomQr>>(roomQrsKey, [&rooms] { return rooms.list(); });
}

std::shared_ptr<StaysQuery> staysProvider(AppContext &context)
{
    RoomsRepository &rooms = context.read(roomsRepositoryProvider);
    return context.read(queryCacheProvider).query<QList<Stay>>(staysKey, [&rooms] { return rooms.stays(); });
}

std::shared_ptr<StaysQuery> activeStaysProvider(AppContext &context)
{
    RoomsRepository &rooms = context.read(roomsRepositoryProvider);
    // The argument must agree with the status in the key, or the entry would hold the wrong list.
    return context.read(queryCacheProvider).query<QList<Stay>>(activeStaysKey, [&rooms] { return rooms.stays(true); });
}

void invalidateRoomQrs(QueryCache &cache)
{
    cache.invalidate(roomQrsKey);
}

void invalidateStays(QueryCache &cache)
{
    cache.invalidate(staysKey);
}
