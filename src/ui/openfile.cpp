/*
 * Lets the user pick a CSV file and returns its name and contents without blocking the window. The
 * dialog's callback resolves an awaited result, and a pool thread then reads the file. A read
 * error travels back as text in ReadOutcome and becomes an exception only inside the coroutine.
 */
#include "ui/openfile.h"

#include "core/api/apiexception.h"
#include "core/callbackresult.h"
#include "ui/filepathdialog.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace {

struct ReadOutcome
{
    QByteArray bytes;
    std::optional<QString> error;
};

// On a worker thread: a large file or a slow disk must not hold up the window.
QFuture<ReadOutcome> readInBackground(QString path)
{
    // QPromise can be moved but not copied; sharing it keeps the lambda copyable and the promise
    // alive until the worker is done.
    auto promise = std::make_shared<QPromise<ReadOutcome>>();
    QFuture<ReadOutcome> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, path = std::move(path)] {
        QFile file(path);
        // Added before finish(), as a finished promise ignores further results. An empty file is a
        // success with no bytes.
        promise->addResult(file.open(QIODevice::ReadOnly) ? ReadOutcome{file.readAll(), std::nullopt}
                                                          : ReadOutcome{{}, file.errorString()});
        promise->finish();
    });
    return future;
}

} // namespace

QtOpenFileDialog::QtOpenFileDialog(QWidget *parent)
    : m_parent(parent)
{
}

void QtOpenFileDialog::open(const QString &title, const QString &nameFilter,
                            std::function<void(std::optional<QString> path)> onClosed)
{
    openFilePathDialog(m_parent, FilePathPurpose::open, title, nameFilter, QString(), std::move(onClosed));
}

QCoro::Task<std::optional<PickedFile>> pickCsvFile(OpenFileDialog &dialog)
{
    CallbackResult<std::optional<QString>> chosen;
    dialog.open(QStringLiteral("Import CSV"), QStringLiteral("CSV files (*.csv)"), chosen.resolver());
    const std::optional<QString> path = co_await chosen;
    // Cancelling ends here, before any file is touched.
    if (!path)
        co_return std::nullopt;
    const QString name = QFileInfo(*path).fileName();
    auto reading = readInBackground(*path);
    ReadOutcome read = co_await reading;
    if (read.error)
        throw ApiException(QStringLiteral("Could not read %1: %2").arg(name, *read.error));
    co_return PickedFile{name, std::move(read.bytes)};
}
