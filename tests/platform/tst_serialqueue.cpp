/*
 * Checks that a queue gives its turn to one coroutine at a time, in the order of asking, and
 * passes it on even when the holder throws. Each operation waits for a turn, logs its start,
 * sleeps on fake timers and logs its end. The tests start several at once, then move time by hand
 * and compare the shared log.
 */
#include "support/faketime.h"
#include "platform/serialqueue.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

QCoro::Task<> operation(SerialQueue &queue, FakeTimerService &timers, QStringList &log, QString name,
                        std::chrono::milliseconds duration)
{
    // The turn lives as a local for the rest of the coroutine, so it ends after the last log line,
    // or while a throw unwinds the body.
    const SerialQueue::Turn turn = co_await queue.nextTurn();
    log.append(name + QStringLiteral(" start"));
    co_await timers.sleep(duration);
    log.append(name + QStringLiteral(" end"));
}

QCoro::Task<> failingOperation(SerialQueue &queue, FakeTimerService &timers, QStringList &log)
{
    const SerialQueue::Turn turn = co_await queue.nextTurn();
    log.append(QStringLiteral("failing start"));
    co_await timers.sleep(5ms);
    throw std::runtime_error("keychain unavailable");
}

} // namespace

class TestSerialQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOneAtATimeInCallOrder()
    {
        SerialQueue queue;
        FakeTimerService timers;
        QStringList log;
        // The later operations are shorter: without the queue they would finish first.
        auto write = operation(queue, timers, log, QStringLiteral("write"), 30ms);
        auto remove = operation(queue, timers, log, QStringLiteral("remove"), 10ms);
        auto read = operation(queue, timers, log, QStringLiteral("read"), 1ms);
        // QCoro tasks run at once up to their first suspension, so write has logged already while
        // the other two wait for a turn.
        QCOMPARE(log, QStringList{"write start"});

        // The sleeps follow one another, ending at 30, 40 and 41 ms, so one step of 100 ms covers
        // them.
        timers.advance(100ms);
        const QStringList expected{"write start", "write end", "remove start", "remove end",
                                   "read start", "read end"};
        QCOMPARE(log, expected);
        QVERIFY(!queue.isBusy());
    }

    void failureStillPassesTheTurnOn()
    {
        SerialQueue queue;
        FakeTimerService timers;
        QStringList log;
        auto failing = failingOperation(queue, timers, log);
        auto next = operation(queue, timers, log, QStringLiteral("next"), 1ms);

        timers.advance(10ms);
        QCOMPARE(log, (QStringList{"failing start", "next start", "next end"}));
        QVERIFY(!queue.isBusy());
    }
};

QTEST_GUILESS_MAIN(TestSerialQueue)
#include "tst_serialqueue.moc"
