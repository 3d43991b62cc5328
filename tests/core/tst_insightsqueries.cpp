/*
 * Checks how the insights queries are shared, refreshed, dropped and reset, by counting the GETs
 * that reach a scripted backend. A provider called with the context and a range hands back the
 * cached query or starts a new one; settle then waits for its reply, and the count tells a cached
 * answer from a real read. Each test builds its own Fixture, so no entry, count or session carries
 * over. Tests that expect the session to empty the cache call followSession before the first
 * sign-in.
 */
#include "core/insights/insightsqueries.h"
#include "core/session/authstateprovider.h"

#include "support/apitestrig.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// The insights reads of one app context over a scripted backend that answers every route.
struct Fixture
{
    // The overrides go in before any provider is read, so that the queries run on the rig's client
    // and clock.
    Fixture()
    {
        context.overrideWith(apiClientProvider, *rig.client);
        context.overrideWith(clockProvider, rig.clock);
        // These routes answer with an object and the two below with a list. Empty bodies are
        // enough, since the tests look at reads and states and not at figures.
        for (const char *path : {"/api/analytics/overview", "/api/analytics/top", "/api/analytics/room/101"})
            rig.server.route("GET", path, ScriptedReply::json(200, QJsonObject()));
        for (const char *path : {"/api/analytics/trends", "/api/analytics/by-room"})
            rig.server.route("GET", path, ScriptedReply::json(200, QJsonArray()));
    }

    // Counts by path alone, so reads of different ranges or buckets add up.
    int gets(const QString &path) const { return rig.server.count("GET", path); }
    QueryCache &cache() { return context.read(queryCacheProvider); }

    // The order of these two matters: context is destroyed first, while the client and clock it
    // was given still exist.
    ApiTestRig rig;
    AppContext context;
};

// Runs the event loop until the query leaves loading; an error counts as settled too. On a timeout
// the macro returns from this helper only, so the calling test is marked failed but goes on.
void settle(const std::shared_ptr<QueryBase> &query)
{
    QTRY_VERIFY(query->status() != QueryStatus::loading);
}

// Fixed days, so that two calls give equal ranges and only the preset can differ.
InsightsRange march(const QString &preset = QStringLiteral("week"))
{
    return customInsightsRange(preset, QDate(2026, 3, 3), QDate(2026, 3, 9));
}

} // namespace

class TestInsightsQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void equalRangesShareOneRead()
    {
        Fixture f;
        auto first = insightsOverviewProvider(f.context, march());
        auto second = insightsOverviewProvider(f.context, march());
        // Compares the pointers: both calls must return the same query object, not just equal
        // ones.
        QCOMPARE(first, second);
        settle(first);
        QCOMPARE(f.gets("/api/analytics/overview"), 1);

        // Another preset kept under the same days is another range.
        auto other = insightsOverviewProvider(f.context, march(QStringLiteral("today")));
        QVERIFY(other != first);
    }

    void theSameInstantInUtcIsAnotherEntry()
    {
        Fixture f;
        const InsightsRange local = march();
        // A custom range has both ends set, so they can be dereferenced. QDateTime's own
        // comparison would call the two ranges equal, because it looks only at the instant.
        const InsightsRange utc{local.preset, local.from->toUTC(), local.to->toUTC()};
        QVERIFY(insightsOverviewProvider(f.context, local) != insightsOverviewProvider(f.context, utc));
    }

    void trendsAndBusiestHoursAreTwoReads()
    {
        Fixture f;
        // The default range is the week, which asks for days, while the busiest hours ask the same
        // path for hours.
        auto trends = trendsProvider(f.context, InsightsRange());
        auto hours = busiestHoursProvider(f.context, InsightsRange());
        settle(trends);
        settle(hours);
        QStringList buckets;
        for (const RecordedRequest &request : f.rig.server.requestsTo("GET", "/api/analytics/trends"))
            buckets.append(request.query.queryItemValue("bucket"));
        // The two requests may arrive in either order.
        buckets.sort();
        QCOMPARE(buckets, (QStringList{"day", "hour"}));
    }

    void refreshReadsTheSixOfTheRangeAgain()
    {
        Fixture f;
        QObject page;
        const InsightsRange range;
        QList<std::shared_ptr<QueryBase>> shown{
            insightsOverviewProvider(f.context, range), topServicesProvider(f.context, range),
            topItemsProvider(f.context, range),         trendsProvider(f.context, range),
            busiestHoursProvider(f.context, range),     roomActivityProvider(f.context, range)};
        // An empty callback is enough to make the page a watcher of the query.
        for (const auto &query : shown)
            query->watch(&page, [] {});
        // A seventh query, of another range, shows that the refresh stays within its own.
        auto elsewhere = insightsOverviewProvider(f.context, InsightsRange::ofPreset("month"));
        elsewhere->watch(&page, [] {});
        // Settled first: a refresh joins a read of the same address that is still on its way.
        for (const auto &query : shown)
            settle(query);
        settle(elsewhere);
        // Six queries of the range and the one elsewhere.
        QCOMPARE(f.rig.server.requests().size(), 7);

        refreshInsights(f.context, range);
        // The event loop has not run since the refresh, so the queries must be back in loading by
        // the time it returns.
        for (const auto &query : shown)
            QCOMPARE(query->status(), QueryStatus::loading);
        // 7 reads before and 6 again make 13; the query elsewhere adds none.
        QTRY_COMPARE(f.rig.server.requests().size(), 13);
        QCOMPARE(elsewhere->status(), QueryStatus::data);
    }

    void roomHistoryIsKeyedByRoomAndStay()
    {
        Fixture f;
        // Nothing is settled here, because only the identity of the queries matters. A room
        // without a stay is an entry of its own.
        auto stay = roomActivityDetailProvider(f.context, {"101", QStringLiteral("s1")});
        QCOMPARE(roomActivityDetailProvider(f.context, {"101", QStringLiteral("s1")}), stay);
        QVERIFY(roomActivityDetailProvider(f.context, {"101", QStringLiteral("s2")}) != stay);
        QVERIFY(roomActivityDetailProvider(f.context, {"101", std::nullopt}) != stay);
        QVERIFY(roomActivityDetailProvider(f.context, {"102", QStringLiteral("s1")}) != stay);
    }

    void onlyRecentRangesStayCached()
    {
        Fixture f;
        QObject page;
        const InsightsRange watched = InsightsRange::ofPreset("today");
        insightsOverviewProvider(f.context, watched)->watch(&page, [] {});
        const InsightsRange first = InsightsRange::ofPreset("month");
        insightsOverviewProvider(f.context, first);
        // keyOf names the entry without using it. Asking the provider instead would make the range
        // recent again and spoil the test.
        const QString firstKey = insightsOverviewProvider.keyOf(first);

        // The month and the limit less one later ranges just fill the limit, so the month must
        // survive every step. Each day makes a different range.
        for (int day = 1; day < recentInsightsRanges; ++day) {
            insightsOverviewProvider(f.context, customInsightsRange("week", QDate(2026, 3, day), QDate(2026, 3, 9)));
            QVERIFY(f.cache().contains(firstKey));
        }
        // One range more than the limit pushes out the month, by now the one used longest ago.
        insightsOverviewProvider(f.context, customInsightsRange("week", QDate(2026, 4, 1), QDate(2026, 4, 9)));
        QVERIFY(!f.cache().contains(firstKey));
        // Still on the page: kept however old.
        QVERIFY(f.cache().contains(insightsOverviewProvider.keyOf(watched)));
    }

    void usingARangeAgainKeepsItRecent()
    {
        Fixture f;
        const InsightsRange first = InsightsRange::ofPreset("month");
        insightsOverviewProvider(f.context, first);
        // Runs one step further than the loop in the test above, enough to push the month out if
        // it were not used again after each new range.
        for (int day = 1; day <= recentInsightsRanges; ++day) {
            insightsOverviewProvider(f.context, customInsightsRange("week", QDate(2026, 3, day), QDate(2026, 3, 9)));
            insightsOverviewProvider(f.context, first);
        }
        QVERIFY(f.cache().contains(insightsOverviewProvider.keyOf(first)));
    }

    void choicesGoBackOnSignOut()
    {
        Fixture f;
        auto &session = f.context.read(authStateProvider);
        session.set({AuthStatus::signedIn, {}, {}, {}});
        auto &range = f.context.read(insightsRangeProvider);
        auto &room = f.context.read(selectedRoomProvider);
        QCOMPARE(range.value(), InsightsRange());
        range.set(march());
        RoomActivityRow row;
        row.roomLabel = QStringLiteral("101");
        room.set(row);

        // The choices are checked right after this call, without running the event loop, so the
        // reset must happen inside set.
        session.set({AuthStatus::signedOut, {}, {}, {}});
        QCOMPARE(range.value(), InsightsRange());
        QCOMPARE(room.value(), SelectedRoom());
    }

    // As the app is put together: the cache follows the session from the start, and the page
    // (here its stand-in) reads the range whenever it changes until it is torn down, which
    // happens only after the session has ended.
    void aPageReadingAsTheRangeResetsLeavesNothingForTheNextSession()
    {
        Fixture f;
        auto &session = f.context.read(authStateProvider);
        f.cache().followSession(session);
        session.set({AuthStatus::signedIn, {}, {}, {}});
        auto &range = f.context.read(insightsRangeProvider);
        range.set(march());
        QObject page;
        // With page as the context object the connection ends when page is destroyed. As page is
        // declared after f, that happens before the references held by the lambda go stale.
        QObject::connect(&range, &StateNotifier::changed, &page,
                         [&f, &range] { insightsOverviewProvider(f.context, range.value()); });
        // The range was set before the connection was made, so this call starts the first read.
        settle(insightsOverviewProvider(f.context, range.value()));
        const int reads = f.gets("/api/analytics/overview");

        // Resetting the range emits changed, and the page asks for the default range while the
        // session is ending. That request must neither reach the server nor leave an entry behind.
        session.set({AuthStatus::signedOut, {}, {}, {}});
        QCOMPARE(range.value(), InsightsRange());
        // Gives a read that was wrongly started time to show up in the count.
        QTest::qWait(20);
        QCOMPARE(f.gets("/api/analytics/overview"), reads);
        QVERIFY(!f.cache().contains(insightsOverviewProvider.keyOf(InsightsRange())));

        session.set({AuthStatus::signedIn, {}, {}, {}});
        auto overview = insightsOverviewProvider(f.context, InsightsRange());
        settle(overview);
        QCOMPARE(overview->status(), QueryStatus::data);
        // Exactly one more: the new session reads afresh instead of finding an entry from the old
        // one.
        QCOMPARE(f.gets("/api/analytics/overview"), reads + 1);
    }

    void aNewHotelReadsItsOwnFigures()
    {
        Fixture f;
        auto &session = f.context.read(authStateProvider);
        f.cache().followSession(session);
        session.set({AuthStatus::signedIn, {}, {}, {}});
        settle(insightsOverviewProvider(f.context, InsightsRange()));

        // The hotel is deleted and a new one set up, in the same session.
        session.set({AuthStatus::needsSetup, {}, {}, {}});
        session.set({AuthStatus::signedIn, {}, {}, {}});
        auto overview = insightsOverviewProvider(f.context, InsightsRange());
        settle(overview);
        // The range is the same both times, so a second read proves that leaving signedIn emptied
        // the cache.
        QCOMPARE(f.gets("/api/analytics/overview"), 2);
    }
};

// No window is needed, but the core application is: its event loop delivers the replies that
// settle waits for.
QTEST_GUILESS_MAIN(TestInsightsQueries)
#include "tst_insightsqueries.moc"
