#pragma once

#include "core/models/hotel.h"
#include "features/rooms/roomqrcardbatch.h"

#include <QCoroTask>
#include <QList>

// The QR card actions of the room QR pages, each run by an AppButton's task action. The
// room QRs are the ones the page shows, in its order, with their guest links.

// Saves one card as fileSlug(label) + "-code.png" after the toast "QR Code downloading...";
// any failure shows "Failed to download QR Code".
QCoro::Task<> downloadRoomQrCard(RoomQrCardServices services, LinkedRoomQr roomQr, HotelSettings hotel);

// Saves every card in one ZIP archive, fileSlug(hotel name) + "-room-qr-codes.zip". A
// failure after rendering shows "Could not download the QR codes" with its text; a failure
// while rendering is thrown for the button to show.
QCoro::Task<> downloadAllRoomQrCards(RoomQrCardServices services, QList<LinkedRoomQr> roomQrs, HotelSettings hotel);

// Asks how many cards go on a page, then hands the pages to the print service as the job
// fileSlug(hotel name) + "-room-qr-codes". A failure after rendering shows "Could not print
// the QR codes" with its text.
QCoro::Task<> printRoomQrCards(RoomQrCardServices services, QList<LinkedRoomQr> roomQrs, HotelSettings hotel);
