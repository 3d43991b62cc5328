#include "ui/openfile.h"

#include "core/api/apiexception.h"
#include "core/callbackresult.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

QtOpenFileDialog::QtOpenFileDialog(QWidget *parent)
    : m_parent(parent)
{
}

void QtOpenFileDialog::open(const QString &title, const QString &nameFilter,
                            std::function<void(std::optional<QString> path)> onClosed)
{
    auto *dialog = new QFileDialog(m_parent ? m_parent : QApplication::activeWindow(), title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(nameFilter);
    // finished comes once whichever way the dialog closes; the chosen file is read then.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, onClosed = std::move(onClosed)](int result) {
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty())
            onClosed(files.first());
        else
            onClosed(std::nullopt);
    });
    dialog->open();
}

QCoro::Task<std::optional<PickedFile>> pickCsvFile(OpenFileDialog &dialog)
{
    CallbackResult<std::optional<QString>> chosen;
    dialog.open(QStringLiteral("Import CSV"), QStringLiteral("CSV files (*.csv)"), chosen.resolver());
    const std::optional<QString> path = co_await chosen;
    if (!path)
        co_return std::nullopt;
    QFile file(*path);
    const QString name = QFileInfo(*path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw ApiException(QStringLiteral("Could not read %1: %2").arg(name, file.errorString()));
    co_return PickedFile{name, file.readAll()};
}
