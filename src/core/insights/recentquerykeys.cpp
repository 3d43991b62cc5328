/*
 * Tracks groups from newest to oldest with the keys read in each, and has the cache forget a
 * group's keys once too many newer groups exist.
 */
#include "core/insights/recentquerykeys.h"

#include "core/query/querycache.h"

RecentQueryKeys::RecentQueryKeys(QueryCache &cache, qsizetype groupCount)
    : m_cache(cache)
    , m_groupCount(groupCount)
{
}

void RecentQueryKeys::use(const QString &group, const QString &key)
{
    m_order.removeOne(group);
    m_order.prepend(group);
    m_keys[group].insert(key);
    // With a groupCount of 2, using A, B, A, C drops B, since reusing A moved it to the front.
    while (m_order.size() > m_groupCount) {
        const QString oldest = m_order.takeLast();
        for (const QString &stale : m_keys.take(oldest))
            m_cache.forget(stale);
    }
}
