#pragma once

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/timerservice.h"

#include <QList>

#include <map>

// A clock that moves only when told to.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 5), QTime(14, 7)));

    QDateTime now() const override { return m_now; }
    qint64 monotonicMs() const override { return m_monotonicMs; }

    void setNow(const QDateTime &now) { m_now = now; }
    void advance(std::chrono::milliseconds step);

private:
    QDateTime m_now;
    qint64 m_monotonicMs = 0;
};

// Timers fire only inside advance(), in deadline order (ties in the order they were
// started), each with the fake time set to its own deadline. A timer started by a
// callback fires in the same advance() when it falls due before its end.
class FakeTimerService final : public TimerService
{
public:
    explicit FakeTimerService(FakeClock *clock = nullptr);

    TimerId start(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void cancel(TimerId id) override;

    void advance(std::chrono::milliseconds step);
    // Fires what is due now without moving time (callbacks with a zero delay).
    void flush() { advance(std::chrono::milliseconds(0)); }

    qint64 elapsedMs() const { return m_nowMs; }
    int pendingCount() const { return int(m_pending.size()); }
    // Delay until the next pending timer, or -1 when none is pending.
    qint64 nextDueInMs() const;

private:
    struct Pending
    {
        TimerId id;
        std::function<void()> callback;
    };
    // Keyed by (deadline, start sequence) so iteration order is firing order.
    std::map<std::pair<qint64, TimerId>, Pending> m_pending;
    FakeClock *m_clock;
    qint64 m_nowMs = 0;
    TimerId m_nextId = 1;
};

// Hands out scripted values in order; once the script is used up it answers 0.
class ScriptedRandom final : public Random
{
public:
    explicit ScriptedRandom(QList<double> values = {});

    void push(double value) { m_values.append(value); }
    // Values are fractions of the bound: 0.5 gives bound / 2.
    int nextInt(int bound) override;
    double nextDouble() override;

private:
    double take();
    QList<double> m_values;
};
