#pragma once

#include <QHash>
#include <QObject>

#include <chrono>
#include <coroutine>
#include <functional>

using TimerId = quint64;

// Every delay the console waits goes through this service so tests can drive time
// with a fake instead of sleeping.
class TimerService
{
public:
    virtual ~TimerService() = default;

    // Runs callback once after delay (a negative delay counts as 0). Never 0 as an id.
    virtual TimerId start(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    // Cancelling an id that has fired or is unknown does nothing.
    virtual void cancel(TimerId id) = 0;

    struct DelayAwaiter
    {
        TimerService &service;
        std::chrono::milliseconds delay;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) const
        {
            service.start(delay, [handle] { handle.resume(); });
        }
        void await_resume() const noexcept {}
    };

    // co_await timers.sleep(500ms) resumes the coroutine once the delay has passed.
    DelayAwaiter sleep(std::chrono::milliseconds delay) { return {*this, delay}; }
};

class QtTimerService final : public QObject, public TimerService
{
    Q_OBJECT
public:
    using QObject::QObject;

    TimerId start(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void cancel(TimerId id) override;

private:
    QHash<TimerId, QObject *> m_timers;
    TimerId m_nextId = 1;
};

// A restartable one-shot or repeating timer owned by whoever needs it; it cancels
// itself when restarted, stopped or destroyed, so at most one firing is pending.
class Timer
{
public:
    explicit Timer(TimerService &service);
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    void start(std::chrono::milliseconds delay, std::function<void()> callback);
    void startRepeating(std::chrono::milliseconds interval, std::function<void()> callback);
    void stop();
    bool isActive() const { return m_id != 0; }

private:
    void arm(std::chrono::milliseconds delay);

    TimerService &m_service;
    TimerId m_id = 0;
    std::function<void()> m_callback;
    std::chrono::milliseconds m_interval{0};
    bool m_repeating = false;
};
