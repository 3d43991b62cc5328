/*
 * Checks hand-driven timers: nothing fires until advance() moves the time, and callbacks then run
 * in deadline order, each seeing its own deadline as the current time. Further tests cover
 * cancelling, a Timer object that owns one pending callback, coroutine sleeps on the same service,
 * and a random source that replays given numbers.
 */
#include "support/faketime.h"

#include <QCoroTask>
#include <QTest>

using namespace std::chrono_literals;

class TestTimers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firesInDeadlineOrderWithTiesInStartOrder()
    {
        FakeTimerService timers;
        QStringList fired;
        timers.start(300ms, [&] { fired << "c"; });
        timers.start(100ms, [&] { fired << "a"; });
        timers.start(100ms, [&] { fired << "b"; });
        timers.advance(99ms);
        QVERIFY(fired.isEmpty());
        // 99 + 201 reaches 300 ms exactly, so a timer due at the very end of a step still fires.
        timers.advance(201ms);
        QCOMPARE(fired, QStringList({"a", "b", "c"}));
    }

    void timerStartedByCallbackFiresInSameAdvance()
    {
        FakeClock clock;
        FakeTimerService timers(&clock);
        const QDateTime start = clock.now();
        QList<qint64> firedAt;
        timers.start(100ms, [&] {
            firedAt << timers.elapsedMs();
            // Started while the time stands at 100 ms, not at the step's end of 250 ms, so it is
            // due at 200 ms and fires within the same step.
            timers.start(100ms, [&] { firedAt << clock.monotonicMs(); });
        });
        timers.advance(250ms);
        QCOMPARE(firedAt, QList<qint64>({100, 200}));
        QCOMPARE(clock.now(), start.addMSecs(250));
    }

    void cancelledTimerNeverFires()
    {
        FakeTimerService timers;
        bool fired = false;
        const TimerId id = timers.start(10ms, [&] { fired = true; });
        timers.cancel(id);
        // Cancelling an id that is no longer pending must do nothing.
        timers.cancel(id);
        timers.advance(1s);
        QVERIFY(!fired);
        QCOMPARE(timers.pendingCount(), 0);
    }

    void restartingTimerKeepsOnePending()
    {
        FakeTimerService timers;
        Timer timer(timers);
        int fired = 0;
        timer.start(500ms, [&] { ++fired; });
        timers.advance(400ms);
        // Moves the deadline from 500 to 900 ms. The check at 800 ms would see a first callback
        // that was left running.
        timer.start(500ms, [&] { ++fired; });
        QCOMPARE(timers.pendingCount(), 1);
        timers.advance(400ms);
        QCOMPARE(fired, 0);
        timers.advance(100ms);
        QCOMPARE(fired, 1);
        QVERIFY(!timer.isActive());
    }

    void repeatingTimerStopsFromItsOwnCallback()
    {
        FakeTimerService timers;
        Timer timer(timers);
        int fired = 0;
        timer.startRepeating(3500ms, [&] {
            // Without the stop, 20 s would hold five firings, at 3.5, 7, 10.5, 14 and 17.5 s;
            // stopping inside the callback must also prevent the next start.
            if (++fired == 3)
                timer.stop();
        });
        timers.advance(20s);
        QCOMPARE(fired, 3);
        QCOMPARE(timers.pendingCount(), 0);
    }

    void destroyedTimerCancels()
    {
        FakeTimerService timers;
        bool fired = false;
        {
            Timer timer(timers);
            timer.start(10ms, [&] { fired = true; });
        }
        // The timer is gone but the service lives on, so a callback left behind would still run
        // here.
        timers.advance(1s);
        QVERIFY(!fired);
    }

    void sleepResumesCoroutineAtDeadline()
    {
        FakeTimerService timers;
        bool resumed = false;
        // Named, so that the captures outlive every resumption of the task.
        const auto body = [&]() -> QCoro::Task<> {
            co_await timers.sleep(2s);
            resumed = true;
        };
        auto task = body();
        timers.advance(1999ms);
        QVERIFY(!resumed);
        timers.advance(1ms);
        QVERIFY(resumed);
    }

    void scriptedRandomScalesToBound()
    {
        ScriptedRandom random({0.5, 0.9999, 0.25});
        QCOMPARE(random.nextInt(2000), 1000);
        // 0.9999 * 10 is 9.999 and is cut to 9: the result stays below the bound.
        QCOMPARE(random.nextInt(10), 9);
        QCOMPARE(random.nextDouble(), 0.25);
        // The three scripted numbers are used up. The answer is 0, not a repeat of the last (0.25
        // would give 2) or of the first (0.5 would give 5).
        QCOMPARE(random.nextInt(10), 0);
    }
};

QTEST_GUILESS_MAIN(TestTimers)
#include "tst_timers.moc"
