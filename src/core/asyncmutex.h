#pragma once

// Qt's global header before the standard ones: moc, which reads every file that includes
// this one, cannot parse <coroutine> without the compiler settings it brings in.
#include <QtGlobal>

#include <coroutine>
#include <deque>
#include <utility>

// Lets coroutines on the event loop take turns: lock() resumes callers one at a time in
// the order they asked, each once the previous holder's guard is gone.
class AsyncMutex
{
public:
    class Guard
    {
    public:
        explicit Guard(AsyncMutex *mutex) : m_mutex(mutex) {}
        Guard(Guard &&other) noexcept : m_mutex(std::exchange(other.m_mutex, nullptr)) {}
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;
        Guard &operator=(Guard &&) = delete;
        ~Guard()
        {
            if (m_mutex)
                m_mutex->unlock();
        }

    private:
        AsyncMutex *m_mutex;
    };

    auto lock()
    {
        struct Awaiter
        {
            AsyncMutex &mutex;

            bool await_ready() const noexcept
            {
                if (mutex.m_locked)
                    return false;
                mutex.m_locked = true;
                return true;
            }
            void await_suspend(std::coroutine_handle<> handle) { mutex.m_waiters.push_back(handle); }
            Guard await_resume() const noexcept { return Guard(&mutex); }
        };
        return Awaiter{*this};
    }

    bool isLocked() const { return m_locked; }

private:
    void unlock()
    {
        if (m_waiters.empty()) {
            m_locked = false;
            return;
        }
        // The lock passes straight to the next waiter.
        const auto next = m_waiters.front();
        m_waiters.pop_front();
        next.resume();
    }

    bool m_locked = false;
    std::deque<std::coroutine_handle<>> m_waiters;
};
