#pragma once

#include "core/models/json.h"

#include <QList>

// One record per object, in order; extra arguments go to every reader.
template<typename Record, typename... Args>
QList<Record> readRecords(const JsonList &objects, const Args &...args)
{
    QList<Record> records;
    records.reserve(objects.size());
    for (const QJsonObject &object : objects)
        records.append(Record::fromJson(object, args...));
    return records;
}
