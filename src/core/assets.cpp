/*
 * Builds a path below the assets folder without checking that the file exists; an empty
 * environment variable counts as unset.
 */
#include "core/assets.h"

#include <QCoreApplication>
#include <QDir>

QString assetPath(const QString &relativePath)
{
    QString dataFolder = qEnvironmentVariable("QUORVANE_DATA_DIR");
    if (dataFolder.isEmpty())
        dataFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    return QDir(dataFolder).filePath(QStringLiteral("assets/") + relativePath);
}
