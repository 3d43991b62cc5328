/*
 * Groups a flat service list by category and works out the order of the resulting keys.
 * mainServiceKeysInOrder yields the key list, servicesByKey fills one group per key, and
 * reorderedKeys turns a drag into a new list of the kind accepted as a pending order.
 * keysWithServices then reduces such a list to the reported keys. The functions keep no data
 * between calls.
 */
#include "core/services/servicecatalog.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

QStringList mainServiceKeysInOrder(const QList<ServiceType> &services, const QStringList &localKeys,
                                   const std::optional<QStringList> &pendingOrder)
{
    QHash<QString, qint64> rank;
    for (const ServiceType &service : services) {
        // Orders 3, none and 5 in one category give it rank 0.
        const qint64 order = service.categoryOrder.value_or(0);
        const auto found = rank.find(service.category);
        if (found == rank.end())
            rank.insert(service.category, order);
        else
            *found = std::min(*found, order);
    }

    QStringList keys = rank.keys();
    // A QHash has no fixed order, so the tie-break by key is what makes the result repeatable.
    std::sort(keys.begin(), keys.end(), [&rank](const QString &a, const QString &b) {
        const qint64 rankA = rank.value(a);
        const qint64 rankB = rank.value(b);
        return rankA != rankB ? rankA < rankB : a < b;
    });
    for (const QString &local : localKeys) {
        // A page key that has since been reported keeps its ranked place and is not added twice.
        if (!keys.contains(local))
            keys.append(local);
    }

    if (!pendingOrder)
        return keys;
    for (const QString &key : std::as_const(keys)) {
        // One missing key drops the whole pending order, since using it would hide that main
        // service: a, b, c with b, a pending stays a, b, c.
        if (!pendingOrder->contains(key))
            return keys;
    }
    QStringList ordered;
    for (const QString &key : *pendingOrder) {
        // Keys that no longer exist are left out of the pending order.
        if (keys.contains(key))
            ordered.append(key);
    }
    return ordered;
}

QHash<QString, QList<ServiceType>> servicesByKey(const QList<ServiceType> &services, const QStringList &keys)
{
    QHash<QString, QList<ServiceType>> groups;
    for (const QString &key : keys)
        groups.insert(key, {});
    for (const ServiceType &service : services) {
        const auto group = groups.find(service.category);
        // A service whose category is not among the keys is left out.
        if (group != groups.end())
            group->append(service);
    }
    for (QList<ServiceType> &group : groups) {
        std::stable_sort(group.begin(), group.end(),
                         [](const ServiceType &a, const ServiceType &b) { return a.sortOrder < b.sortOrder; });
    }
    return groups;
}

std::optional<QStringList> reorderedKeys(const QStringList &keys, const QString &dragged, const QString &target)
{
    const qsizetype from = keys.indexOf(dragged);
    const qsizetype to = keys.indexOf(target);
    if (from < 0 || to < 0)
        return std::nullopt;
    QStringList moved = keys;
    // In a, b, c, dragging a onto c gives b, c, a, and dragging c onto a gives c, a, b. The key
    // lands after the target when moved down and before it when moved up.
    moved.move(from, to);
    return moved;
}

QStringList keysWithServices(const QStringList &order, const QList<ServiceType> &services)
{
    QSet<QString> reported;
    for (const ServiceType &service : services)
        reported.insert(service.category);
    QStringList sent;
    for (const QString &key : order) {
        if (reported.contains(key))
            sent.append(key);
    }
    return sent;
}

QString slugifyServiceKey(const QString &name)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edges(QStringLiteral("^-+|-+$"));
    // Lower-casing must come before the replacement, or capitals would turn into dashes. "Spa &
    // Wellness!" becomes "spa-wellness-" and then "spa-wellness"; a name without any such letter
    // or digit gives an empty key.
    QString key = name.trimmed().toLower();
    key.replace(others, QStringLiteral("-"));
    key.remove(edges);
    return key.left(40);
}
