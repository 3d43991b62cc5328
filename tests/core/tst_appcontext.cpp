/*
 * Checks how an AppContext builds, shares, replaces and drops the objects that providers describe.
 * Two local types write their construction and destruction into one list, which the tests compare
 * with the expected order. The controller provider reads the service provider through the context,
 * so a single read runs a whole dependency chain. Overrides belong before the first read of a
 * provider, since a later one is refused. The last test reads the platform providers with nothing
 * replaced.
 */
#include "core/appcontext.h"
#include "core/platformproviders.h"

#include "support/faketime.h"

#include <QTest>

namespace {

// Records construction and destruction so the tests can see order and laziness.
QStringList events;

struct Service
{
    explicit Service(QString name)
        : name(std::move(name))
    {
        // The parameter hides the member and has already been moved from, so this->name is needed
        // to log the text.
        events.append("make " + this->name);
    }
    ~Service() { events.append("drop " + name); }

    QString name;
};

struct Controller
{
    explicit Controller(Service &service)
        : service(service)
    {
        events.append(QStringLiteral("make controller"));
    }
    // Reads the service while being destroyed, so the service must outlive the controller; the
    // plain reference does not keep it alive.
    ~Controller() { events.append("drop controller (service " + service.name + ")"); }

    Service &service;
};

inline constexpr Provider<Service> serviceProvider{
    "service", [](AppContext &) { return std::make_shared<Service>(QStringLiteral("real")); }};

inline constexpr Provider<Controller> controllerProvider{
    "controller", [](AppContext &context) { return std::make_shared<Controller>(context.read(serviceProvider)); }};

struct Looping
{
};
// The factory reads its own provider, so the inner read throws and the object below it is never
// made.
inline constexpr Provider<Looping> loopingProvider{
    "looping", [](AppContext &context) {
        context.read(loopingProvider);
        return std::make_shared<Looping>();
    }};

} // namespace

class TestAppContext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function; the list is a global and would otherwise carry entries over.
    void init() { events.clear(); }

    void createdOnFirstUseAndShared()
    {
        AppContext context;
        QVERIFY(!context.isCreated(serviceProvider));
        QVERIFY(events.isEmpty());

        Service &first = context.read(serviceProvider);
        Service &second = context.read(serviceProvider);
        QCOMPARE(&first, &second);
        QVERIFY(context.isCreated(serviceProvider));
        QCOMPARE(events, QStringList{"make real"});
    }

    void dependenciesBuiltFirstAndDroppedLast()
    {
        {
            AppContext context;
            context.read(controllerProvider);
            QCOMPARE(events, (QStringList{"make real", "make controller"}));
        }
        // mid(2) skips the two "make" entries, leaving the drops, which come in the reverse order
        // of the builds.
        QCOMPARE(events.mid(2), (QStringList{"drop controller (service real)", "drop real"}));
    }

    void overrideBuildsTheFake()
    {
        AppContext context;
        // Only the service is replaced; the controller's own factory stays and picks up the fake
        // through context.read.
        context.override(serviceProvider, [](AppContext &) {
            return std::make_shared<Service>(QStringLiteral("fake"));
        });
        QCOMPARE(context.read(controllerProvider).service.name, QStringLiteral("fake"));
    }

    void overrideWithBorrowsTheObject()
    {
        FakeTimerService timers;
        {
            AppContext context;
            context.overrideWith(timerServiceProvider, timers);
            QCOMPARE(&context.read(timerServiceProvider), static_cast<TimerService *>(&timers));
        }
        // Still alive: the context did not own it.
        bool fired = false;
        timers.start(std::chrono::milliseconds(5), [&] { fired = true; });
        timers.advance(std::chrono::milliseconds(5));
        QVERIFY(fired);
    }

    void overrideAfterFirstReadIsRefused()
    {
        AppContext context;
        context.read(serviceProvider);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, context.override(serviceProvider, [](AppContext &) {
            return std::make_shared<Service>(QStringLiteral("late"));
        }));
        QCOMPARE(context.read(serviceProvider).name, QStringLiteral("real"));
    }

    void selfDependencyIsReported()
    {
        AppContext context;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, context.read(loopingProvider));
        // The failed build must leave no trace of a created object.
        QVERIFY(!context.isCreated(loopingProvider));
    }

    void failedBuildCanBeRetried()
    {
        AppContext context;
        bool fail = true;
        // Captures the flag by reference, so the same factory throws on the first read and
        // succeeds on the second.
        context.override(serviceProvider, [&](AppContext &) {
            if (fail)
                throw std::runtime_error("not yet");
            return std::make_shared<Service>(QStringLiteral("second try"));
        });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, context.read(serviceProvider));
        fail = false;
        QCOMPARE(context.read(serviceProvider).name, QStringLiteral("second try"));
    }

    void platformDefaults()
    {
        AppContext context;
        // A dynamic_cast to a pointer gives null for any other type, which fails the check.
        QVERIFY(dynamic_cast<SystemClock *>(&context.read(clockProvider)));
        QVERIFY(dynamic_cast<QtTimerService *>(&context.read(timerServiceProvider)));
        QVERIFY(dynamic_cast<SystemRandom *>(&context.read(randomProvider)));
    }
};

QTEST_GUILESS_MAIN(TestAppContext)
#include "tst_appcontext.moc"
