/*
 * Keeps one in-memory list of errors: logError appends to it, drops entries from the front past
 * the cap and echoes the new one, while errorLog hands out that same list read-only.
 */
#include "core/errorlog.h"

#include "core/logcategories.h"

namespace {

constexpr qsizetype MaxEntries = 50;

QList<ErrorLogEntry> &entries()
{
    static QList<ErrorLogEntry> log;
    return log;
}

} // namespace

const QList<ErrorLogEntry> &errorLog()
{
    return entries();
}

void logError(const QString &error, const QString &tag)
{
    QList<ErrorLogEntry> &log = entries();
    log.append({error, tag, QDateTime::currentDateTime()});
    while (log.size() > MaxEntries)
        log.removeFirst();
    qCDebug(lcErrors).noquote() << QStringLiteral("[%1] %2").arg(tag, error);
}
