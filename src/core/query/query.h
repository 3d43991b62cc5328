#pragma once

#include "core/api/apiexception.h"
#include "core/attach.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

enum class QueryStatus { loading, data, error };

// One cached read of the backend, shared by every page that shows it. The type-free half:
// status, failure, change signal and the watchers that keep it fresh.
class QueryBase : public QObject
{
    Q_OBJECT

public:
    explicit QueryBase(QString key);

    const QString &key() const { return m_key; }
    QueryStatus status() const { return m_status; }
    // The failure of the last read while the status is error.
    const std::optional<ApiException> &error() const { return m_error; }

    // Calls onChange after every change for as long as context lives. A watched query is
    // read again at once when it is invalidated; one nobody watches is just dropped.
    QMetaObject::Connection watch(QObject *context, std::function<void()> onChange);
    bool isWatched() const { return m_watchers > 0; }

    // Reads again. The last value stays readable meanwhile; an answer of an earlier read that
    // arrives later is ignored.
    virtual void refetch() = 0;
    // Ignores every answer still on its way (the query has left the cache).
    void detach() { ++m_generation; }

Q_SIGNALS:
    void changed();

protected:
    quint64 beginRead();
    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    void setStatus(QueryStatus status, std::optional<ApiException> error = std::nullopt);

private:
    QString m_key;
    QueryStatus m_status = QueryStatus::loading;
    std::optional<ApiException> m_error;
    quint64 m_generation = 0;
    int m_watchers = 0;
};

template <typename T>
class Query final : public QueryBase
{
public:
    using Fetch = std::function<QCoro::Task<T>()>;

    Query(QString key, Fetch fetch)
        : QueryBase(std::move(key))
        , m_fetch(std::move(fetch))
    {
    }

    // The value of the last successful read, also while a new read runs or after it failed.
    const std::optional<T> &data() const { return m_data; }

    void refetch() override
    {
        const quint64 generation = beginRead();
        attach(
            this, read(m_fetch),
            [this, generation](T value) {
                if (!isCurrent(generation))
                    return;
                m_data = std::move(value);
                setStatus(QueryStatus::data);
            },
            [this, generation](const ApiException &error) {
                if (isCurrent(generation))
                    setStatus(QueryStatus::error, error);
            });
    }

private:
    // Inside a coroutine, so a fetch that throws before its first suspension fails the task.
    static QCoro::Task<T> read(Fetch fetch)
    {
        auto fetched = fetch();
        co_return co_await fetched;
    }

    Fetch m_fetch;
    std::optional<T> m_data;
};
