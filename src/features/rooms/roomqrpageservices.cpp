/*
 * Collects the page's services from the app context, narrows them to what the card actions need,
 * and starts a single card download from them.
 */
#include "features/rooms/roomqrpageservices.h"

#include "core/platformproviders.h"
#include "core/query/querycache.h"
#include "core/rooms/roomqrs.h"
#include "features/rooms/roomqrcardactions.h"
#include "ui/filedialogs.h"
#include "ui/platformwidgetproviders.h"

RoomQrPageServices roomQrPageServices(AppContext &context)
{
    // Values are matched to the struct's fields by position, so both orders must change together.
    // pool keeps its null default.
    return {context.read(roomsRepositoryProvider),
            context.read(queryCacheProvider),
            context.read(timerServiceProvider),
            context.read(printServiceProvider),
            context.read(urlLauncherProvider),
            context.read(saveFileDialogProvider),
            roomQrsProvider(context),
            hotelProvider(context)};
}

RoomQrCardServices cardServicesOf(const RoomQrPageServices &services, QWidget *page)
{
    // These are the addresses of the referenced services, so the result does not depend on this
    // struct staying alive.
    return {page, &services.saveDialog, &services.printService, &services.timers, services.pool};
}

QCoro::Task<> downloadCardOf(RoomQrPageServices services, QWidget *page, RoomQr room)
{
    const std::optional<HotelSettings> hotel = services.hotel->data();
    if (!hotel)
        co_return;
    // The link must be built before room is moved from in the next statement.
    const QString link = guestRoomLink(room, hotel->qrSlug);
    auto download = downloadRoomQrCard(cardServicesOf(services, page), {std::move(room), link}, *hotel);
    co_await std::move(download);
}
