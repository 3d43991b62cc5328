/*
 * Finds a module's file beside the assets folder and looks up one entry in it.
 */
#include "platform/modules.h"

#include <QDir>
#include <QLibrary>

QString modulePath(const QString &assetsFolder, const QString &name)
{
    return QDir::cleanPath(QDir(assetsFolder).absoluteFilePath(QStringLiteral("../modules/%1.so").arg(name)));
}

QFunctionPointer resolveModuleEntry(const QString &path, const char *entry, QString *error)
{
    // The QLibrary going out of scope does not unload the module, so the returned pointer stays
    // valid.
    QLibrary library(path);
    if (!library.load()) {
        *error = library.errorString();
        return nullptr;
    }
    const QFunctionPointer function = library.resolve(entry);
    if (!function)
        *error = library.errorString();
    return function;
}
