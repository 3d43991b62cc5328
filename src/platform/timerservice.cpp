/*
 * Runs callbacks after a delay on Qt's event loop, and builds on that a restartable timer that
 * remembers the id of its one pending firing. Repeating is a chain of one-shots, each armed as the
 * previous one fires.
 */
#include "platform/timerservice.h"

#include <QTimer>

TimerId QtTimerService::start(std::chrono::milliseconds delay, std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, id, timer, callback = std::move(callback)] {
        // Forgotten before the callback runs, so cancelling this id from inside the callback finds
        // nothing.
        m_timers.remove(id);
        // The timer is still emitting its signal and owns this running lambda, so its deletion has
        // to wait for the event loop.
        timer->deleteLater();
        callback();
    });
    m_timers.insert(id, timer);
    timer->start(std::max(delay, std::chrono::milliseconds(0)));
    return id;
}

void QtTimerService::cancel(TimerId id)
{
    if (QObject *timer = m_timers.take(id))
        timer->deleteLater();
}

Timer::Timer(TimerService &service)
    : m_service(service)
{
}

Timer::~Timer()
{
    stop();
}

void Timer::start(std::chrono::milliseconds delay, std::function<void()> callback)
{
    stop();
    m_repeating = false;
    m_callback = std::move(callback);
    arm(delay);
}

void Timer::startRepeating(std::chrono::milliseconds interval, std::function<void()> callback)
{
    stop();
    m_repeating = true;
    m_interval = interval;
    m_callback = std::move(callback);
    arm(interval);
}

void Timer::stop()
{
    if (m_id != 0)
        m_service.cancel(m_id);
    m_id = 0;
}

void Timer::arm(std::chrono::milliseconds delay)
{
    m_id = m_service.start(delay, [this] {
        // This firing's id is spent, so a one-shot timer already reads as inactive inside its
        // callback.
        m_id = 0;
        // Re-arm before the callback so that a callback which stops the timer wins.
        if (m_repeating)
            arm(m_interval);
        // A copy, since the callback may restart this timer with another callback.
        const auto callback = m_callback;
        callback();
    });
}
