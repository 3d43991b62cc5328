/*
 * Runs outlet changes through the menu repository against a backend process and reads the lists
 * back to see what was stored. The backend is started once and reset before each test, so every
 * test begins with Terrace Kitchen as the main outlet and Poolside Bar after it. Two helpers turn
 * asynchronous tasks into plain results: settled() gives a value, outcome() gives the failure of a
 * call that returns nothing. The repository pointer comes from the signed-in context, so it is
 * fetched anew whenever that context is replaced.
 */
#include "core/menu/menuqueries.h"
#include "core/menu/outletdisplay.h"
#include "core/menu/outletdraft.h"
#include "support/signedincontext.h"

#include <QTest>

namespace {

// Twice the five seconds QTRY_VERIFY allows by default.
constexpr int peerTimeoutMs = 10000;

// Waits for the task and returns its value, or a default-constructed T after a failure or a
// timeout.
template <typename T>
T settled(const TaskProbe<T> &probe)
{
    // On a timeout the macro records a test failure and executes a bare return, which would not
    // compile in a function returning T. Inside the lambda it leaves just the lambda, so isDone()
    // has to be asked again below.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), peerTimeoutMs); }();
    if (probe.failed())
        qWarning() << "failed:" << probe.error().message();
    return probe.isDone() && !probe.failed() ? probe.value() : T();
}

// The outlet change's failure, or none when it succeeded.
std::optional<ApiException> outcome(QCoro::Task<> task)
{
    VoidTaskProbe probe(std::move(task));
    // qWaitFor reports a timeout without failing the test itself, so it is handed back as an
    // error: a check for success fails, and a check for a certain refusal sees the wrong message.
    if (!QTest::qWaitFor([&] { return probe.isDone(); }, peerTimeoutMs))
        return ApiException(QStringLiteral("timed out"));
    return probe.failed() ? std::optional(probe.error()) : std::nullopt;
}

// Marks the main outlet with a star, so one list comparison covers both the order and which outlet
// is main: "Terrace Kitchen*", "Poolside Bar".
QStringList namesOf(const QList<Outlet> &outlets)
{
    QStringList names;
    for (const Outlet &outlet : outlets)
        names.append(outlet.isDefault ? outlet.name + u'*' : outlet.name);
    return names;
}

} // namespace

