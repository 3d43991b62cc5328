#pragma once

#include "core/models/roomqr.h"
#include "core/rooms/roomqrlibrary.h"

#include <QCoroTask>

class QWidget;
struct RoomQrPageServices;

// The library's changes, each run by its AppButton. A success discards the cached list so it
// is read again; a failure is shown as an error toast naming the action and leaves the list
// as it was. Confirmations open over context's window and are answered before any request.

// Asks first ("Delete <label>?"), then deletes the one room QR.
QCoro::Task<> deleteRoomQr(QWidget *context, RoomQrPageServices services, RoomQr room);
// Archives an active room QR, restores any other; no toast on success.
QCoro::Task<> toggleRoomQrArchive(RoomQrPageServices services, RoomQr room);
// Asks with the whole library's counts and the typed word "DELETE ALL", then deletes every
// room QR of the hotel.
QCoro::Task<> deleteAllRoomQrs(QWidget *context, RoomQrPageServices services, RoomQrStats library);
