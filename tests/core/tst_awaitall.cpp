/*
 * Checks that awaitAll runs a batch of tasks side by side and ends only when the last of them has
 * ended. The tests settle Deferred values in a chosen order and look at a probe around the batch
 * between the steps.
 */
#include "core/awaitall.h"

#include "support/deferred.h"
#include "support/taskprobe.h"

#include <QTest>

#include <stdexcept>

namespace {

// The counter moves only after a successful wait: a failed Deferred throws at the co_await and
// skips it.
QCoro::Task<> waitFor(Deferred<int> result, int *ended)
{
    co_await result;
    ++*ended;
}

std::exception_ptr failure(const char *what)
{
    return std::make_exception_ptr(std::runtime_error(what));
}

QString messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return QString::fromUtf8(exception.what());
    }
}

} // namespace

class TestAwaitAll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTaskRunsAtOnceAndAllAreAwaited()
    {
        Deferred<int> first;
        Deferred<int> second;
        int ended = 0;
        std::vector<QCoro::Task<>> tasks;
        tasks.push_back(waitFor(first, &ended));
        tasks.push_back(waitFor(second, &ended));
        VoidTaskProbe all(awaitAll(std::move(tasks)));

        // The second one ends first: the batch still waits for the other.
        second.resolve(2);
        QCOMPARE(ended, 1);
        QVERIFY(!all.isDone());
        first.resolve(1);
        QVERIFY(all.isDone());
        QVERIFY(!all.failed());
        QCOMPARE(ended, 2);
    }

    void aFailureWaitsForTheRestAndIsThrownOnce()
    {
        Deferred<int> first;
        Deferred<int> second;
        Deferred<int> third;
        int ended = 0;
        std::vector<QCoro::Task<>> tasks;
        tasks.push_back(waitFor(first, &ended));
        tasks.push_back(waitFor(second, &ended));
        tasks.push_back(waitFor(third, &ended));
        VoidTaskProbe all(awaitAll(std::move(tasks)));

        // The third task fails before the first, yet the first one's exception is thrown: the
        // place in the list decides, not the time.
        third.fail(failure("third"));
        first.fail(failure("first"));
        QVERIFY(!all.isDone());
        second.resolve(2);
        QVERIFY(all.isDone());
        QVERIFY(all.failed());
        QCOMPARE(messageOf(all.exception()), QStringLiteral("first"));
        // Only the second task got past its wait.
        QCOMPARE(ended, 1);
    }

    void noTasksEndAtOnce()
    {
        // With nothing to wait for, the batch must end at once and not hang.
        VoidTaskProbe all(awaitAll({}));
        QVERIFY(all.isDone());
        QVERIFY(!all.failed());
    }
};

QTEST_GUILESS_MAIN(TestAwaitAll)
#include "tst_awaitall.moc"
