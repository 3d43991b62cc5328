#pragma once

#include "platform/securestorage.h"

#include <QMap>
#include <QStringList>

#include <coroutine>
#include <deque>

// Secure storage in memory. Operations can be held so that a test finishes them in any
// order it likes, and can be made to fail.
class FakeSecureStorage final : public SecureStorage
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // While true, each operation waits until finishOldest() or finishNewest() lets it go.
    void setHolding(bool holding) { m_holding = holding; }
    // Operations that complete from now on fail with this error.
    void setFailing(bool failing) { m_failing = failing; }

    int waitingCount() const { return int(m_waiting.size()); }
    void finishOldest();
    void finishNewest();

    QMap<QString, QString> values;
    // "read <key>", "write <key>", "remove <key>" in the order they completed.
    QStringList completed;

private:
    auto gate()
    {
        struct Awaiter
        {
            FakeSecureStorage &storage;
            bool await_ready() const noexcept { return !storage.m_holding; }
            void await_suspend(std::coroutine_handle<> handle) { storage.m_waiting.push_back(handle); }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }
    void failIfAsked() const;

    bool m_holding = false;
    bool m_failing = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};
