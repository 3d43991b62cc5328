#pragma once

#include <QDebug>
#include <QString>

#include <array>
#include <cstddef>

// One row of a status set: the value, its text on the wire, its label on buttons and filters,
// and the name printed in diagnostics.
template<typename Status>
struct StatusRow
{
    Status value;
    const char *wire;
    const char *label;
    const char *name;
};

template<typename Status, std::size_t N>
const StatusRow<Status> &statusRow(const std::array<StatusRow<Status>, N> &rows, Status status)
{
    for (const StatusRow<Status> &row : rows) {
        if (row.value == status)
            return row;
    }
    return rows.front();
}

// The first row whose wire value equals the text exactly; the first row when none does.
template<typename Status, std::size_t N>
Status statusFromWire(const std::array<StatusRow<Status>, N> &rows, const QString &wire)
{
    for (const StatusRow<Status> &row : rows) {
        if (wire == QLatin1StringView(row.wire))
            return row.value;
    }
    return rows.front().value;
}

template<typename Status, std::size_t N>
QDebug debugStatus(QDebug debug, const std::array<StatusRow<Status>, N> &rows, const char *typeName, Status status)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << typeName << '.' << statusRow(rows, status).name;
    return debug;
}
