#pragma once

#include "core/hotel/hotelqueries.h"
#include "core/rooms/roomsproviders.h"

#include <QCoroTask>

#include <memory>

class AppContext;
class PrintService;
class QThreadPool;
class QWidget;
class QueryCache;
class RoomsRepository;
class SaveFileDialog;
class TimerService;
class UrlLauncher;
struct RoomQrCardServices;

// What the room QR codes page works with: the rooms repository, the cached room QRs and
// hotel, and the platform services its cards and links need.
struct RoomQrPageServices
{
    RoomsRepository &rooms;
    QueryCache &cache;
    TimerService &timers;
    PrintService &printService;
    UrlLauncher &urlLauncher;
    SaveFileDialog &saveDialog;
    std::shared_ptr<RoomQrsQuery> roomQrs;
    std::shared_ptr<Query<HotelSettings>> hotel;
    QThreadPool *pool = nullptr;          // where cards are drawn; null: the global pool
};

RoomQrPageServices roomQrPageServices(AppContext &context);

// The card actions' services, with their dialogs over page.
RoomQrCardServices cardServicesOf(const RoomQrPageServices &services, QWidget *page);
// Saves the card of one room QR with the hotel as it is loaded now (nothing while it is not).
QCoro::Task<> downloadCardOf(RoomQrPageServices services, QWidget *page, RoomQr room);
