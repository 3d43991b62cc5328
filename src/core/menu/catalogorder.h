#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

// The largest order a new record is given: the largest whole number that a JSON number (a
// double on the backend) keeps exactly.
inline constexpr qint64 maxNewOrder = (qint64(1) << 53) - 1;

// One above largest, held at maxNewOrder: the backend may send any 64-bit order, and one
// above the largest of those would overflow.
constexpr qint64 orderAbove(qint64 largest)
{
    return largest >= maxNewOrder ? maxNewOrder : largest + 1;
}

// The position of a new add-on or tag: one above the largest order of the whole list, or 0
// when the list is empty or not read.
template<typename Record>
qint64 nextOrder(const std::optional<QList<Record>> &list)
{
    if (!list || list->isEmpty())
        return 0;
    const auto largest = std::max_element(list->cbegin(), list->cend(),
                                          [](const Record &a, const Record &b) { return a.order < b.order; });
    return orderAbove(largest->order);
}

struct OrderChange
{
    QString id;
    qint64 order = 0;

    bool operator==(const OrderChange &) const = default;
};

// After deletedId went: the orders that make the rest 0, 1, 2, … in list order, for the
// records whose order is not that already.
template<typename Record>
QList<OrderChange> renumberingAfterDelete(const QList<Record> &list, const QString &deletedId)
{
    QList<OrderChange> changes;
    qint64 position = 0;
    for (const Record &record : list) {
        if (record.id == deletedId)
            continue;
        if (record.order != position)
            changes.append({record.id, position});
        ++position;
    }
    return changes;
}
