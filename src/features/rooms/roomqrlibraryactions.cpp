/*
 * Carries out the changes of the QR library as coroutines with one shape: confirm where the change
 * deletes something, call the repository, then either show the failure or discard the cached room
 * QRs. The early return in each catch block keeps the cache untouched on failure. The services
 * struct is copied into each coroutine but holds references, so what they refer to must outlive
 * the request.
 */
#include "features/rooms/roomqrlibraryactions.h"

#include "core/format.h"
#include "core/repositories/roomsrepository.h"
#include "features/rooms/roomqrpageservices.h"
#include "ui/confirmdialog.h"
#include "ui/toast.h"

namespace {

// The message of the failure being handled, as the backend's failures read.
QString failureMessage()
{
    // Must be called from inside a catch block: elsewhere std::current_exception() is null and
    // there is no failure to convert.
    return toApiException(std::current_exception()).message();
}

} // namespace

QCoro::Task<> deleteRoomQr(QWidget *context, RoomQrPageServices services, RoomQr room)
{
    auto asking = askToConfirm(context, {.title = QStringLiteral("Delete ") + room.label + u'?',
                                         .message = QStringLiteral("Its printed QR stops working immediately."),
                                         .confirmLabel = QStringLiteral("Delete"),
                                         .destructive = true});
    if (!co_await std::move(asking))
        co_return;
    try {
        auto call = services.rooms.remove(room.id);
        co_await std::move(call);
    } catch (...) {
        showToast(QStringLiteral("Failed to delete room QR"), failureMessage(), true);
        co_return;
    }
    invalidateRoomQrs(services.cache);
    showToast(QStringLiteral("QR removed from library"));
}

QCoro::Task<> toggleRoomQrArchive(RoomQrPageServices services, RoomQr room)
{
    // Any state other than active is sent as "active", so a room QR in some further state is
    // restored, not archived.
    const QString status = isActiveRoomQr(room) ? QStringLiteral("archived") : QStringLiteral("active");
    try {
        auto call = services.rooms.update(room.id, status, std::nullopt);
        co_await std::move(call);
    } catch (...) {
        showToast(QStringLiteral("Failed to update room QR"), failureMessage(), true);
        co_return;
    }
    invalidateRoomQrs(services.cache);
}

// library feeds the question's text alone; the number in the closing toast is the count the
// repository call returns.
QCoro::Task<> deleteAllRoomQrs(QWidget *context, RoomQrPageServices services, RoomQrStats library)
{
    auto asking = askToConfirm(context, {.title = QStringLiteral("Delete every room QR?"),
                                         .message = deleteAllRoomQrsMessage(library),
                                         .confirmLabel = QStringLiteral("Yes, delete all"),
                                         .destructive = true,
                                         .confirmWord = QStringLiteral("DELETE ALL")});
    if (!co_await std::move(asking))
        co_return;
    qint64 deleted = 0;
    try {
        auto call = services.rooms.deleteAll();
        deleted = co_await std::move(call);
    } catch (...) {
        showToast(QStringLiteral("Failed to delete room QRs"), failureMessage(), true);
        co_return;
    }
    invalidateRoomQrs(services.cache);
    showToast(QStringLiteral("All room QR codes deleted"), countLabel(deleted, QStringLiteral("QR code")) + QStringLiteral(" removed."));
}
