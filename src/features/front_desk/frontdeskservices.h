#pragma once

#include "core/hotel/hotelqueries.h"
#include "core/rooms/roomsproviders.h"
#include "ui/icons.h"

#include <memory>

class AppContext;
class Clock;
class QueryCache;
class RoomsRepository;
class TimerService;

// What the front desk's sections work with: the rooms repository, the cached lists of rooms,
// stays and the hotel, and the clock.
struct FrontDeskServices
{
    RoomsRepository &rooms;
    QueryCache &cache;
    const Clock &clock;
    TimerService &timers;
    std::shared_ptr<RoomQrsQuery> roomQrs;
    std::shared_ptr<StaysQuery> stays;
    std::shared_ptr<StaysQuery> activeStays;
    std::shared_ptr<Query<HotelSettings>> hotel;
};

FrontDeskServices frontDeskServices(AppContext &context);

// Material icons of the front desk beyond the shared set.
namespace FrontDeskIcons {
inline constexpr AppIcon personAdd{0xe7fe};
inline constexpr AppIcon qrCode{0xef6b};
inline constexpr AppIcon bed{0xefdf};
inline constexpr AppIcon logout{0xe9ba};
inline constexpr AppIcon history{0xe889};
inline constexpr AppIcon event{0xe878};
inline constexpr AppIcon expandLess{0xe5ce};
} // namespace FrontDeskIcons
