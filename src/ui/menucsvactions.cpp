/*
 * Runs the menu CSV transfers as coroutines around the file dialogs and the menu repository. An
 * import awaits the picked file, sends its bytes and, once the request has succeeded, discards the
 * outlet's menu data. An export goes through exportAndSave, which awaits the backend's bytes and
 * then the save. Failures travel as exceptions to the public flows, whose catch blocks turn them
 * into toasts. The outlet card flows also hold the caller's busy mark around the work.
 */
#include "ui/menucsvactions.h"

#include "core/api/apiexception.h"
#include "core/callbackresult.h"
#include "core/models/json.h"
#include "ui/filedialogs.h"
#include "ui/toast.h"

#include <QRegularExpression>

namespace {

QCoro::Task<SaveOutcome> saveBytes(AppContext &context, QByteArray bytes, QString fileName)
{
    CallbackResult<SaveOutcome> outcome;
    saveBytesToFile(context.read(saveFileDialogProvider), std::move(bytes), std::move(fileName), outcome.resolver());
    co_return co_await outcome;
}

// A failed write is a failure of the export like a failed request.
QCoro::Task<SaveOutcome> exportAndSave(AppContext &context, OutletKey outlet, QString fileName)
{
    auto exporting = context.read(menuRepositoryProvider).exportMenu(std::move(outlet));
    QByteArray bytes = co_await exporting;
    auto saving = saveBytes(context, std::move(bytes), std::move(fileName));
    const SaveOutcome outcome = co_await saving;
    // A cancelled save is no error: it is returned like a successful one, and the caller decides
    // whether to say anything.
    if (outcome.status == SaveOutcome::Status::failed)
        throw ApiException(outcome.error);
    co_return outcome;
}

// A flow can resume long after the click, when the caller may be destroyed. The QPointer is null
// by then, and set is not called.
void clearBusy(const OutletBusyMark &busy)
{
    if (busy.caller)
        busy.set(std::nullopt);
}

} // namespace

QCoro::Task<> importMenuCsv(AppContext &context, OutletKey outlet)
{
    try {
        auto picking = pickCsvFile(context.read(openFileDialogProvider));
        const std::optional<PickedFile> file = co_await picking;
        if (!file)
            co_return;
        auto importing = context.read(menuRepositoryProvider).importMenu(file->bytes, file->name, outlet);
        const QJsonObject answer = co_await importing;
        // Reached only when the import did not throw. It needs outlet again, so outlet is not
        // moved into the request above.
        discardOutletMenu(context, outlet);
        const QJsonValue message = answer.value(QLatin1String("message"));
        showToast(message.isNull() || message.isUndefined() ? QStringLiteral("Menu imported.") : jsonTextForm(message));
    } catch (...) {
        showErrorToast(toApiException(std::current_exception()).message());
    }
}

QCoro::Task<> exportMenuCsv(AppContext &context, OutletKey outlet)
{
    try {
        auto exporting = exportAndSave(context, std::move(outlet), QStringLiteral("menu.csv"));
        co_await exporting;
    } catch (...) {
        showErrorToast(toApiException(std::current_exception()).message());
    }
}

QCoro::Task<> exportOutletMenu(AppContext &context, OutletBusyMark busy, Outlet outlet)
{
    busy.set(outlet.id);
    try {
        auto exporting = exportAndSave(context, outlet.id, outletMenuFileName(outlet.name));
        const SaveOutcome outcome = co_await exporting;
        if (outcome.status == SaveOutcome::Status::saved)
            showToast(outlet.name + QStringLiteral(" menu exported"));
    } catch (...) {
        showErrorToast(QStringLiteral("Export failed"));
    }
    // Placed after the try block, so the mark is cleared after a success, a cancel and a failure
    // alike.
    clearBusy(busy);
}

QCoro::Task<> importOutletMenu(AppContext &context, OutletBusyMark busy, Outlet outlet)
{
    auto picking = pickCsvFile(context.read(openFileDialogProvider));
    const std::optional<PickedFile> file = co_await picking;
    if (!file)
        co_return;
    busy.set(outlet.id);
    try {
        auto importing = context.read(menuRepositoryProvider).importMenu(file->bytes, file->name, outlet.id);
        co_await importing;
        discardMenuOfOutlet(context, outlet);
        showToast(QStringLiteral("Menu imported into ") + outlet.name);
    } catch (...) {
        showToast(QStringLiteral("Import failed"), toApiException(std::current_exception()).message(), true);
    }
    clearBusy(busy);
}

QString outletMenuFileName(const QString &outletName)
{
    static const QRegularExpression others(QStringLiteral("[^a-zA-Z0-9]+"));
    // Works on a copy, as replace edits in place. "Café 21" becomes "Caf-21", since "é" and the
    // space form one run, and ends as "caf-21-menu.csv".
    return QString(outletName).replace(others, QStringLiteral("-")).toLower() + QStringLiteral("-menu.csv");
}
