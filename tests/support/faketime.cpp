/*
 * Implements time and randomness that a test controls. Advancing the timer service also moves its
 * clock, if it has one, in steps from deadline to deadline, so callbacks read matching times.
 */
#include "support/faketime.h"

#include <cmath>

FakeClock::FakeClock(QDateTime start)
    : m_now(std::move(start))
{
}

void FakeClock::advance(std::chrono::milliseconds step)
{
    m_now = m_now.addMSecs(step.count());
    m_monotonicMs += step.count();
}

FakeTimerService::FakeTimerService(FakeClock *clock)
    : m_clock(clock)
{
}

TimerId FakeTimerService::start(std::chrono::milliseconds delay, std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    // A negative delay counts as zero and falls due at the next advance() or flush().
    const qint64 deadline = m_nowMs + std::max<qint64>(delay.count(), 0);
    m_pending.emplace(std::make_pair(deadline, id), Pending{id, std::move(callback)});
    return id;
}

void FakeTimerService::cancel(TimerId id)
{
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->second.id == id) {
            m_pending.erase(it);
            return;
        }
    }
}

void FakeTimerService::advance(std::chrono::milliseconds step)
{
    const qint64 target = m_nowMs + step.count();
    while (!m_pending.empty() && m_pending.begin()->first.first <= target) {
        // Taken out before it runs, so a callback may start or cancel timers, even its own,
        // without destroying itself.
        auto due = m_pending.extract(m_pending.begin());
        const qint64 deadline = due.key().first;
        // With timers due at 30 and 80, advance(100) moves the clock by 30, 50 and finally 20.
        if (m_clock)
            m_clock->advance(std::chrono::milliseconds(deadline - m_nowMs));
        m_nowMs = deadline;
        due.mapped().callback();
    }
    if (m_clock)
        m_clock->advance(std::chrono::milliseconds(target - m_nowMs));
    m_nowMs = target;
}

qint64 FakeTimerService::nextDueInMs() const
{
    return m_pending.empty() ? -1 : m_pending.begin()->first.first - m_nowMs;
}

ScriptedRandom::ScriptedRandom(QList<double> values)
    : m_values(std::move(values))
{
}

int ScriptedRandom::nextInt(int bound)
{
    if (bound <= 0)
        return 0;
    // With bound 10, 0.5 gives 5, while 1.0 would give 10 and is capped at 9.
    return std::min(bound - 1, int(std::floor(take() * bound)));
}

double ScriptedRandom::nextDouble()
{
    return take();
}

double ScriptedRandom::take()
{
    return m_values.isEmpty() ? 0.0 : m_values.takeFirst();
}
