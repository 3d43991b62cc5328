/*
 * Checks how the cached menu lists are shared, discarded and read again, by counting the requests
 * that reach a scripted server. A provider called with a context and an outlet key returns the
 * cached query for that key, and an observer decides what a discard does: a watched query is read
 * again at once, an unwatched one is dropped. A test first lets its queries settle, then discards
 * or changes the session, and compares status, data and request counts. The last tests tie the
 * chosen outlet and the cache to signing in and out.
 */
#include "core/menu/menuqueries.h"
#include "core/query/watchedquery.h"
#include "core/session/authstateprovider.h"

#include "support/apitestrig.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

QJsonObject named(const QString &id, const QString &name, int order = 0)
{
    return {{QStringLiteral("_id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("order"), order}};
}

QJsonArray itemsNamed(const QString &name) { return {named(QStringLiteral("i1"), name)}; }

// The menu providers of one app context over a scripted backend.
struct Fixture
{
    // The override has to be in place before a provider is first read, so it is done while the
    // fixture is being built.
    Fixture() { context.overrideWith(apiClientProvider, *rig.client); }

    int gets(const QString &path, const QString &outlet) const
    {
        int count = 0;
        for (const RecordedRequest &request : rig.server.requestsTo("GET", QStringLiteral("/api") + path)) {
            const bool sentOutlet = request.query.hasQueryItem(QStringLiteral("outlet"));
            // With an empty outlet, only requests without any query count, so one that sends an
            // empty "outlet=" is not taken for a request to the main outlet. Otherwise the value
            // sent must equal the outlet.
            if (outlet.isEmpty() ? !sentOutlet && request.query.isEmpty()
                                 : request.query.queryItemValue(QStringLiteral("outlet")) == outlet)
                ++count;
        }
        return count;
    }

    // Declared before the context so that it is destroyed after it, since the context uses the
    // client that the rig owns.
    ApiTestRig rig;
    AppContext context;
};

// Waits until the query holds data or an error, so a caller that needs data has to check for it.
// The macro returns from this function alone when the time runs out, and the test goes on after
// the failure is recorded.
template<typename T>
void settle(const std::shared_ptr<Query<T>> &query)
{
    QTRY_VERIFY(query->status() != QueryStatus::loading);
}

const QStringList menuPaths{"/menu-item", "/category", "/main-category"};

} // namespace

Q_DECLARE_METATYPE(OutletKey)

class TestMenuQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoObserversOfOneKeyMakeOneGet()
    {
        Fixture f;
        // The held reply keeps the first read open, so the second observer joins while it is still
        // under way and not after it has finished.
        f.rig.server.route("GET", "/api/menu-item", ScriptedReply::json(200, itemsNamed("Dosa")).held());
        QObject firstPage;
        QObject secondPage;
        auto first = menuItemsProvider(f.context, QStringLiteral("o2"));
        first->watch(&firstPage, [] {});
        auto second = menuItemsProvider(f.context, QStringLiteral("o2"));
        second->watch(&secondPage, [] {});
        // Both calls must return the very same query object, not two with equal content.
        QCOMPARE(first, second);

        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        f.rig.server.releaseHeld();
        settle(first);
        QCOMPARE(f.rig.server.count("GET", "/api/menu-item"), 1);
        QCOMPARE(second->data()->first().name, QStringLiteral("Dosa"));
    }

    void hotelWideListsAreOneEntryEach()
    {
        Fixture f;
        // The reply has "New" (order 2) before "Spicy" (order 1), and the test expects "Spicy"
        // first, so the list is sorted by order and not kept as sent.
        f.rig.server.route("GET", "/api/tag", ScriptedReply::json(200, QJsonArray{named("t2", "New", 2), named("t1", "Spicy", 1)}));
        auto tags = tagsProvider(f.context);
        QCOMPARE(tagsProvider(f.context), tags);
        // Nobody watches this query, yet it settles: asking the provider for it is enough to start
        // the read.
        settle(tags);
        QCOMPARE(tags->data()->first().name, QStringLiteral("Spicy"));
        QCOMPARE(f.rig.server.count("GET", "/api/tag"), 1);
    }

    // none, the empty id and the main outlet's own id send two kinds of request but are
    // three entries: a discard of one leaves the others untouched.
    void eachKeyIsItsOwnEntry_data()
    {
        QTest::addColumn<OutletKey>("discarded");
        QTest::newRow("none") << OutletKey();
        QTest::newRow("empty id") << OutletKey(QString());
        QTest::newRow("main outlet's id") << OutletKey(QStringLiteral("main"));
    }
    void eachKeyIsItsOwnEntry()
    {
        QFETCH(OutletKey, discarded);
        Fixture f;
        f.rig.server.route("GET", "/api/main-category", ScriptedReply::json(200, QJsonArray{named("m1", "Breakfast")}));
        const QList<OutletKey> keys{std::nullopt, QString(), QStringLiteral("main")};
        QObject page;
        QList<std::shared_ptr<Query<QList<MainCategory>>>> queries;
        for (const OutletKey &key : keys) {
            queries.append(mainCategoriesProvider(f.context, key));
            queries.last()->watch(&page, [] {});
        }
        // Null, an empty id and "main" must not be folded into one key, even where they lead to
        // the same request.
        QVERIFY(queries.at(0) != queries.at(1) && queries.at(1) != queries.at(2) && queries.at(0) != queries.at(2));
        for (const auto &query : queries)
            settle(query);
        // none and the empty id send the same GET at once, which the client shares.
        QCOMPARE(f.gets("/main-category", {}), 1);
        QCOMPARE(f.gets("/main-category", "main"), 1);

        mainCategoriesProvider.discard(f.context, discarded);
        // Only the discarded entry goes back to loading. The comparison tells an unset key from
        // one that holds an empty string, so exactly one index matches.
        for (qsizetype i = 0; i < keys.size(); ++i)
            QCOMPARE(queries.at(i)->status(), keys.at(i) == discarded ? QueryStatus::loading : QueryStatus::data);
        settle(queries.at(keys.indexOf(discarded)));
        // Two requests served the three entries at the start, one shared and one for "main", and
        // the discard adds one more, whichever key it was.
        QCOMPARE(f.rig.server.count("GET", "/api/main-category"), 3);
    }

    void discardKeepsTheOldValueWhileReading()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/menu-item", ScriptedReply::json(200, itemsNamed("Dosa")));
        WatchedQuery<QList<MenuItem>> shown([] {});
        shown.set(menuItemsProvider(f.context, std::nullopt));
        settle(shown.query());

        // The second reply is held so that the time between the discard and the new data can be
        // looked at.
        f.rig.server.route("GET", "/api/menu-item", ScriptedReply::json(200, itemsNamed("Masala Dosa")).held());
        menuItemsProvider.discard(f.context, std::nullopt);
        // The status changes within discard() itself, because the entry is watched, while data()
        // goes on giving the former list. A page can thus keep its rows on screen during a reload.
        QCOMPARE(shown.status(), QueryStatus::loading);
        QCOMPARE(shown.data()->first().name, QStringLiteral("Dosa"));
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        QCOMPARE(shown.data()->first().name, QStringLiteral("Dosa"));

        f.rig.server.releaseHeld();
        settle(shown.query());
        QCOMPARE(shown.status(), QueryStatus::data);
        QCOMPARE(shown.data()->first().name, QStringLiteral("Masala Dosa"));
    }

    void failedReadKeepsTheOldValueBesideTheError()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/add-on", ScriptedReply::json(200, QJsonArray{named("a1", "Raita")}));
        QObject page;
        auto addOns = addOnsProvider(f.context);
        addOns->watch(&page, [] {});
        settle(addOns);

        // From here on the same path answers with an error, so the discard below starts a read
        // that fails.
        f.rig.server.route("GET", "/api/add-on",
                           ScriptedReply::json(404, QJsonObject{{QStringLiteral("message"), QStringLiteral("Gone.")}}));
        addOnsProvider.discard(f.context);
        settle(addOns);
        QCOMPARE(addOns->status(), QueryStatus::error);
        QVERIFY(addOns->error());
        // Status and data are independent: after a failure the query reports the error and still
        // holds the last good list.
        QCOMPARE(addOns->data()->first().name, QStringLiteral("Raita"));
    }

    void unobservedEntryIsReadAfreshWhenNextAskedFor()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/category", ScriptedReply::json(200, QJsonArray{named("s1", "Curries")}));
        auto before = subcategoriesProvider(f.context, QStringLiteral("o2"));
        settle(before);

        // With no observer the discard sends nothing, so the count stays at 1. The next call to
        // the provider makes a new entry, and that one sends the second request.
        subcategoriesProvider.discard(f.context, QStringLiteral("o2"));
        QCOMPARE(f.rig.server.count("GET", "/api/category"), 1);
        auto after = subcategoriesProvider(f.context, QStringLiteral("o2"));
        // The test still holds the old entry through its shared pointer, so its address cannot be
        // reused and the comparison proves that a new one was made.
        QVERIFY(after != before);
        settle(after);
        QCOMPARE(f.rig.server.count("GET", "/api/category"), 2);
    }

    void aPageFollowsTheChosenOutletOnly()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/menu-item", ScriptedReply::json(200, itemsNamed("Dosa")));
        int changes = 0;
        WatchedQuery<QList<MenuItem>> shown([&changes] { ++changes; });
        shown.set(menuItemsProvider(f.context, std::nullopt));
        // Keeps the first query alive after the page has moved on, so its status can be read at
        // the end.
        auto former = shown.query();
        settle(former);
        shown.set(menuItemsProvider(f.context, QStringLiteral("o2")));
        settle(shown.query());
        // Taken after both reads have settled, so any later rise could come only from the discard
        // of the outlet that was left.
        const int changesBefore = changes;

        // The outlet left behind is no longer watched: a discard drops it instead of reading it.
        menuItemsProvider.discard(f.context, std::nullopt);
        QCOMPARE(former->status(), QueryStatus::data);
        QCOMPARE(changes, changesBefore);
        QCOMPARE(f.gets("/menu-item", {}), 1);
    }

    void dashboardRefreshDiscardsEveryOutletOfTheThreeLists()
    {
        Fixture f;
        for (const QString &path : menuPaths)
            f.rig.server.route("GET", QStringLiteral("/api") + path, ScriptedReply::json(200, QJsonArray()));
        f.rig.server.route("GET", "/api/outlets", ScriptedReply::json(200, QJsonArray()));
        QObject page;
        QList<std::shared_ptr<QueryBase>> menus;
        // Three keys with three lists each give nine watched queries, among them both forms of key
        // that name no outlet.
        for (const OutletKey &key : {OutletKey(), OutletKey(QString()), OutletKey(QStringLiteral("o2"))}) {
            menus.append(menuItemsProvider(f.context, key));
            menus.append(subcategoriesProvider(f.context, key));
            menus.append(mainCategoriesProvider(f.context, key));
        }
        auto outlets = outletsProvider(f.context);
        for (const auto &query : menus)
            query->watch(&page, [] {});
        outlets->watch(&page, [] {});
        // All must have data before the discard. A query still in its first read would be loading
        // anyway and would prove nothing.
        QTRY_VERIFY(outlets->status() == QueryStatus::data
                    && std::all_of(menus.cbegin(), menus.cend(), [](const auto &q) { return q->status() == QueryStatus::data; }));

        discardAllOutletMenus(f.context);
        for (const auto &query : menus)
            QVERIFY2(query->status() == QueryStatus::loading, qPrintable(query->key()));
        // The list of outlets is watched in the same way but is not a menu list, so it must keep
        // its data.
        QCOMPARE(outlets->status(), QueryStatus::data);
    }

    // After "make main" the keys that name no outlet mean the new main outlet; what they
    // hold is the former one's menu, which a following "Delete All" must not be shown over.
    void stalenessAfterAChangeOfMainOutlet_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<OutletKey>>("discarded");
        QTest::addColumn<QList<OutletKey>>("kept");
        const OutletKey none;
        const OutletKey empty = QString();
        const OutletKey main = QStringLiteral("main");
        const OutletKey bar = QStringLiteral("bar");
        // "main" is kept because that key names its outlet outright: its menu is the same
        // whichever outlet is the main one. Only the keys without a name change their meaning.
        QTest::newRow("another outlet made main") << "make main" << QList<OutletKey>{none, empty} << QList<OutletKey>{main, bar};
        // An import changes the menu of one outlet. For the main outlet that menu is held under
        // three keys, so none, the empty id and its own id are all stale; for another outlet only
        // its own key is.
        QTest::newRow("import into the main outlet")
            << "import main" << QList<OutletKey>{none, empty, main} << QList<OutletKey>{bar};
        QTest::newRow("import into another outlet") << "import bar" << QList<OutletKey>{bar} << QList<OutletKey>{none, empty, main};
    }
    void stalenessAfterAChangeOfMainOutlet()
    {
        QFETCH(QString, change);
        QFETCH(QList<OutletKey>, discarded);
        QFETCH(QList<OutletKey>, kept);
        Fixture f;
        for (const QString &path : menuPaths)
            f.rig.server.route("GET", QStringLiteral("/api") + path, ScriptedReply::json(200, QJsonArray()));
        QObject page;
        auto menusOf = [&f](const OutletKey &key) {
            return QList<std::shared_ptr<QueryBase>>{menuItemsProvider(f.context, key),
                                                     subcategoriesProvider(f.context, key),
                                                     mainCategoriesProvider(f.context, key)};
        };
        QList<std::shared_ptr<QueryBase>> all;
        // In each row the two lists together hold all four keys, so twelve queries are watched and
        // each is checked on one side or the other.
        for (const OutletKey &key : discarded + kept)
            all += menusOf(key);
        for (const auto &query : all)
            query->watch(&page, [] {});
        QTRY_VERIFY(std::all_of(all.cbegin(), all.cend(), [](const auto &q) { return q->status() == QueryStatus::data; }));

        Outlet outlet;
        outlet.id = change == u"import bar" ? QStringLiteral("bar") : QStringLiteral("main");
        // This flag, not the id, tells discardMenuOfOutlet() that the keys without a name mean
        // this outlet too.
        outlet.isDefault = change == u"import main";
        if (change == u"make main")
            discardMainOutletMenus(f.context);
        else
            discardMenuOfOutlet(f.context, outlet);

        for (const OutletKey &key : discarded) {
            for (const auto &query : menusOf(key))
                QVERIFY2(query->status() == QueryStatus::loading, qPrintable(query->key()));
        }
        // Without this half, a discard of the whole cache would pass. The kept queries must have
        // their data at once, with no wait for a new read.
        for (const OutletKey &key : kept) {
            for (const auto &query : menusOf(key))
                QVERIFY2(query->status() == QueryStatus::data, qPrintable(query->key()));
        }
    }

    void chosenOutletGoesBackToTheMainOneOnSignOut()
    {
        Fixture f;
        auto &session = f.context.read(authStateProvider);
        session.set({AuthStatus::signedIn, {}, {}, {}});
        auto &selected = f.context.read(selectedOutletIdProvider);
        QCOMPARE(selected.value(), OutletKey());
        selected.set(QStringLiteral("bar"));

        // A change to the profile also notifies those who follow the session, but the user is
        // still signed in, so the chosen outlet has to stay.
        session.update([](AuthState &state) { state.profile = Profile(); });
        QCOMPARE(selected.value(), OutletKey(QStringLiteral("bar")));
        session.set({AuthStatus::signedOut, {}, {}, {}});
        QCOMPARE(selected.value(), OutletKey());
    }

    // The app clears its query cache on sign-out; the next account starts from the main
    // outlet and reads every list afresh.
    void nextAccountReadsItsOwnMenu()
    {
        Fixture f;
        auto &session = f.context.read(authStateProvider);
        // Ties the cache to the session. It has to happen before the sign-out below, which is what
        // empties the cache.
        f.context.read(queryCacheProvider).followSession(session);
        f.rig.server.route("GET", "/api/menu-item", ScriptedReply::json(200, itemsNamed("Mojito")));
        session.set({AuthStatus::signedIn, {}, {}, {}});
        auto &selected = f.context.read(selectedOutletIdProvider);
        selected.set(QStringLiteral("bar"));
        auto former = menuItemsProvider(f.context, selected.value());
        auto formerMain = menuItemsProvider(f.context, std::nullopt);
        settle(former);
        settle(formerMain);

        session.set({AuthStatus::signedOut, {}, {}, {}});
        // The path answers with a different dish for the second account, so "Dosa" can come only
        // from a new read and "Mojito" would show a list left over from the first.
        f.rig.server.route("GET", "/api/menu-item", ScriptedReply::json(200, itemsNamed("Dosa")));
        session.set({AuthStatus::signedIn, {}, {}, {}});
        // The sign-out has set the selection back to none, so this asks for the same key as
        // formerMain. A different object shows that the old entry did not survive.
        auto next = menuItemsProvider(f.context, selected.value());
        QVERIFY(next != formerMain);
        settle(next);
        QCOMPARE(next->data()->first().name, QStringLiteral("Dosa"));
        // One read of the main outlet for each account. "bar" was read by the first account alone,
        // so nothing reads the former selection again after the change.
        QCOMPARE(f.gets("/menu-item", {}), 2);
        QCOMPARE(f.gets("/menu-item", "bar"), 1);
    }
};

// The guiless main provides a QCoreApplication, whose event loop the queries and the scripted
// server need, without asking for a display.
QTEST_GUILESS_MAIN(TestMenuQueries)
#include "tst_menuqueries.moc"
