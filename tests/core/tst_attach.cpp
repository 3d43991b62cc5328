#include "core/attach.h"

#include "ui/errorlog.h"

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

QCoro::Task<int> failLater(TimerService &timers, QString message)
{
    co_await timers.sleep(10ms);
    throw std::runtime_error(message.toStdString());
}

QCoro::Task<> doneLater(TimerService &timers)
{
    co_await timers.sleep(10ms);
}

QCoro::Task<int> valueNow(int value)
{
    co_return value;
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

class TestAttach : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultReachesALiveContext()
    {
        FakeTimerService timers;
        QObject context;
        std::optional<int> seen;
        attach(&context, valueLater(timers, 42), [&](int value) { seen = value; },
               [](std::exception_ptr) { QFAIL("no failure expected"); });
        QVERIFY(!seen);
        timers.advance(10ms);
        QCOMPARE(seen, 42);
    }

    void failureReachesTheErrorPath()
    {
        FakeTimerService timers;
        QObject context;
        QString failure;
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
        auto context = std::make_unique<QObject>();
        int calls = 0;
        attach(context.get(), valueLater(timers, 1), [&](int) { ++calls; },
               [&](std::exception_ptr) { ++calls; });
        attach(context.get(), failLater(timers, QStringLiteral("late")), [&](int) { ++calls; },
               [&](std::exception_ptr) { ++calls; });
        context.reset();
        timers.advance(10ms);
        QCOMPARE(calls, 0);
    }

    void finishedTaskCallsBackAtOnce()
    {
        QObject context;
        std::optional<int> seen;
        attach(&context, valueNow(7), [&](int value) { seen = value; });
        QCOMPARE(seen, 7);
    }

    void unhandledFailureIsLoggedUnderZone()
    {
        FakeTimerService timers;
        QObject context;
        attach(&context, failLater(timers, QStringLiteral("nobody listens")), [](int) {});
        timers.advance(10ms);
        QVERIFY(!errorLog().isEmpty());
        QCOMPARE(errorLog().last().error, QStringLiteral("nobody listens"));
        QCOMPARE(errorLog().last().tag, QStringLiteral("zone"));
    }

    void callbackExceptionIsLogged()
    {
        QObject context;
        attach(&context, valueNow(1), [](int) { throw std::logic_error("callback broke"); });
        QCOMPARE(errorLog().last().error, QStringLiteral("callback broke"));
        QCOMPARE(errorLog().last().tag, QStringLiteral("zone"));
    }
};

QTEST_GUILESS_MAIN(TestAttach)
#include "tst_attach.moc"