// The outlet changes of the outlets page against the stand-in backend.
class TestOutletsLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.output())); }

    // QTest runs this before each test function. The reset comes first so that the sign-in and all
    // later reads work on the starting data.
    void init()
    {
        QVERIFY(m_backend.reset());
        m_signedIn = std::make_unique<SignedInContext>(m_backend);
        QVERIFY(m_signedIn->signIn());
        m_menu = &m_signedIn->context.read(menuRepositoryProvider);
    }

    // Ends the session before the next reset; m_menu must not be used again until init() has set
    // it.
    void cleanup() { m_signedIn.reset(); }

    void aNewOutletIsMovedAndMadeMain()
    {
        OutletDraft draft = OutletDraft::forNewOutlet();
        // The blanks around the name are there to be trimmed: the stored outlet must read "Rooftop
        // Cafe".
        draft.name = QStringLiteral(" Rooftop Cafe ");
        draft.type = QStringLiteral("cafe");
        draft.appearance = MenuAppearance::fromPreset(menuThemePresetById(QStringLiteral("fresh")));
        draft.availability.type = QStringLiteral("daily");
        draft.availability.startTime = QStringLiteral("07:00");
        draft.availability.endTime = QStringLiteral("24:00");
        const Outlet created = settled(TaskProbe(m_menu->createOutlet(draft.toJson())));
        QCOMPARE(created.name, QStringLiteral("Rooftop Cafe"));
        QVERIFY(!created.isDefault);
        QCOMPARE(created.menuAppearance->theme, QStringLiteral("fresh"));
        QCOMPARE(created.availability.endTime, std::optional<QString>(QStringLiteral("24:00")));

        QList<Outlet> shown = sortOutletsForDisplay(settled(TaskProbe(m_menu->listOutlets())));
        QCOMPARE(namesOf(shown), (QStringList{"Terrace Kitchen*", "Poolside Bar", "Rooftop Cafe"}));

        // Moves the entry at index 2 up by one, so Rooftop Cafe changes places with Poolside Bar.
        // The result is optional and is dereferenced directly, which needs a move that stays
        // inside the list.
        const QList<Outlet> moved = *movedOutlet(shown, 2, -1);
        QVERIFY(!outcome(m_menu->reorderOutlets(outletIds(moved))));
        shown = sortOutletsForDisplay(settled(TaskProbe(m_menu->listOutlets())));
        QCOMPARE(namesOf(shown), (QStringList{"Terrace Kitchen*", "Rooftop Cafe", "Poolside Bar"}));

        // The new main outlet moves to the front while the others keep their relative order.
        QVERIFY(!outcome(m_menu->makeMainOutlet(created.id)));
        shown = sortOutletsForDisplay(settled(TaskProbe(m_menu->listOutlets())));
        QCOMPARE(namesOf(shown), (QStringList{"Rooftop Cafe*", "Terrace Kitchen", "Poolside Bar"}));
        // Reads that name no outlet now get the new main outlet's (empty) menu.
        QVERIFY(settled(TaskProbe(m_menu->listMenuItems(std::nullopt))).isEmpty());
        // Index 1 is now Terrace Kitchen, which keeps its items after losing the main role.
        QVERIFY(!settled(TaskProbe(m_menu->listMenuItems(shown.at(1).id))).isEmpty());
    }

    void switchedOffOutletsAndRefusals()
    {
        const QList<Outlet> outlets = sortOutletsForDisplay(settled(TaskProbe(m_menu->listOutlets())));
        const Outlet &main = outlets.at(0);
        const Outlet &bar = outlets.at(1);

        // Sends just the one key; the unchanged name shows that the other fields survive a partial
        // update.
        const Outlet off = settled(TaskProbe(m_menu->updateOutlet(bar.id, {{"active", false}})));
        QVERIFY(!off.active);
        QCOMPARE(off.name, bar.name);
        // Depends on the bar having been switched off above, since the refusal expected is the one
        // for an inactive outlet.
        std::optional<ApiException> refused = outcome(m_menu->makeMainOutlet(bar.id));
        QVERIFY(refused);
        QCOMPARE(refused->message(), QStringLiteral("Activate this outlet first."));

        refused = outcome(m_menu->deleteOutlet(main.id));
        QVERIFY(refused);
        QCOMPARE(refused->message(), QStringLiteral("The main outlet cannot be deleted."));
        refused = outcome(m_menu->deleteOutlet(bar.id));
        QVERIFY(refused);
        QCOMPARE(refused->statusCode().value_or(0), 409);

        // outcome() takes only tasks without a result, so this call, which would give an Outlet,
        // is probed by hand.
        TaskProbe blank(m_menu->createOutlet({{"name", "   "}}));
        QTRY_VERIFY_WITH_TIMEOUT(blank.isDone(), peerTimeoutMs);
        QVERIFY(blank.failed());
        QCOMPARE(blank.error().statusCode().value_or(0), 400);
    }

    void anOutletWithoutItemsIsDeleted()
    {
        const Outlet created = settled(TaskProbe(m_menu->createOutlet({{"name", "Pop-up Stall"}})));
        QVERIFY(!outcome(m_menu->deleteOutlet(created.id)));
        QCOMPARE(namesOf(settled(TaskProbe(m_menu->listOutlets()))), (QStringList{"Terrace Kitchen*", "Poolside Bar"}));
        // The second delete of the same id must be answered with 404, not treated as a success.
        const std::optional<ApiException> gone = outcome(m_menu->deleteOutlet(created.id));
        QVERIFY(gone);
        QCOMPARE(gone->statusCode().value_or(0), 404);
    }

private:
    StandInBackend m_backend;
    // Declared after m_backend and therefore destroyed before it.
    std::unique_ptr<SignedInContext> m_signedIn;
    MenuRepository *m_menu = nullptr;
};

QTEST_MAIN(TestOutletsLive)
#include "tst_outlets_live.moc"
