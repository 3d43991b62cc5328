#pragma once

#include "core/query/query.h"

#include <QObject>

#include <functional>
#include <memory>

// The query a page shows, watched for as long as it is the one shown. A page whose key
// changes (another outlet chosen) sets the new query; the old one stops calling back and, no
// longer watched, is no longer read again on a discard.
template<typename T>
class WatchedQuery
{
public:
    // onChange runs after every change of the shown query, and once when a query is set.
    explicit WatchedQuery(std::function<void()> onChange)
        : m_onChange(std::move(onChange))
    {
    }
    WatchedQuery(const WatchedQuery &) = delete;
    WatchedQuery &operator=(const WatchedQuery &) = delete;

    void set(std::shared_ptr<Query<T>> query)
    {
        if (query == m_query)
            return;
        m_watch = std::make_unique<QObject>();
        m_query = std::move(query);
        if (m_query)
            m_query->watch(m_watch.get(), m_onChange);
        m_onChange();
    }

    const std::shared_ptr<Query<T>> &query() const { return m_query; }
    // The shown query's value, none before its first answer.
    const std::optional<T> &data() const { return m_query ? m_query->data() : s_none; }
    QueryStatus status() const { return m_query ? m_query->status() : QueryStatus::loading; }

private:
    static inline const std::optional<T> s_none;

    std::function<void()> m_onChange;
    std::shared_ptr<Query<T>> m_query;
    // The context of the current watch: replacing it ends the watch of the previous query.
    std::unique_ptr<QObject> m_watch;
};
