/*
 * Asks for a path and then writes the bytes there in one step. saveBytesToFile() returns once the
 * dialog has been asked to open; the rest runs in the dialog's callback, which calls writeWhole()
 * and reports one of three outcomes. QtSaveFileDialog keeps the last chosen folder in a shared
 * string, so its next dialog can start there.
 */
#include "ui/savefile.h"

#include "ui/filepathdialog.h"
#include "ui/toast.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// Returns the error text, or none on success.
std::optional<QString> writeWhole(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes beside the target and renames over it on commit, so a reader never
    // sees half a file and a failure keeps the earlier content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // write() returns -1 or a smaller count on failure, and both count as an error.
    if (file.write(bytes) != bytes.size()) {
        // The text is copied before cancelWriting(), which puts an error of its own in its place.
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace

QtSaveFileDialog::QtSaveFileDialog(QWidget *parent)
    : m_parent(parent)
{
}

void QtSaveFileDialog::open(const QString &title, const QString &suggestedName,
                            std::function<void(std::optional<QString> path)> onClosed)
{
    // Shared with the dialog's answer, which may come after this object is gone.
    const std::shared_ptr<QString> lastFolder = m_lastFolder;
    openFilePathDialog(
        m_parent, FilePathPurpose::save, title, QStringLiteral("All files (*)"), suggestedName,
        [lastFolder, onClosed = std::move(onClosed)](std::optional<QString> path) {
            if (path)
                *lastFolder = QFileInfo(*path).absolutePath();
            onClosed(std::move(path));
        },
        saveStartFolder(*m_lastFolder));
}

void saveBytesToFile(SaveFileDialog &dialog, QByteArray bytes, QString fileName,
                     std::function<void(const SaveOutcome &)> onFinished)
{
    const auto finish = [onFinished](SaveOutcome outcome) {
        if (onFinished)
            onFinished(outcome);
    };
    dialog.open(QStringLiteral("Save ") + fileName, fileName,
                [bytes = std::move(bytes), fileName, finish](std::optional<QString> path) {
                    if (!path) {
                        finish({SaveOutcome::Status::cancelled, {}});
                        return;
                    }
                    if (const std::optional<QString> error = writeWhole(*path, bytes)) {
                        finish({SaveOutcome::Status::failed, *error});
                        return;
                    }
                    showToast(QStringLiteral("Saved ") + fileName);
                    finish({SaveOutcome::Status::saved, {}});
                });
}
