/*
 * Checks a cache that keeps one shared query per key, where a query reads asynchronously and holds
 * its status, last value and error. The first use of a key starts the read; later uses join it or
 * get the held value. Invalidating reads watched queries again and drops unwatched ones, and a
 * followed session decides whether anything is kept or read. Reads come from a fake source that
 * numbers its answers in the order they start, so a value tells which read it came from. Time
 * moves only through advance(), which lets a test look at a query between request and answer.
 */
#include "core/query/querycache.h"

#include "core/errorlog.h"

#include "support/faketime.h"

#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// A backend stand-in whose answers arrive after a delay on the fake timers.
class FakeSource
{
public:
    explicit FakeSource(FakeTimerService &timers)
        : m_timers(timers)
    {
    }

    // Each read answers the next value after delay, or fails when failNext is set.
    Query<int>::Fetch reader(std::chrono::milliseconds delay = 10ms)
    {
        // The lambda only calls the coroutine and is not one itself, so its captures need not
        // outlive the read. The delay is copied into the coroutine, but the source is reached by
        // pointer and must still exist when the sleep ends.
        return [this, delay]() { return read(delay); };
    }

    // Counts reads when they start, so reads still under way and failed ones are included.
    int reads = 0;
    int nextValue = 1;
    bool failNext = false;

private:
    QCoro::Task<int> read(std::chrono::milliseconds delay)
    {
        ++reads;
        // Taken before the sleep, so values follow the order of asking even when answers arrive in
        // another order. A failing read uses up a number too.
        const int value = nextValue++;
        // The exchange resets the flag, so it fails one read only: the next to start after it was
        // set.
        const bool fail = std::exchange(failNext, false);
        co_await m_timers.sleep(delay);
        if (fail)
            throw ApiException(QStringLiteral("Server error. Please try again."), 500);
        co_return value;
    }

    FakeTimerService &m_timers;
};

} // namespace

