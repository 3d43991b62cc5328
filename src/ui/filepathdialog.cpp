/*
 * Asks for a file path through a dialog that does not block, and finds a folder for saving to
 * start in. openFilePathDialog returns at once; onClosed is called later, with the path or with
 * none on a dismissal. The dialog deletes itself on closing, so the caller keeps no pointer to it.
 */
#include "ui/filepathdialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

QString saveStartFolder(const QString &lastFolder)
{
    // A remembered folder may have been removed since, so it counts only while it exists.
    // Documents, Downloads and then the home folder follow.
    if (!lastFolder.isEmpty() && QDir(lastFolder).exists())
        return lastFolder;
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QDir(folder).exists())
            return folder;
    }
    return QDir::homePath();
}

void openFilePathDialog(QWidget *parent, FilePathPurpose purpose, const QString &title, const QString &nameFilter,
                        const QString &suggestedName, std::function<void(std::optional<QString> path)> onClosed,
                        const QString &startFolder)
{
    auto *dialog = new QFileDialog(parent ? parent : QApplication::activeWindow(), title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const bool opening = purpose == FilePathPurpose::open;
    dialog->setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // ExistingFile accepts only a file that is there, while AnyFile lets a new name be typed for
    // saving.
    dialog->setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setNameFilter(nameFilter);
    // The folder is set before the name, so that a bare file name is taken as lying in it.
    if (!startFolder.isEmpty())
        dialog->setDirectory(startFolder);
    if (!suggestedName.isEmpty())
        dialog->selectFile(suggestedName);
    // finished comes once whichever way the dialog closes; the chosen file is read then.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, onClosed = std::move(onClosed)](int result) {
        // onClosed is called on both paths without a check, so it must hold a function.
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty())
            onClosed(files.first());
        else
            onClosed(std::nullopt);
    });
    dialog->open();
}
