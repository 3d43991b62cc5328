/*
 * Runs the download of one card, the download of all cards as a zip and the printing as coroutines
 * that report to the user through toasts. Each takes its services, rooms and hotel by value, so
 * they outlive the suspensions even if the page's data changes meanwhile. The two batch actions
 * first await prepared cards and end quietly when they get none, then save or print. Exceptions
 * while saving or printing are caught and become an error toast.
 */
#include "features/rooms/roomqrcardactions.h"

#include "ui/theme.h"
#include "core/api/apiexception.h"
#include "core/callbackresult.h"
#include "features/rooms/hotellogo.h"
#include "features/rooms/printqrcardsdialog.h"
#include "features/rooms/roomqrprint.h"
#include "features/rooms/roomqrzip.h"
#include "platform/printing.h"
#include "core/format.h"
#include "ui/savefile.h"
#include "ui/toast.h"

#include <QPagedPaintDevice>

namespace {

QCoro::Task<SaveOutcome> saveBytes(SaveFileDialog &dialog, QByteArray bytes, QString fileName)
{
    // Turns the callback of saveBytesToFile into something to await. It lives in the coroutine's
    // frame, so it is still there when the callback delivers the outcome.
    CallbackResult<SaveOutcome> outcome;
    saveBytesToFile(dialog, std::move(bytes), std::move(fileName), outcome.resolver());
    co_return co_await outcome;
}

// The text of the failure being handled.
QString currentFailureText()
{
    // Rethrows the current exception to sort it by type, so it may be called only from within a
    // catch block; without a current exception, throw ends the program.
    try {
        throw;
    } catch (const ApiException &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

QCoro::Task<> downloadRoomQrCard(RoomQrCardServices services, LinkedRoomQr roomQr, HotelSettings hotel)
{
    showToast(QStringLiteral("QR Code downloading..."));
    bool failed = false;
    try {
        // The fonts have to be loaded before the card is rendered, as its texts are drawn with
        // them.
        loadAppFonts();
        auto logoLoad = loadHotelLogo(hotel.logo, *services.timers);
        const QImage logo = co_await std::move(logoLoad);
        QByteArray png = renderRoomQrCardPng(roomQr.link, hotel.name, roomQr.roomQr.label, logo);
        auto saving = saveBytes(*services.saveDialog, std::move(png), fileSlug(roomQr.roomQr.label) + QStringLiteral("-code.png"));
        const SaveOutcome outcome = co_await std::move(saving);
        // Only a failed save counts as a failure; any other outcome ends without an error toast.
        // Exceptions set the same flag, so both ways lead to one message.
        failed = outcome.status == SaveOutcome::Status::failed;
    } catch (...) {
        failed = true;
    }
    if (failed)
        showToast(QStringLiteral("Failed to download QR Code"), {}, true);
}

QCoro::Task<> downloadAllRoomQrCards(RoomQrCardServices services, QList<LinkedRoomQr> roomQrs, HotelSettings hotel)
{
    // The hotel is not moved, because its name is needed again for the file name.
    auto batch = renderRoomQrCards(services, std::move(roomQrs), hotel, QStringLiteral("Downloading"));
    const std::optional<QList<RoomQrCard>> cards = co_await std::move(batch);
    if (!cards)
        co_return;
    QString failure;
    try {
        // Zipping happens inside the try as well, so an exception from it is reported like one
        // from saving.
        auto saving = saveBytes(*services.saveDialog, zipRoomQrCards(*cards),
                                fileSlug(hotel.name) + QStringLiteral("-room-qr-codes.zip"));
        const SaveOutcome outcome = co_await std::move(saving);
        if (outcome.status == SaveOutcome::Status::failed)
            failure = outcome.error;
    } catch (...) {
        failure = currentFailureText();
    }
    if (!failure.isNull())
        showToast(QStringLiteral("Could not download the QR codes"), failure, true);
}

QCoro::Task<> printRoomQrCards(RoomQrCardServices services, QList<LinkedRoomQr> roomQrs, HotelSettings hotel)
{
    CallbackResult<std::optional<int>> choice;
    PrintQrCardsDialog::open(services.page, choice.resolver());
    // The number of cards per page is asked first, so closing the dialog without a choice ends the
    // action before any card is prepared.
    const std::optional<int> cardsPerPage = co_await choice;
    if (!cardsPerPage)
        co_return;
    auto batch = prepareRoomQrCardsForPrint(services, std::move(roomQrs), hotel, QStringLiteral("Printing"));
    const std::optional<PrintableRoomQrCards> cards = co_await std::move(batch);
    if (!cards)
        co_return;
    try {
        const QrCardGrid grid = QrCardGrid::forCardsPerPage(*cardsPerPage);
        // The painter holds its own copies of the faces, the logo and the grid, so it does not
        // depend on this coroutine's variables when the print service runs it.
        PagePainter paint = [faces = cards->faces, logo = cards->logo, grid](QPagedPaintDevice &device) {
            paintRoomQrCardPages(device, faces, logo, grid);
        };
        auto printing = services.printService->print(fileSlug(hotel.name) + QStringLiteral("-room-qr-codes"), std::move(paint));
        // Awaited inside the try, so an exception from the printing task also reaches the toast
        // below.
        co_await std::move(printing);
    } catch (...) {
        showToast(QStringLiteral("Could not print the QR codes"), currentFailureText(), true);
    }
}
