#pragma once

#include "core/models/json.h"
#include "core/models/recordlist.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QJsonArray>
#include <QtConcurrent/QtConcurrentRun>

// Lists this long are read on a worker thread.
inline constexpr qsizetype longListEntries = 500;

// The records of a list answer; extra arguments go to every reader. A long list is read on a
// worker thread: thousands of records would hold the window for a good part of a second,
// at every read of the list again.
template<typename Record, typename... Args>
QCoro::Task<QList<Record>> readRecordsApart(QJsonValue body, Args... args)
{
    const bool longList = body.isArray() && body.toArray().size() >= longListEntries;
    auto read = [body = std::move(body), args...] { return readRecords<Record>(asJsonMapList(body), args...); };
    if (!longList)
        co_return read();
    auto reading = QtConcurrent::run(std::move(read));
    co_return co_await reading;
}
