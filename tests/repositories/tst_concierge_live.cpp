/*
 * Drives the concierge repository against a running backend, so the checks cover what the backend
 * keeps as well as what it answers. The backend is started once and reset before each test, which
 * then signs in and takes the repository from the signed-in context. Calls hand back tasks, which
 * a probe holds and settle waits for, and only then is a value or an error read. Both tests create
 * a record, change it, delete it and list again to see it gone.
 */
#include "core/services/conciergequeries.h"
#include "core/services/servicecatalog.h"
#include "support/signedincontext.h"

#include <QTest>

namespace {

constexpr int peerTimeoutMs = 10000;

template<typename T>
bool settle(const T &probe)
{
    // qWaitFor keeps the event loop running until the probe is done and gives false after 10000
    // ms. The result goes back to the caller because a QVERIFY in here would only leave this
    // helper, not the test.
    return QTest::qWaitFor([&] { return probe.isDone(); }, peerTimeoutMs);
}

QList<ServiceType> servicesOfKey(const QList<ServiceType> &services, const QString &key)
{
    QList<ServiceType> found;
    for (const ServiceType &service : services) {
        if (service.category == key)
            found.append(service);
    }
    return found;
}

} // namespace

// The concierge calls against the stand-in backend, as the catalogue and attractions pages
// make them: a main service is the key its services share, changed through that key.
class TestConciergeLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.output())); }

    // Qt Test runs this before each test function and skips the function when a check in here
    // fails. The reset comes first so that the sign-in is done against the fresh state.
    void init()
    {
        QVERIFY(m_backend.reset());
        m_signedIn = std::make_unique<SignedInContext>(m_backend);
        QVERIFY(m_signedIn->signIn());
    }

    void cleanup() { m_signedIn.reset(); }

    void aMainServiceIsChangedThroughItsKey()
    {
        ConciergeRepository &concierge = m_signedIn->context.read(conciergeRepositoryProvider);
        TaskProbe created(concierge.createServiceType(QStringLiteral(" Room Service "), QStringLiteral(" Breakfast ")));
        QVERIFY(settle(created));
        QVERIFY(!created.failed());
        // The key is sent lower-cased; one with a blank travels encoded in the paths below.
        QCOMPARE(created.value().category, QStringLiteral("room service"));
        QCOMPARE(created.value().name, QStringLiteral("Breakfast"));

        AvailabilitySchedule mornings;
        mornings.type = QStringLiteral("daily");
        mornings.startTime = QStringLiteral("07:00");
        mornings.endTime = QStringLiteral("11:00");
        VoidTaskProbe hours(concierge.setMainServiceHours(QStringLiteral("room service"), mornings));
        VoidTaskProbe image(concierge.setMainServiceImage(QStringLiteral("room service"), QStringLiteral("https://img.test/b.jpg")));
        const QStringList order{"room service", "spa", "housekeeping", "frontdesk", "maintenance", "transport"};
        VoidTaskProbe ordered(concierge.saveMainServiceOrder(order));
        // The three writes are all started before the first wait, so none may depend on another's
        // answer. The waits run one after the other, up to 10 s each.
        QVERIFY(settle(hours) && settle(image) && settle(ordered));
        QVERIFY(!hours.failed() && !image.failed() && !ordered.failed());

        TaskProbe listed(concierge.listServiceTypes());
        QVERIFY(settle(listed));
        const QList<ServiceType> roomService = servicesOfKey(listed.value(), QStringLiteral("room service"));
        QCOMPARE(roomService.size(), 1);
        QCOMPARE(roomService.first().categoryAvailability, std::optional<AvailabilitySchedule>(mornings));
        QCOMPARE(roomService.first().image, std::optional<QString>("https://img.test/b.jpg"));
        QCOMPARE(mainServiceKeysInOrder(listed.value(), {}, std::nullopt), order);

        VoidTaskProbe removed(concierge.deleteMainService(QStringLiteral("room service")));
        QVERIFY(settle(removed));
        QVERIFY(!removed.failed());
        TaskProbe after(concierge.listServiceTypes());
        QVERIFY(settle(after));
        QVERIFY(servicesOfKey(after.value(), QStringLiteral("room service")).isEmpty());
    }

    void attractionsAreAddedEditedAndRemoved()
    {
        ConciergeRepository &concierge = m_signedIn->context.read(conciergeRepositoryProvider);
        TaskProbe created(concierge.createAttraction({{"name", "Spice Garden"}, {"category", ""}, {"distanceText", ""},
                                                      {"description", "Cardamom and pepper."}, {"active", true}}));
        QVERIFY(settle(created));
        QVERIFY(!created.failed());
        // The empty category sent above is read back as unset, not as an empty text.
        QVERIFY(!created.value().category);

        TaskProbe switched(concierge.updateAttraction(created.value().id, {{"active", false}}));
        QVERIFY(settle(switched));
        QCOMPARE(switched.value().active, false);
        QCOMPARE(switched.value().name, QStringLiteral("Spice Garden"));

        TaskProbe refused(concierge.createAttraction({{"name", "  "}, {"description", "x"}}));
        QVERIFY(settle(refused));
        QVERIFY(refused.failed());
        QCOMPARE(refused.error().statusCode().value_or(0), 400);

        VoidTaskProbe removed(concierge.deleteAttraction(created.value().id));
        QVERIFY(settle(removed));
        TaskProbe listed(concierge.listAttractions());
        QVERIFY(settle(listed));
        for (const Attraction &attraction : listed.value())
            QVERIFY(attraction.id != created.value().id);
        // The loop above also passes on an empty list, so this makes sure the backend gave other
        // attractions to compare.
        QVERIFY(!listed.value().isEmpty());
    }

private:
    StandInBackend m_backend;
    std::unique_ptr<SignedInContext> m_signedIn;
};

QTEST_GUILESS_MAIN(TestConciergeLive)
#include "tst_concierge_live.moc"
