#pragma once

#include "core/models/roomqr.h"
#include "core/models/stays.h"
#include "core/query/query.h"
#include "core/repositories/roomsrepository.h"
#include "core/session/sessionproviders.h"

#include <QList>

#include <memory>

class QueryCache;

inline constexpr Provider<RoomsRepository> roomsRepositoryProvider{
    "roomsRepository",
    [](AppContext &context) { return std::make_shared<RoomsRepository>(context.read(apiClientProvider)); }};

using RoomQrsQuery = Query<QList<RoomQr>>;
using StaysQuery = Query<QList<Stay>>;

// The cached lists of rooms and stays, started on first use. A page that watches one keeps
// it current across invalidations.
std::shared_ptr<RoomQrsQuery> roomQrsProvider(AppContext &context);          // every room QR, in room order
std::shared_ptr<StaysQuery> staysProvider(AppContext &context);              // every stay, active and past
std::shared_ptr<StaysQuery> activeStaysProvider(AppContext &context);        // the active stays only

// After a change: the room QR list, or both stay lists, are read again.
void invalidateRoomQrs(QueryCache &cache);
void invalidateStays(QueryCache &cache);
