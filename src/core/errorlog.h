#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One recorded error. No screen shows the log; it is there for diagnostics.
struct ErrorLogEntry
{
    QString error;
    QString tag;
    QDateTime time;
};

// The process-wide in-memory log of the most recent errors, oldest first.
const QList<ErrorLogEntry> &errorLog();

// Records one error (keeping only the last 50) and prints "[tag] error" to the debug output.
void logError(const QString &error, const QString &tag);
