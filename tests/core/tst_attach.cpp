/*
 * Checks how attach runs a QCoro task on behalf of a QObject and hands its outcome to callbacks.
 * The helper coroutines give a result or an exception either at once or after 10 ms of fake time,
 * so a test attaches, advances the timers and looks at what the callbacks stored. The parameter
 * type of the error callback picks the form of a failure: an ApiException, or the raw
 * exception_ptr. The error log is shared by the tests of the process, so they compare its size
 * with an earlier reading or look at its last entry.
 */
#include "core/attach.h"

#include "core/errorlog.h"

#include "support/faketime.h"

#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

QCoro::Task<int> valueLater(TimerService &timers, int value)
{
    co_await timers.sleep(10ms);
    co_return value;
}

// Takes the message by value so that the coroutine frame keeps its own copy; a reference to the
// caller's temporary would dangle after the sleep.
QCoro::Task<int> failLater(TimerService &timers, QString message)
{
    co_await timers.sleep(10ms);
    throw std::runtime_error(message.toStdString());
}

QCoro::Task<int> rejectLater(TimerService &timers, ApiException failure)
{
    co_await timers.sleep(10ms);
    throw failure;
}

QCoro::Task<int> transportFailureNow()
{
    throw TransportError(TransportError::Kind::ConnectionError, QStringLiteral("refused"));
    // Never reached, but the co_return makes this function a coroutine. Without it the exception
    // would leave the plain call before attach had a task to look at.
    co_return 0;
}

QCoro::Task<> doneLater(TimerService &timers)
{
    co_await timers.sleep(10ms);
}

QCoro::Task<int> valueNow(int value)
{
    co_return value;
}

// An exception_ptr cannot be inspected directly, so it is rethrown and caught. It must not be
// null, and it must hold a std::exception, or the rethrown object passes through.
QString messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return QString::fromUtf8(exception.what());
    }
}

} // namespace

