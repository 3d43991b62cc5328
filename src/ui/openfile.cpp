#include "ui/openfile.h"

#include "core/api/apiexception.h"
#include "core/callbackresult.h"
#include "ui/filepathdialog.h"

#include <QFile>
#include <QFileInfo>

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
    if (!path)
        co_return std::nullopt;
    QFile file(*path);
    const QString name = QFileInfo(*path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw ApiException(QStringLiteral("Could not read %1: %2").arg(name, file.errorString()));
    co_return PickedFile{name, file.readAll()};
}
