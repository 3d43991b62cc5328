/*
 * Runs MenuRepository against a scripted HTTP server and checks both the requests it sends and
 * what it makes of the replies. A test that talks to the server builds its own ApiTestRig and a
 * repository on that rig's client, then wraps the returned task in a probe. Replies are routed
 * before the call, and values or recorded requests are read once the probe is done. List reads
 * with different record types are folded into one ListRead signature, so that table rows can share
 * a test body and compare plain ids.
 */
#include "core/repositories/menurepository.h"

#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// Smallest object the list tests need. An empty name falls back to the id, so record("r1", 1)
// gives _id "r1", order 1 and name "r1", and a name is passed where a test looks at it.
QJsonObject record(const QString &id, int order, const QString &name = {})
{
    return {{QStringLiteral("_id"), id}, {QStringLiteral("order"), order},
            {QStringLiteral("name"), name.isEmpty() ? id : name}};
}

// Keeps the order of the records, so comparing the result checks the sorting as well as which
// records came through.
template<typename Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &r : records)
        ids.append(r.id);
    return ids;
}

// Waits for the task and hands out its value. On failure or timeout it returns a default T instead
// of reading a value that is not there, and the caller's comparison then reports the mismatch. A
// test that expects a failure has to look at the probe itself.
template<typename T>
T settled(const TaskProbe<T> &probe)
{
    // QTRY_VERIFY leaves the enclosing function with a bare return when it times out, which would
    // not compile in a function returning T. The lambda takes that return, so execution goes on
    // below after a timeout and isDone() has to be asked again.
    [&] { QTRY_VERIFY(probe.isDone()); }();
    if (probe.failed())
        qWarning() << "failed:" << probe.error().message();
    return probe.isDone() && !probe.failed() ? probe.value() : T();
}

// The ids each list read gives, whatever its record type.
using ListRead = std::function<QCoro::Task<QStringList>(MenuRepository &, OutletKey)>;

// Adapts a read that takes an outlet. The lambda's capture lives in the closure and not in the
// coroutine frame, so read is used before the co_await and not after it. The repository is held by
// reference and must outlive the task.
template<typename Record>
ListRead listRead(QCoro::Task<QList<Record>> (MenuRepository::*read)(OutletKey))
{
    return [read](MenuRepository &menu, OutletKey outlet) -> QCoro::Task<QStringList> {
        auto call = (menu.*read)(std::move(outlet));
        co_return idsOf(co_await call);
    };
}

// Chosen by overload resolution for reads without a parameter. The outlet given by the caller is
// dropped here, so one table can hold both kinds of read.
template<typename Record>
ListRead listRead(QCoro::Task<QList<Record>> (MenuRepository::*read)())
{
    return [read](MenuRepository &menu, OutletKey) -> QCoro::Task<QStringList> {
        auto call = (menu.*read)();
        co_return idsOf(co_await call);
    };
}

} // namespace

// Test columns are stored as QVariant, which needs both types known to the meta-type system. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(OutletKey)
Q_DECLARE_METATYPE(ListRead)

class TestMenuRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No key and an empty id both give an empty map, so no "outlet" parameter is sent with an
    // empty value. The id is not trimmed: a single blank still counts as an id and is passed on as
    // it is.
    void outletQueryNamesOnlyARealId_data()
    {
        QTest::addColumn<OutletKey>("key");
        QTest::addColumn<QVariantMap>("query");
        QTest::newRow("none is the main outlet") << OutletKey() << QVariantMap();
        QTest::newRow("an empty id names no outlet") << OutletKey(QString()) << QVariantMap();
        QTest::newRow("an id") << OutletKey(QStringLiteral("o-2")) << QVariantMap{{"outlet", "o-2"}};
        QTest::newRow("a blank is an id") << OutletKey(QStringLiteral(" ")) << QVariantMap{{"outlet", " "}};
    }
    void outletQueryNamesOnlyARealId()
    {
        QFETCH(OutletKey, key);
        QFETCH(QVariantMap, query);
        QCOMPARE(outletQuery(key), query);
    }

    // Three outlet reads times three keys, plus three reads without an outlet, make twelve rows.
    // The id "a&b" is there for the encoding: sent raw, the "&" would end the value at "a" and
    // begin a second parameter "b".
    void perOutletReadsCarryTheOutlet_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ListRead>("read");
        QTest::addColumn<OutletKey>("key");
        QTest::addColumn<QString>("sentQuery");
        const QList<std::pair<QString, ListRead>> reads{
            {QStringLiteral("/menu-item"), listRead(&MenuRepository::listMenuItems)},
            {QStringLiteral("/category"), listRead(&MenuRepository::listSubcategories)},
            {QStringLiteral("/main-category"), listRead(&MenuRepository::listMainCategories)},
        };
        for (const auto &[path, read] : reads) {
            const QByteArray name = path.toUtf8();
            QTest::newRow(name + " for the main outlet") << path << read << OutletKey() << QString();
            QTest::newRow(name + " for an empty id") << path << read << OutletKey(QString()) << QString();
            QTest::newRow(name + " for an outlet")
                << path << read << OutletKey(QStringLiteral("a&b")) << QStringLiteral("outlet=a%26b");
        }
        // These rows pass "o-2" and still expect an empty query, since the adapter for
        // parameterless reads discards the key.
        const QList<std::pair<QString, ListRead>> hotelWide{
            {QStringLiteral("/outlets"), listRead(&MenuRepository::listOutlets)},
            {QStringLiteral("/add-on"), listRead(&MenuRepository::listAddOns)},
            {QStringLiteral("/tag"), listRead(&MenuRepository::listTags)},
        };
        for (const auto &[path, read] : hotelWide) {
            QTest::newRow(path.toUtf8() + " ignores the outlet")
                << path << read << OutletKey(QStringLiteral("o-2")) << QString();
        }
    }
    void perOutletReadsCarryTheOutlet()
    {
        QFETCH(QString, path);
        QFETCH(ListRead, read);
        QFETCH(OutletKey, key);
        QFETCH(QString, sentQuery);
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("GET", QStringLiteral("/api") + path, ScriptedReply::json(200, QJsonArray{record("r1", 1)}));

        TaskProbe probe(read(menu, key));
        QCOMPARE(settled(probe), QStringList{"r1"});

        // Read after settled() has waited, when the request has been recorded. The size check also
        // guards first(), because a failing QCOMPARE leaves the test.
        const auto sent = rig.server.requestsTo("GET", QStringLiteral("/api") + path);
        QCOMPARE(sent.size(), 1);
        // FullyEncoded keeps the escapes in the comparison, so the row for "a&b" is held against
        // "outlet=a%26b" as it went over the wire.
        QCOMPARE(sent.first().query.toString(QUrl::FullyEncoded), sentQuery);
    }

    // The server sends orders 3, 1, 2, which is neither ascending nor descending, so a sorted list
    // and an untouched one cannot be mistaken for each other. Main categories, add-ons and tags
    // are sorted by order; items, subcategories and outlets keep the server's sequence.
    void sortedOrKeptAsSent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ListRead>("read");
        QTest::addColumn<QStringList>("ids");
        const QStringList sorted{"first", "second", "third"};
        const QStringList asSent{"third", "first", "second"};
        QTest::newRow("main categories by order") << "/main-category" << listRead(&MenuRepository::listMainCategories) << sorted;
        QTest::newRow("add-ons by order") << "/add-on" << listRead(&MenuRepository::listAddOns) << sorted;
        QTest::newRow("tags by order") << "/tag" << listRead(&MenuRepository::listTags) << sorted;
        QTest::newRow("items as sent") << "/menu-item" << listRead(&MenuRepository::listMenuItems) << asSent;
        QTest::newRow("subcategories as sent") << "/category" << listRead(&MenuRepository::listSubcategories) << asSent;
        QTest::newRow("outlets as sent") << "/outlets" << listRead(&MenuRepository::listOutlets) << asSent;
    }
    void sortedOrKeptAsSent()
    {
        QFETCH(QString, path);
        QFETCH(ListRead, read);
        QFETCH(QStringList, ids);
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("GET", QStringLiteral("/api") + path,
                         ScriptedReply::json(200, QJsonArray{record("third", 3), record("first", 1), record("second", 2)}));

        TaskProbe probe(read(menu, std::nullopt));
        QCOMPARE(settled(probe), ids);
    }

    // The orders arrive as the text "10", 2, absent and -1, and are read as 10, 2, 0 and -1.
    // Compared as text, "10" would come before "2"; as numbers the result is minus, zero, two,
    // ten.
    void negativeAndMissingOrdersSortAsNumbers()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        QJsonObject missing{{QStringLiteral("_id"), QStringLiteral("zero")}};
        QJsonObject text = record("ten", 0);
        text.insert(QStringLiteral("order"), QStringLiteral("10"));
        rig.server.route("GET", "/api/tag",
                         ScriptedReply::json(200, QJsonArray{text, record("two", 2), missing, record("minus", -1)}));

        TaskProbe probe(menu.listTags());
        QCOMPARE(idsOf(settled(probe)), (QStringList{"minus", "zero", "two", "ten"}));
    }

    // Anything but a JSON array at the top level counts as an empty list and not as an error. A
    // list inside an object is not unwrapped, and the text "[]" is a string that is not parsed a
    // second time.
    void bodyThatIsNoListReadsEmpty_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::newRow("empty object") << QJsonValue(QJsonObject());
        QTest::newRow("null") << QJsonValue();
        QTest::newRow("object wrapping a list")
            << QJsonValue(QJsonObject{{QStringLiteral("items"), QJsonArray{record("r1", 1)}}});
        QTest::newRow("text") << QJsonValue(QStringLiteral("[]"));
    }
    void bodyThatIsNoListReadsEmpty()
    {
        QFETCH(QJsonValue, body);
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        for (const char *path : {"/api/menu-item", "/api/category", "/api/main-category", "/api/outlets", "/api/add-on", "/api/tag"})
            rig.server.route("GET", QString::fromLatin1(path), ScriptedReply::json(200, body));

        // The six reads are started together and awaited once, so each probe is done before its
        // value is looked at.
        TaskProbe items(menu.listMenuItems(std::nullopt));
        TaskProbe subcategories(menu.listSubcategories(std::nullopt));
        TaskProbe mains(menu.listMainCategories(std::nullopt));
        TaskProbe outlets(menu.listOutlets());
        TaskProbe addOns(menu.listAddOns());
        TaskProbe tags(menu.listTags());
        QTRY_VERIFY(items.isDone() && subcategories.isDone() && mains.isDone() && outlets.isDone() && addOns.isDone()
                    && tags.isDone());
        // failed() is asked first, so value() is not read from a failed task and an error cannot
        // pass for an empty list.
        QVERIFY(!items.failed() && items.value().isEmpty());
        QVERIFY(!subcategories.failed() && subcategories.value().isEmpty());
        QVERIFY(!mains.failed() && mains.value().isEmpty());
        QVERIFY(!outlets.failed() && outlets.value().isEmpty());
        QVERIFY(!addOns.failed() && addOns.value().isEmpty());
        QVERIFY(!tags.failed() && tags.value().isEmpty());
    }

    // Of four entries, 42 and null are no objects and are dropped, while the object with wrong
    // field types stays. Its text price becomes 0.0, its text tags become an empty list and its
    // numeric availability becomes "always", so one bad field does not cost the whole item.
    void badEntriesAreSkippedAndBadFieldsDefaulted()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        const QJsonObject odd{{QStringLiteral("_id"), QStringLiteral("i2")},
                              {QStringLiteral("price"), QStringLiteral("cheap")},
                              {QStringLiteral("tags"), QStringLiteral("none")},
                              {QStringLiteral("availability"), 7}};
        rig.server.route("GET", "/api/menu-item",
                         ScriptedReply::json(200, QJsonArray{record("i1", 1, "Dosa"), 42, QJsonValue(), odd}));

        TaskProbe probe(menu.listMenuItems(std::nullopt));
        const QList<MenuItem> items = settled(probe);
        // Must come before the at() calls: with fewer than two items it ends the test, where at(1)
        // would be out of range.
        QCOMPARE(idsOf(items), (QStringList{"i1", "i2"}));
        QCOMPARE(items.at(0).name, QStringLiteral("Dosa"));
        QCOMPARE(items.at(1).price, 0.0);
        QVERIFY(items.at(1).tags.isEmpty());
        QCOMPARE(items.at(1).availability.type, QStringLiteral("always"));
    }

    // Create posts to the collection path, while update and delete append the id. The returned
    // records come from the reply: "new" and order 3 are what the server answered.
    void itemChangesGoToTheItemsPath()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("POST", "/api/menu-item", ScriptedReply::json(201, record("new", 7, "Soup")));
        rig.server.route("PUT", "/api/menu-item/i1", ScriptedReply::json(200, record("i1", 3, "Dosa")));
        rig.server.route("DELETE", "/api/menu-item/i1", ScriptedReply::json(200, QJsonObject{}));

        TaskProbe created(menu.createItem(QJsonObject{{QStringLiteral("name"), QStringLiteral("Soup")}}));
        TaskProbe updated(menu.updateItem(QStringLiteral("i1"), QJsonObject{{QStringLiteral("order"), 3}}));
        VoidTaskProbe deleted(menu.deleteItem(QStringLiteral("i1")));
        QCOMPARE(settled(created).id, QStringLiteral("new"));
        QCOMPARE(settled(updated).order, 3);
        QTRY_VERIFY(deleted.isDone());
        QVERIFY(!deleted.failed());
        // The body must equal the object passed in, with no keys added; the update likewise sends
        // its one changed key. value(0) gives a default request if none was recorded, so the
        // comparison fails instead of indexing an empty list.
        QCOMPARE(rig.server.requestsTo("POST", "/api/menu-item").value(0).jsonBody(),
                 QJsonValue(QJsonObject{{QStringLiteral("name"), QStringLiteral("Soup")}}));
        QCOMPARE(rig.server.requestsTo("PUT", "/api/menu-item/i1").value(0).jsonBody(),
                 QJsonValue(QJsonObject{{QStringLiteral("order"), 3}}));
        QCOMPARE(rig.server.count("DELETE", "/api/menu-item/i1"), 1);
    }

    // An id is one path segment, whatever it holds.
    void itemIdCannotLeaveItsSegment()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        // No reply is routed for this call, so only the request is checked and not whether the
        // task succeeded.
        VoidTaskProbe deleted(menu.deleteItem(QStringLiteral("../clear?x=1")));
        QTRY_VERIFY(deleted.isDone());
        // Takes every recorded request instead of filtering by path, so that one sent to a
        // different path would still be seen.
        const QList<RecordedRequest> sent = rig.server.requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("DELETE"));
        // Sent raw, ".." would have left the items path and "?x=1" become a query; the server
        // records the path decoded.
        QCOMPARE(sent[0].path, QStringLiteral("/api/menu-item/../clear?x=1"));
        QVERIFY(sent[0].query.isEmpty());
    }

    // The main outlet is expressed by leaving the query out, the same convention as for the list
    // reads.
    void clearItemsNamesTheOutlet_data()
    {
        QTest::addColumn<OutletKey>("outlet");
        QTest::addColumn<QString>("query");
        QTest::newRow("main outlet: no query") << OutletKey() << QString();
        QTest::newRow("an outlet") << OutletKey(QStringLiteral("o-2")) << QStringLiteral("outlet=o-2");
    }
    void clearItemsNamesTheOutlet()
    {
        QFETCH(OutletKey, outlet);
        QFETCH(QString, query);
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("DELETE", "/api/menu-item/clear", ScriptedReply::json(200, QJsonObject{}));
        VoidTaskProbe cleared(menu.clearItems(outlet));
        QTRY_VERIFY(cleared.isDone());
        QVERIFY(!cleared.failed());
        const auto sent = rig.server.requestsTo("DELETE", "/api/menu-item/clear");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].query.toString(), query);
        // The outlet travels in the query alone; the DELETE carries no body.
        QVERIFY(sent[0].body.isEmpty());
    }

    // Probes the task directly, because settled() would turn the error into an empty list.
    // value_or(0) lets an error without a status fail the comparison with 403.
    void failureReachesTheCaller()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("GET", "/api/outlets",
                         ScriptedReply::json(403, QJsonObject{{QStringLiteral("message"), QStringLiteral("No access.")}}));

        TaskProbe probe(menu.listOutlets());
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.failed());
        QCOMPARE(probe.error().statusCode().value_or(0), 403);
    }
};

// Runs on a QCoreApplication, which supplies the event loop without needing a display. The moc
// include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestMenuRepository)
#include "tst_menurepository.moc"