class TestAttach : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultReachesALiveContext()
    {
        FakeTimerService timers;
        QObject context;
        std::optional<int> seen;
        // QFAIL returns from the lambda only; the test body goes on after it.
        attach(&context, valueLater(timers, 42), [&](int value) { seen = value; },
               [](std::exception_ptr) { QFAIL("no failure expected"); });
        // The task is still suspended in its sleep, so nothing may have arrived before the timers
        // advance.
        QVERIFY(!seen);
        timers.advance(10ms);
        QCOMPARE(seen, 42);
    }

    void backendFailureReachesTheErrorPathAsIs()
    {
        FakeTimerService timers;
        QObject context;
        std::optional<ApiException> failure;
        const qsizetype logged = errorLog().size();
        attach(&context, rejectLater(timers, ApiException(QStringLiteral("Invalid credentials"), 401, "AUTH", 2)),
               [](int) { QFAIL("no result expected"); },
               [&](const ApiException &error) { failure = error; });
        timers.advance(10ms);
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Invalid credentials"));
        QCOMPARE(failure->statusCode(), 401);
        QCOMPARE(failure->attemptsRemaining(), 2);
        // A backend failure that has a listener is an expected outcome and adds nothing to the
        // log.
        QCOMPARE(errorLog().size(), logged);
    }

    void transportFailureBecomesItsMessage()
    {
        QObject context;
        std::optional<ApiException> failure;
        const qsizetype logged = errorLog().size();
        attach(&context, transportFailureNow(), [](int) {}, [&](const ApiException &error) { failure = error; });
        QVERIFY(failure);
        // The expected text comes from the converter itself, so a change of wording there does not
        // break this test.
        QCOMPARE(failure->message(), apiExceptionFromTransportError(TransportError(TransportError::Kind::ConnectionError, QStringLiteral("refused"))).message());
        QCOMPARE(errorLog().size(), logged);
    }

    void faultIsHandedOnAndLogged()
    {
        FakeTimerService timers;
        QObject context;
        std::optional<ApiException> failure;
        // An exception that is neither a backend nor a transport failure reaches the listener as a
        // general text, while its own text, "boom", goes to the log.
        attach(&context, failLater(timers, QStringLiteral("boom")), [](int) {},
               [&](const ApiException &error) { failure = error; });
        timers.advance(10ms);
        QCOMPARE(failure->message(), QStringLiteral("Something went wrong."));
        QCOMPARE(errorLog().last().error, QStringLiteral("boom"));
        QCOMPARE(errorLog().last().tag, QStringLiteral("zone"));
    }

    void failureCanBeTakenAsIs()
    {
        FakeTimerService timers;
        QObject context;
        QString failure;
        // A callback that takes an exception_ptr gets the original exception, so "boom" is not
        // replaced by the general text.
        attach(&context, failLater(timers, QStringLiteral("boom")),
               [](int) { QFAIL("no result expected"); },
               [&](std::exception_ptr error) { failure = messageOf(error); });
        timers.advance(10ms);
        QCOMPARE(failure, QStringLiteral("boom"));
    }

    void voidTask()
    {
        FakeTimerService timers;
        QObject context;
        int done = 0;
        attach(&context, doneLater(timers), [&] { ++done; });
        timers.advance(10ms);
        QCOMPARE(done, 1);
    }

    void outcomeDroppedOnceContextIsGone()
    {
        FakeTimerService timers;
        // Held by a unique_ptr so that the context can be destroyed in the middle of the test.
        auto context = std::make_unique<QObject>();
        int calls = 0;
        attach(context.get(), valueLater(timers, 1), [&](int) { ++calls; },
               [&](std::exception_ptr) { ++calls; });
        attach(context.get(), failLater(timers, QStringLiteral("late")), [&](int) { ++calls; },
               [&](std::exception_ptr) { ++calls; });
        // Both tasks are asleep at this point. The advance wakes them, one to a result and one to
        // an exception, and neither may call back.
        context.reset();
        timers.advance(10ms);
        QCOMPARE(calls, 0);
    }

    void finishedTaskCallsBackAtOnce()
    {
        QObject context;
        std::optional<int> seen;
        // valueNow never suspends, so the callback has run by the time attach returns, with no
        // timers or event loop involved.
        attach(&context, valueNow(7), [&](int value) { seen = value; });
        QCOMPARE(seen, 7);
    }

    void unhandledFailureIsLoggedOnceUnderZone_data()
    {
        QTest::addColumn<bool>("backend");
        QTest::newRow("backend failure") << true;
        QTest::newRow("fault") << false;
    }
    // With no error callback both kinds of failure go to the log with their own text, even the
    // backend failure that a listener would have kept out of it.
    void unhandledFailureIsLoggedOnceUnderZone()
    {
        QFETCH(bool, backend);
        FakeTimerService timers;
        QObject context;
        const qsizetype logged = errorLog().size();
        if (backend)
            attach(&context, rejectLater(timers, ApiException(QStringLiteral("nobody listens"))), [](int) {});
        else
            attach(&context, failLater(timers, QStringLiteral("nobody listens")), [](int) {});
        timers.advance(10ms);
        // The log is capped at 50 entries, so a full one does not grow: with 50 before, min(51,
        // 50) is 50.
        QCOMPARE(errorLog().size(), std::min<qsizetype>(logged + 1, 50));
        QCOMPARE(errorLog().last().error, QStringLiteral("nobody listens"));
        QCOMPARE(errorLog().last().tag, QStringLiteral("zone"));
    }

    void callbackExceptionIsLogged()
    {
        QObject context;
        // The exception comes from the callback, not from the task. It must end in the log and not
        // escape from attach into this function.
        attach(&context, valueNow(1), [](int) { throw std::logic_error("callback broke"); });
        QCOMPARE(errorLog().last().error, QStringLiteral("callback broke"));
        QCOMPARE(errorLog().last().tag, QStringLiteral("zone"));
    }
};

QTEST_GUILESS_MAIN(TestAttach)
#include "tst_attach.moc"
