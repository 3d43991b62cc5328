/*
 * Keeps the status, watcher count and read generation behind Query<T>.
 */
#include "core/query/query.h"

QueryBase::QueryBase(QString key)
    : m_key(std::move(key))
{
}

// The count falls when context is destroyed; disconnecting the returned connection alone leaves
// the query watched.
QMetaObject::Connection QueryBase::watch(QObject *context, std::function<void()> onChange)
{
    ++m_watchers;
    connect(context, &QObject::destroyed, this, [this] { --m_watchers; });
    return connect(this, &QueryBase::changed, context, std::move(onChange));
}

quint64 QueryBase::beginRead()
{
    if (m_status != QueryStatus::loading) {
        m_status = QueryStatus::loading;
        m_error.reset();
        Q_EMIT changed();
    }
    // After reads 1 and 2, isCurrent(1) is false.
    return ++m_generation;
}

void QueryBase::setStatus(QueryStatus status, std::optional<ApiException> error)
{
    m_status = status;
    m_error = std::move(error);
    Q_EMIT changed();
}
