#pragma once

#include <QHash>
#include <QString>

#include <list>
#include <optional>

// A table of values by text key that forgets the least recently used entries beyond a number
// of entries and, when maxCost is above 0, beyond a total cost.
template <typename Value>
class LruCache
{
public:
    explicit LruCache(int maxEntries, qint64 maxCost = 0)
        : m_maxEntries(maxEntries)
        , m_maxCost(maxCost)
    {
    }

    // The value, which becomes the most recently used; none when absent.
    std::optional<Value> get(const QString &key)
    {
        const auto found = m_index.constFind(key);
        if (found == m_index.constEnd())
            return std::nullopt;
        m_order.splice(m_order.begin(), m_order, *found);
        return m_order.front().value;
    }

    bool contains(const QString &key) const { return m_index.contains(key); }

    // Adds or replaces the value as the most recently used, then trims the table.
    void insert(const QString &key, Value value, qint64 cost = 0)
    {
        remove(key);
        m_order.push_front({key, std::move(value), cost});
        m_index.insert(key, m_order.begin());
        m_totalCost += cost;
        // The newest entry stays even when it alone is over the cost limit.
        while (int(m_order.size()) > 1
               && (int(m_order.size()) > m_maxEntries || (m_maxCost > 0 && m_totalCost > m_maxCost)))
            remove(m_order.back().key);
    }

    int size() const { return int(m_order.size()); }
    qint64 totalCost() const { return m_totalCost; }

private:
    struct Entry
    {
        QString key;
        Value value;
        qint64 cost;
    };

    void remove(const QString &key)
    {
        const auto found = m_index.constFind(key);
        if (found == m_index.constEnd())
            return;
        m_totalCost -= (*found)->cost;
        m_order.erase(*found);
        m_index.erase(found);
    }

    int m_maxEntries;
    qint64 m_maxCost;
    qint64 m_totalCost = 0;
    std::list<Entry> m_order; // most recently used first
    QHash<QString, typename std::list<Entry>::iterator> m_index;
};
