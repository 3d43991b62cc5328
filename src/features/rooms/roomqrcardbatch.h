#pragma once

#include "core/models/hotel.h"
#include "features/rooms/roomqrcard.h"

#include <QCoroTask>
#include <QImage>
#include <QList>

#include <optional>

class PrintService;
class QThreadPool;
class QWidget;
class SaveFileDialog;
class TimerService;

// What the QR card actions need around them.
struct RoomQrCardServices
{
    QWidget *page = nullptr; // dialogs open over its window
    SaveFileDialog *saveDialog = nullptr;
    PrintService *printService = nullptr;
    TimerService *timers = nullptr; // the logo download's time limit
    QThreadPool *pool = nullptr; // where cards are drawn; null: the global pool
};

// Cards ready to print: drawn as vectors on the page, so only their faces are prepared.
struct PrintableRoomQrCards
{
    QList<RoomQrCardFace> faces;
    QImage logo;
};

// Renders the cards of the room QRs, in their order, on every thread of the pool, while
// QrBatchProgressDialog ("<verb> <n> QR codes") shows the progress. The hotel's logo is
// loaded once for the batch. Cancel (also during the last card) gives none; a failure closes
// the dialog and is thrown. Only each card's PNG bytes are kept.
QCoro::Task<std::optional<QList<RoomQrCard>>> renderRoomQrCards(RoomQrCardServices services,
                                                                QList<LinkedRoomQr> roomQrs, HotelSettings hotel,
                                                                QString verb);

// The same batch for printing: prepares each card's face (its QR encoded) instead of a PNG.
QCoro::Task<std::optional<PrintableRoomQrCards>> prepareRoomQrCardsForPrint(RoomQrCardServices services,
                                                                             QList<LinkedRoomQr> roomQrs,
                                                                             HotelSettings hotel, QString verb);
