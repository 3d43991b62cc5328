#include "core/errorlog.h"

#include <QDebug>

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
    qDebug().noquote() << QStringLiteral("[%1] %2").arg(tag, error);
}
