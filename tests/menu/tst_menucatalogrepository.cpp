/*
 * Sends the catalogue writes of MenuRepository through one table-driven test that checks method,
 * path, JSON body and the id handed back. Each row stores its call as a function on a repository,
 * wrapped so that calls returning a record and calls returning nothing share the type Write. The
 * test scripts one answer for the row's method and path, runs the call in a probe and compares the
 * recorded request. A separate test checks that a refusal fails the task with the server's
 * message.
 */
#include "core/repositories/menurepository.h"

#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// One write of the repository, run to its end; the id of the record it gave, if any.
using Write = std::function<QCoro::Task<QString>(MenuRepository &)>;

// Record cannot be deduced from a lambda passed as a std::function, so the rows name it, as in
// recordWrite<MainCategory>. The record type needs an id member convertible to QString.
template<typename Record>
Write recordWrite(std::function<QCoro::Task<Record>(MenuRepository &)> call)
{
    // This lambda is a coroutine, and its captured call lives in the lambda object, not in the
    // coroutine's frame. The Write and the repository must therefore outlive the running task; in
    // writes() both are locals declared before the probe.
    return [call](MenuRepository &menu) -> QCoro::Task<QString> {
        auto running = call(menu);
        const Record record = co_await running;
        co_return record.id;
    };
}

// Gives an empty string once the call has ended, which is what the rows without a record expect as
// their result id.
Write plainWrite(std::function<QCoro::Task<>(MenuRepository &)> call)
{
    return [call](MenuRepository &menu) -> QCoro::Task<QString> {
        auto running = call(menu);
        co_await running;
        co_return QString();
    };
}

// Common starting point of the create rows for categories; withKey adds the outlet to a copy, so
// this one stays as it is.
const QJsonObject categoryBody{{QStringLiteral("name"), QStringLiteral("Breakfast")}, {QStringLiteral("order"), 2}};

QJsonObject withKey(QJsonObject object, const QString &key, const QJsonValue &value)
{
    object.insert(key, value);
    return object;
}

} // namespace

// Lets QTest store the function in a table column, which holds its values in QVariant.
Q_DECLARE_METATYPE(Write)

class TestMenuCatalogRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writes_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("resultId");

        QTest::newRow("a main category for the main outlet names no outlet")
            << recordWrite<MainCategory>([](MenuRepository &m) { return m.createMainCategory(categoryBody, std::nullopt); })
            << QByteArray("POST") << "/api/main-category" << QJsonValue(categoryBody) << "r1";
        // The outlet travels as a key of the body, beside the keys the caller gave. writes() also
        // requires an empty query, so it may not appear there.
        QTest::newRow("a main category for an outlet names it")
            << recordWrite<MainCategory>([](MenuRepository &m) { return m.createMainCategory(categoryBody, QStringLiteral("o2")); })
            << QByteArray("POST") << "/api/main-category"
            << QJsonValue(withKey(categoryBody, "outlet", "o2")) << "r1";
        QTest::newRow("a main category's change goes as given")
            << recordWrite<MainCategory>([](MenuRepository &m) { return m.updateMainCategory("m1", {{"order", 3}}); })
            << QByteArray("PUT") << "/api/main-category/m1" << QJsonValue(QJsonObject{{"order", 3}}) << "r1";
        // The null value stands for no body to compare: writes() looks at the body just for rows
        // that hold an object.
        QTest::newRow("a main category's delete")
            << plainWrite([](MenuRepository &m) { return m.deleteMainCategory("m1"); })
            << QByteArray("DELETE") << "/api/main-category/m1" << QJsonValue() << "";
        QTest::newRow("a main category's add-ons, all of them")
            << plainWrite([](MenuRepository &m) { return m.setMainCategoryAddOns("m1", {"a2", "a1"}); })
            << QByteArray("PUT") << "/api/add-on/main-category/m1/add-ons"
            << QJsonValue(QJsonObject{{"addOns", QJsonArray{"a2", "a1"}}}) << "";
        // Clearing the links still sends the addOns key with an empty array; leaving the key out
        // would fail the comparison.
        QTest::newRow("no add-ons is an empty list")
            << plainWrite([](MenuRepository &m) { return m.setSubcategoryAddOns("s1", {}); })
            << QByteArray("PUT") << "/api/add-on/category/s1/add-ons"
            << QJsonValue(QJsonObject{{"addOns", QJsonArray{}}}) << "";
        QTest::newRow("a subcategory for an outlet")
            << recordWrite<Subcategory>([](MenuRepository &m) { return m.createSubcategory(categoryBody, QStringLiteral("o2")); })
            << QByteArray("POST") << "/api/category" << QJsonValue(withKey(categoryBody, "outlet", "o2")) << "r1";
        // An explicit null given by the caller has to arrive as null and must not be dropped from
        // the body.
        QTest::newRow("a subcategory's change")
            << recordWrite<Subcategory>([](MenuRepository &m) { return m.updateSubcategory("s1", {{"image", QJsonValue::Null}}); })
            << QByteArray("PUT") << "/api/category/s1" << QJsonValue(QJsonObject{{"image", QJsonValue::Null}}) << "r1";
        QTest::newRow("a subcategory's delete")
            << plainWrite([](MenuRepository &m) { return m.deleteSubcategory("s1"); })
            << QByteArray("DELETE") << "/api/category/s1" << QJsonValue() << "";
        // The two spaces in front and the one behind disappear, while the space between the words
        // stays.
        QTest::newRow("an add-on's name goes trimmed")
            << recordWrite<AddOn>([](MenuRepository &m) { return m.createAddOn("  Extra Cheese ", 12.5, 6); })
            << QByteArray("POST") << "/api/add-on"
            << QJsonValue(QJsonObject{{"name", "Extra Cheese"}, {"price", 12.5}, {"order", 6}}) << "r1";
        QTest::newRow("an add-on's change")
            << recordWrite<AddOn>([](MenuRepository &m) { return m.updateAddOn("a1", {{"name", "Olives"}, {"price", 60}}); })
            << QByteArray("PUT") << "/api/add-on/a1" << QJsonValue(QJsonObject{{"name", "Olives"}, {"price", 60}}) << "r1";
        QTest::newRow("an add-on's delete")
            << plainWrite([](MenuRepository &m) { return m.deleteAddOn("a1"); })
            << QByteArray("DELETE") << "/api/add-on/a1" << QJsonValue() << "";
        // The name is trimmed here too, but the colour keeps its capitals and its leading #.
        QTest::newRow("a tag keeps its colour as typed")
            << recordWrite<MenuTag>([](MenuRepository &m) { return m.createTag(" Spicy ", "#F59E0B", 0); })
            << QByteArray("POST") << "/api/tag"
            << QJsonValue(QJsonObject{{"name", "Spicy"}, {"color", "#F59E0B"}, {"order", 0}}) << "r1";
        QTest::newRow("a tag's new position")
            << recordWrite<MenuTag>([](MenuRepository &m) { return m.updateTag("t1", {{"order", 1}}); })
            << QByteArray("PUT") << "/api/tag/t1" << QJsonValue(QJsonObject{{"order", 1}}) << "r1";
        QTest::newRow("a tag's delete")
            << plainWrite([](MenuRepository &m) { return m.deleteTag("t1"); })
            << QByteArray("DELETE") << "/api/tag/t1" << QJsonValue() << "";
    }
    void writes()
    {
        QFETCH(Write, write);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonValue, body);
        QFETCH(QString, resultId);
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        // The same answer serves all rows, deletes included. Its id r1 occurs in none of the
        // paths, so a result of r1 can come only from the answer.
        rig.server.route(method, path, ScriptedReply::json(200, QJsonObject{{"_id", "r1"}, {"name", "Answer"}}));

        TaskProbe probe(write(menu));
        QTRY_VERIFY(probe.isDone());
        // Ends the test with the server's message before value() is asked of a failed task.
        if (probe.failed())
            QFAIL(qPrintable(probe.error().message()));
        QCOMPARE(probe.value(), resultId);
        const auto sent = rig.server.requestsTo(method, path);
        // The request has to go out exactly once; a repeated write would fail here.
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().query.isEmpty());
        if (body.isObject())
            QCOMPARE(sent.first().jsonBody(), body);
    }

    void failuresReachTheCaller()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("DELETE", "/api/tag/t1", ScriptedReply::json(409, QJsonObject{{"message", "Tag in use."}}));

        VoidTaskProbe probe(menu.deleteTag("t1"));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.failed());
        QCOMPARE(probe.error().message(), QStringLiteral("Tag in use."));
    }
};

QTEST_GUILESS_MAIN(TestMenuCatalogRepository)
#include "tst_menucatalogrepository.moc"
