#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class QueryCache;

// Keeps the cached reads of the last few groups (ranges, rooms) and lets older ones go, so
// browsing many periods does not hold every answer for the life of the app. Reads a page
// still watches stay in the cache whatever their age.
class RecentQueryKeys
{
public:
    RecentQueryKeys(QueryCache &cache, qsizetype groupCount);

    // key, a read of group, was just used; the groups beyond the newest groupCount are
    // forgotten.
    void use(const QString &group, const QString &key);
    const QList<QString> &groups() const { return m_order; }

private:
    QueryCache &m_cache;
    qsizetype m_groupCount;
    QList<QString> m_order; // newest first
    QHash<QString, QSet<QString>> m_keys;
};