// Tests that use a source declare timers, source and cache in that order. Locals are destroyed in
// reverse, so the cache goes before the source and timers its reads refer to.
class TestQueryCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstUseLoadsThenHoldsData()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto query = cache.query<int>(QStringLiteral("/orders"), source.reader());
        // Asking for the query has already started the read; no separate call is needed.
        QCOMPARE(query->status(), QueryStatus::loading);
        QVERIFY(!query->data());
        timers.advance(10ms);
        QCOMPARE(query->status(), QueryStatus::data);
        QCOMPARE(query->data(), 1);
        QCOMPARE(source.reads, 1);
    }

    void sameKeySharesTheReadInFlight()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto first = cache.query<int>(QStringLiteral("/orders"), source.reader());
        timers.advance(5ms);
        // Asked halfway through the first read. Joining it means the answer comes after 5 ms more;
        // a read of its own would need 10 ms and raise the count to 2.
        auto second = cache.query<int>(QStringLiteral("/orders"), source.reader());
        QCOMPARE(first, second);
        timers.advance(5ms);
        QCOMPARE(source.reads, 1);
        QCOMPARE(second->data(), 1);

        // A later use gets the cached value without a read.
        auto third = cache.query<int>(QStringLiteral("/orders"), source.reader());
        QCOMPARE(third->status(), QueryStatus::data);
        QCOMPARE(source.reads, 1);
    }

    void failureIsHeldAndRefetchRecovers()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        source.failNext = true;
        auto query = cache.query<int>(QStringLiteral("/orders"), source.reader());
        timers.advance(10ms);
        QCOMPARE(query->status(), QueryStatus::error);
        QVERIFY(query->error());
        QCOMPARE(query->error()->message(), QStringLiteral("Server error. Please try again."));
        QCOMPARE(query->error()->statusCode(), 500);

        // The failure was used up by the first read, so this one succeeds. It gives 2 because the
        // failed read took 1.
        query->refetch();
        QCOMPARE(query->status(), QueryStatus::loading);
        // The old error is cleared when the new read starts, not when its answer comes.
        QVERIFY(!query->error());
        timers.advance(10ms);
        QCOMPARE(query->status(), QueryStatus::data);
        QCOMPARE(query->data(), 2);
    }

    void lastValueStaysWhileReadingAgain()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto query = cache.query<int>(QStringLiteral("/orders"), source.reader());
        timers.advance(10ms);
        source.failNext = true;
        query->refetch();
        QCOMPARE(query->data(), 1);
        timers.advance(10ms);
        QCOMPARE(query->status(), QueryStatus::error);
        // A failed refetch changes the status but keeps the earlier value, so status error does
        // not mean that data() is empty.
        QCOMPARE(query->data(), 1);
    }

    void fetchThatThrowsAtOnceIsAnError()
    {
        QueryCache cache;
        // The body has no co_ keyword, so this is a plain function: the exception leaves the call
        // itself instead of being stored in a task. The query must catch it there too.
        auto query = cache.query<int>(QStringLiteral("/x"), []() -> QCoro::Task<int> {
            throw std::runtime_error("no client");
        });
        QCOMPARE(query->status(), QueryStatus::error);
        // Not a failure of backend work: shown as the generic message and logged as a fault.
        QCOMPARE(query->error()->message(), QStringLiteral("Something went wrong."));
        QCOMPARE(errorLog().last().error, QStringLiteral("no client"));
        QCOMPARE(errorLog().last().tag, QStringLiteral("zone"));
    }

    void olderAnswerArrivingLateIsIgnored()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        int delay = 20;
        // The delay is chosen anew at each call: 20 ms for the first read and 10 ms for those
        // after it.
        auto query = cache.query<int>(QStringLiteral("/orders"), [&]() {
            const auto fetch = source.reader(std::chrono::milliseconds(delay));
            delay = 10;
            return fetch();
        });
        query->refetch(); // the second read answers before the first
        // At 10 ms the second read answers with 2. The first read's 1 arrives at 20 ms and must
        // not replace it, since a newer read has begun since.
        timers.advance(10ms);
        QCOMPARE(query->data(), 2);
        timers.advance(10ms);
        QCOMPARE(query->data(), 2);
        QCOMPARE(query->status(), QueryStatus::data);
    }

    void watchersHearEveryChange()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto query = cache.query<int>(QStringLiteral("/orders"), source.reader());
        QObject page;
        QList<QueryStatus> seen;
        // Watching begins while the first read is under way and does not report the current state,
        // so the list starts with data and not with loading.
        query->watch(&page, [&] { seen.append(query->status()); });
        timers.advance(10ms);
        query->refetch();
        timers.advance(10ms);
        QCOMPARE(seen, (QList<QueryStatus>{QueryStatus::data, QueryStatus::loading, QueryStatus::data}));
    }

    void invalidateReadsWatchedQueriesAgain()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto query = cache.query<int>(QStringLiteral("/category?outlet=a"), source.reader());
        QObject page;
        query->watch(&page, [] {});
        timers.advance(10ms);

        // The prefix also covers keys with parameters. As the query is watched, it stays in the
        // cache and reads again in place, showing its old value meanwhile.
        cache.invalidate(QStringLiteral("/category"));
        QVERIFY(cache.contains(QStringLiteral("/category?outlet=a")));
        QCOMPARE(query->status(), QueryStatus::loading);
        QCOMPARE(query->data(), 1);
        timers.advance(10ms);
        QCOMPARE(query->data(), 2);
        QCOMPARE(source.reads, 2);
    }

    void invalidateDropsUnwatchedQueries()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto old = cache.query<int>(QStringLiteral("/category"), source.reader());
        timers.advance(10ms);

        // Nobody watches the query, though the test still holds a pointer to it: holding alone
        // does not keep a key in the cache. It is dropped without a new read.
        cache.invalidate(QStringLiteral("/category"));
        QVERIFY(!cache.contains(QStringLiteral("/category")));
        QCOMPARE(source.reads, 1);

        auto fresh = cache.query<int>(QStringLiteral("/category"), source.reader());
        // The next use builds a new query with its own read. The dropped one is cut off and keeps
        // the value 1 for whoever still holds it.
        QVERIFY(fresh != old);
        timers.advance(10ms);
        QCOMPARE(fresh->data(), 2);
        QCOMPARE(old->data(), 1);
    }

    void watchEndsWithItsContext()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto query = cache.query<int>(QStringLiteral("/tags"), source.reader());
        {
            // The watch lasts as long as its context object. Destroying the page ends it with no
            // further call, and the query then counts as unwatched and can be dropped.
            QObject page;
            query->watch(&page, [] {});
            QVERIFY(query->isWatched());
        }
        QVERIFY(!query->isWatched());
        cache.invalidate(QStringLiteral("/tags"));
        QVERIFY(!cache.contains(QStringLiteral("/tags")));
    }

    void invalidateLeavesOtherKeys()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        // A prefix must end at a boundary in the key: "/menu/12" lies under "/menu", but
        // "/menu-item" merely begins with the same letters. None of these is watched, so a match
        // shows as a dropped key.
        const QStringList keys{"/menu", "/menu-item", "/menu-item?outlet=a", "/menu/12", "/category"};
        for (const QString &key : keys)
            cache.query<int>(key, source.reader());
        cache.invalidate(QStringLiteral("/menu"));
        QVERIFY(!cache.contains(QStringLiteral("/menu")));
        QVERIFY(!cache.contains(QStringLiteral("/menu/12")));
        QVERIFY(cache.contains(QStringLiteral("/menu-item")));
        QVERIFY(cache.contains(QStringLiteral("/menu-item?outlet=a")));
        QVERIFY(cache.contains(QStringLiteral("/category")));
    }

    void invalidateKeyTouchesThatKeyOnly()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto watched = cache.query<int>(QStringLiteral("/menu-item"), source.reader());
        QObject page;
        watched->watch(&page, [] {});
        // These would all match "/menu-item" as a prefix. The first has an empty parameter value
        // and still counts as a key of its own.
        const QStringList others{"/menu-item?outlet=", "/menu-item?outlet=a", "/menu-item/12"};
        for (const QString &key : others)
            cache.query<int>(key, source.reader());
        timers.advance(10ms);
        QCOMPARE(source.reads, 4);

        cache.invalidateKey(QStringLiteral("/menu-item"));
        QCOMPARE(watched->status(), QueryStatus::loading);
        // Four first reads plus one for the watched key. Had the call touched the others, it would
        // have dropped them, since they are unwatched.
        QCOMPARE(source.reads, 5);
        for (const QString &key : others)
            QVERIFY2(cache.contains(key), qPrintable(key));

        // Run on an unwatched key, the same call drops it instead of reading again.
        cache.invalidateKey(QStringLiteral("/menu-item?outlet="));
        QVERIFY(!cache.contains(QStringLiteral("/menu-item?outlet=")));
        QVERIFY(cache.contains(QStringLiteral("/menu-item?outlet=a")));
        QVERIFY(cache.contains(QStringLiteral("/menu-item")));
    }

    void forgetDropsOnlyAnUnwatchedKeyAndItsLateAnswer()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto watched = cache.query<int>(QStringLiteral("/a"), source.reader());
        QObject page;
        watched->watch(&page, [] {});
        auto unwatched = cache.query<int>(QStringLiteral("/b"), source.reader());

        // The watched key is left alone, the unwatched one is removed, and an unknown key is
        // ignored. Unlike invalidating, this starts no read, so the count stays at the two first
        // reads.
        cache.forget(QStringLiteral("/a"));
        cache.forget(QStringLiteral("/b"));
        cache.forget(QStringLiteral("/none"));
        QVERIFY(cache.contains(QStringLiteral("/a")));
        QVERIFY(!cache.contains(QStringLiteral("/b")));
        QCOMPARE(source.reads, 2);

        timers.advance(10ms);
        QCOMPARE(watched->status(), QueryStatus::data);
        // The read of "/b" was under way when the key was dropped. Its answer must not reach the
        // query, which therefore stays loading.
        QCOMPARE(unwatched->status(), QueryStatus::loading);
    }

    void clearDropsEverythingAndLateAnswers()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        auto loading = cache.query<int>(QStringLiteral("/orders"), source.reader());
        QObject page;
        loading->watch(&page, [] {});
        cache.query<int>(QStringLiteral("/staff"), source.reader());

        // Clearing removes watched queries as well, where invalidating would keep them and read
        // again.
        cache.clear();
        QVERIFY(!cache.contains(QStringLiteral("/orders")));
        QVERIFY(!cache.contains(QStringLiteral("/staff")));
        timers.advance(10ms);
        // The previous session's answer lands nowhere.
        QCOMPARE(loading->status(), QueryStatus::loading);
        QVERIFY(!loading->data());
    }

    void clearedWhenTheSessionSignsOut()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        State<AuthState> session;
        cache.followSession(session);

        session.set({AuthStatus::signedIn, {}, {}, {}});
        cache.query<int>(QStringLiteral("/orders"), source.reader());
        // The session changes here but its status does not, so the cache must keep its entries.
        session.update([](AuthState &state) { state.profile = Profile(); });
        QVERIFY(cache.contains(QStringLiteral("/orders")));

        session.set({AuthStatus::signedOut, {}, {}, QStringLiteral("Please sign in again.")});
        QVERIFY(!cache.contains(QStringLiteral("/orders")));
    }

    void nothingIsCachedOrReadWithoutAHotel_data()
    {
        QTest::addColumn<AuthStatus>("status");
        QTest::newRow("signed out") << AuthStatus::signedOut;
        QTest::newRow("signed in, hotel not set up") << AuthStatus::needsSetup;
    }
    void nothingIsCachedOrReadWithoutAHotel()
    {
        QFETCH(AuthStatus, status);
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        State<AuthState> session;
        cache.followSession(session);
        session.set({status, {}, {}, {}});

        // Without a usable session the caller still gets a query object, never null, but it is
        // neither stored nor read.
        auto asked = cache.query<int>(QStringLiteral("/orders"), source.reader());
        timers.advance(10ms);
        QVERIFY(!cache.contains(QStringLiteral("/orders")));
        QCOMPARE(source.reads, 0);
        // Each such call builds a separate query. The first is still held here, so the two cannot
        // share an address by chance.
        QVERIFY(cache.query<int>(QStringLiteral("/orders"), source.reader()) != asked);

        session.set({AuthStatus::signedIn, {}, {}, {}});
        // The earlier uses left nothing behind under this key, so the first use after sign-in
        // stores the query and starts its read.
        auto signedIn = cache.query<int>(QStringLiteral("/orders"), source.reader());
        QVERIFY(cache.contains(QStringLiteral("/orders")));
        timers.advance(10ms);
        QCOMPARE(source.reads, 1);
        QCOMPARE(signedIn->status(), QueryStatus::data);
    }

    // The router hears of a sign-in before the cache does, and builds the first page at once:
    // that page's reads count for the new session.
    void aPageBuiltAsTheSessionStartsReads()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        State<AuthState> session({AuthStatus::signedOut, {}, {}, {}});
        std::shared_ptr<Query<int>> firstPage;
        QObject router;
        // Subscribing before followSession() puts this callback ahead of the cache's own. It asks
        // for a query while the cache has not yet been told of the sign-in.
        session.select(&router, &AuthState::status, [&](AuthStatus status) {
            if (status == AuthStatus::signedIn)
                firstPage = cache.query<int>(QStringLiteral("/orders"), source.reader());
        });
        cache.followSession(session);

        session.set({AuthStatus::signedIn, {}, {}, {}});
        QVERIFY(firstPage);
        // The cache's own handling of the sign-in comes after this query was made. It must not
        // clear it, nor may the query have been refused because of the earlier signed-out state.
        QVERIFY(cache.contains(QStringLiteral("/orders")));
        timers.advance(10ms);
        QCOMPARE(source.reads, 1);
        QCOMPARE(firstPage->status(), QueryStatus::data);
    }

    void clearedWhenTheHotelIsGone()
    {
        FakeTimerService timers;
        FakeSource source(timers);
        QueryCache cache;
        State<AuthState> session;
        cache.followSession(session);
        session.set({AuthStatus::signedIn, {}, {}, {}});
        cache.query<int>(QStringLiteral("/insights"), source.reader());

        // Losing the hotel clears the cache just as signing out does, though the user is still
        // signed in.
        session.set({AuthStatus::needsSetup, {}, {}, {}});
        QVERIFY(!cache.contains(QStringLiteral("/insights")));
    }

    void keyUsedWithAnotherTypeIsRefused()
    {
        QueryCache cache;
        cache.query<int>(QStringLiteral("/x"), []() -> QCoro::Task<int> { co_return 1; });
        // A key is bound to the value type of its first use. Asking for it with another type
        // throws instead of handing out a query of the wrong type.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, cache.query<QString>(QStringLiteral("/x"), []() -> QCoro::Task<QString> {
            co_return QString();
        }));
    }

    void queryKeys_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<QString>("key");
        QTest::newRow("no parameters") << "/restaurant" << QVariantMap() << "/restaurant";
        QTest::newRow("sorted by name") << "/orders" << QVariantMap{{"to", "2026-03-05"}, {"from", "2026-03-01"}}
                                        << "/orders?from=2026-03-01&to=2026-03-05";
        // Encoding keeps the separators unambiguous: & becomes %26, = becomes %3D and a blank %20.
        // Left as it is, this single value would read as two parameters.
        QTest::newRow("values encoded") << "/menu-item" << QVariantMap{{"outlet", "a&b=c d"}}
                                        << "/menu-item?outlet=a%26b%3Dc%20d";
        QTest::newRow("names encoded") << "/x" << QVariantMap{{"a b", "1"}} << "/x?a%20b=1";
    }
    void queryKeys()
    {
        QFETCH(QString, path);
        QFETCH(QVariantMap, parameters);
        QFETCH(QString, key);
        QMap<QString, QString> texts;
        // The values are turned into text for queryKey(). Both maps are ordered by name, so "from"
        // comes before "to" however the row lists them.
        for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
            texts.insert(it.key(), it.value().toString());
        QCOMPARE(queryKey(path, texts), key);
    }

    void keyPrefixes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "/category" << "/category" << true;
        QTest::newRow("with query") << "/category?outlet=a" << "/category" << true;
        QTest::newRow("sub path") << "/category/12" << "/category" << true;
        // The character after the prefix decides: "/", "?" or "&" starts a new part of the key,
        // while "-" continues the word.
        QTest::newRow("longer word") << "/category-x" << "/category" << false;
        // This prefix brings its own boundary, so the "9" right after it need not be a separator.
        QTest::newRow("prefix ends in slash") << "/table/9" << "/table/" << true;
        QTest::newRow("more parameters") << "/orders?from=a&to=b" << "/orders?from=a" << true;
        // "from=a" is followed by "b" and not by "&", so it is another value and not the same one
        // with more parameters.
        QTest::newRow("other value") << "/orders?from=ab" << "/orders?from=a" << false;
        QTest::newRow("empty prefix") << "/anything" << "" << true;
        QTest::newRow("unrelated") << "/staff" << "/category" << false;
    }
    void keyPrefixes()
    {
        QFETCH(QString, key);
        QFETCH(QString, prefix);
        QFETCH(bool, matches);
        QCOMPARE(queryKeyHasPrefix(key, prefix), matches);
    }
};

QTEST_GUILESS_MAIN(TestQueryCache)
#include "tst_querycache.moc"
