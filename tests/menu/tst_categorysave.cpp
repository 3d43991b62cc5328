/*
 * Checks how a category draft becomes a request body and which requests a save sends, against a
 * scripted server. The tests that send anything script the replies first, build a MenuRepository
 * on the rig's client, run the task in a probe until it is done, and then read the recorded
 * requests. A save creates or updates the category and after that puts its add-on links. The
 * shared id decides between the two: it starts empty, receives the new record's id from the
 * create, and turns a later save with the same id into an update. Saving an order instead sends
 * one PUT per category.
 */
#include "core/menu/catalogwrites.h"
#include "core/menu/categorysave.h"

#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The add-on ids are not in alphabetical order, so a save that sorted them would fail the
// comparison with a2, a1. The main category id is set for both kinds, and the bodies of main
// categories must leave it out.
CategoryDraft draft(std::optional<QString> image = std::nullopt)
{
    return CategoryDraft{.name = QStringLiteral("Breakfast"),
                         .order = 3,
                         .mainCategoryId = QStringLiteral("m1"),
                         .image = std::move(image),
                         .addOnIds = {"a2", "a1"}};
}

// Part of each expected body although the draft built above sets no availability: categoryBody
// adds it.
const QJsonObject always{{"type", "always"}};
// The _id here is what a save has to read from the answer; it ends up in the shared id and in the
// path of the link request.
const QJsonObject created{{"_id", "new1"}, {"name", "Breakfast"}};
const QJsonObject refused{{"message", "Links are down."}};

// Keeps the event loop running until the task ends, for at most five seconds. A failed task counts
// as finished too, so callers check failed() separately.
bool finished(const VoidTaskProbe &probe)
{
    return QTest::qWaitFor([&] { return probe.isDone(); }, 5000);
}

} // namespace

// QTest carries column values in QVariant, so both types have to be declared as metatypes before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(CategoryKind)
Q_DECLARE_METATYPE(CategoryDraft)

class TestCategorySave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bodies_data()
    {
        QTest::addColumn<CategoryKind>("kind");
        QTest::addColumn<CategoryDraft>("draft");
        QTest::addColumn<bool>("creating");
        QTest::addColumn<QJsonObject>("body");
        const QJsonObject mainBody{{"name", "Breakfast"}, {"order", 3}, {"availability", always}};
        const QJsonObject subBody{{"name", "Breakfast"}, {"mainCategory", "m1"}, {"availability", always}};
        // Takes the body by value, so mainBody and subBody stay unchanged for the rows that
        // follow.
        auto with = [](QJsonObject body, const QString &key, const QJsonValue &value) {
            body.insert(key, value);
            return body;
        };
        QTest::newRow("a new main category without a picture") << CategoryKind::main << draft() << true << mainBody;
        QTest::newRow("a new main category with a picture")
            << CategoryKind::main << draft("https://img/x.png") << true << with(mainBody, "image", "https://img/x.png");
        // An edit sends a missing picture as an explicit null, whereas the create in the first row
        // leaves the key out.
        QTest::newRow("an edited main category without a picture clears it")
            << CategoryKind::main << draft() << false << with(mainBody, "image", QJsonValue::Null);
        QTest::newRow("a new subcategory goes with its order")
            << CategoryKind::sub << draft() << true << with(subBody, "order", 3);
        // The draft still holds order 3, but the expected body has no order key, so an edit does
        // not move the subcategory.
        QTest::newRow("an edited subcategory keeps its place")
            << CategoryKind::sub << draft("https://img/y.png") << false << with(subBody, "image", "https://img/y.png");
    }
    void bodies()
    {
        QFETCH(CategoryKind, kind);
        QFETCH(CategoryDraft, draft);
        QFETCH(bool, creating);
        QFETCH(QJsonObject, body);
        QCOMPARE(categoryBody(kind, draft, creating), body);
    }

    void createThenLinkEveryAddOn()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("POST", "/api/main-category", ScriptedReply::json(201, created));
        rig.server.route("PUT", "/api/add-on/main-category/new1/add-ons", ScriptedReply::json(200, QJsonObject()));
        // The save writes into this optional while it runs, and the test reads it afterwards,
        // hence the shared ownership.
        auto id = std::make_shared<std::optional<QString>>();

        VoidTaskProbe probe(saveCategory(menu, CategoryKind::main, id, QStringLiteral("o2"), draft()));
        QVERIFY(finished(probe));
        QVERIFY(!probe.failed());
        QCOMPARE(*id, std::optional<QString>("new1"));
        const auto requests = rig.server.requests();
        // The create has to come first, because the path of the second request contains new1, the
        // id from its answer.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).path, QStringLiteral("/api/main-category"));
        QCOMPARE(requests.at(0).jsonBody().toObject().value("outlet").toString(), QStringLiteral("o2"));
        QCOMPARE(requests.at(1).jsonBody(), QJsonValue(QJsonObject{{"addOns", QJsonArray{"a2", "a1"}}}));
    }

    // A create whose links failed is not created again: the retry updates what it created.
    void retryAfterFailedLinksUpdatesTheCreatedCategory_data()
    {
        QTest::addColumn<CategoryKind>("kind");
        QTest::addColumn<QString>("createPath");
        QTest::addColumn<QString>("updatePath");
        QTest::addColumn<QString>("linkPath");
        QTest::newRow("main category") << CategoryKind::main << "/api/main-category" << "/api/main-category/new1"
                                       << "/api/add-on/main-category/new1/add-ons";
        QTest::newRow("subcategory") << CategoryKind::sub << "/api/category" << "/api/category/new1"
                                     << "/api/add-on/category/new1/add-ons";
    }
    void retryAfterFailedLinksUpdatesTheCreatedCategory()
    {
        QFETCH(CategoryKind, kind);
        QFETCH(QString, createPath);
        QFETCH(QString, updatePath);
        QFETCH(QString, linkPath);
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("POST", createPath, ScriptedReply::json(201, created));
        rig.server.route("PUT", updatePath, ScriptedReply::json(200, created));
        // The first link request gets the 500 and the second the 200, so the first save fails
        // after its create has succeeded and the retry goes through.
        rig.server.routeSequence("PUT", linkPath,
                                 {ScriptedReply::json(500, refused), ScriptedReply::json(200, QJsonObject())});
        auto id = std::make_shared<std::optional<QString>>();

        VoidTaskProbe first(saveCategory(menu, kind, id, std::nullopt, draft()));
        QVERIFY(finished(first));
        QVERIFY(first.failed());
        QCOMPARE(first.error().message(), QStringLiteral("Links are down."));
        // The id is kept even though the save as a whole failed; the retry depends on it.
        QCOMPARE(*id, std::optional<QString>("new1"));

        // Passes the same id object again. It now holds new1, so this save sends a PUT to
        // updatePath; with an empty id it would post a second category.
        VoidTaskProbe retry(saveCategory(menu, kind, id, std::nullopt, draft()));
        QVERIFY(finished(retry));
        QVERIFY(!retry.failed());
        QCOMPARE(rig.server.count("POST", createPath), 1);
        QCOMPARE(rig.server.count("PUT", updatePath), 1);
        QCOMPARE(rig.server.count("PUT", linkPath), 2);
        QVERIFY(!rig.server.requestsTo("PUT", updatePath).first().jsonBody().toObject().contains("outlet"));
    }

    // The refused create leaves the id empty, so another attempt would create again, and the
    // single recorded request shows that no links were tried.
    void failedCreateLinksNothing()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("POST", "/api/category", ScriptedReply::json(400, refused));
        auto id = std::make_shared<std::optional<QString>>();
        VoidTaskProbe probe(saveCategory(menu, CategoryKind::sub, id, std::nullopt, draft()));
        QVERIFY(finished(probe));
        QVERIFY(probe.failed());
        QVERIFY(!id->has_value());
        QCOMPARE(rig.server.requests().size(), 1);
    }

    void orderOfEveryCategoryGoesOutTogether()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        // Held replies leave the requests open at the server. If the save waited for one answer
        // before sending the next request, the held count would stay at 1 and never reach 4.
        for (const char *id : {"b", "c", "d", "a"})
            rig.server.route("PUT", QStringLiteral("/api/main-category/") + id,
                             ScriptedReply::json(200, QJsonObject{{"_id", id}}).held());
        TaskProbe<bool> probe(saveMainCategoryOrder(menu, {"b", "c", "d", "a"}));
        // All four are on their way before any answer.
        QTRY_COMPARE(rig.server.heldCount(), 4);
        rig.server.releaseHeld();
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.value());
        QMap<QString, int> orders;
        // Keyed by the last path segment, the id, so the order of arrival does not matter.
        // Positions count from 1 in list order: b gets 1 and a gets 4.
        for (const RecordedRequest &request : rig.server.requests())
            orders.insert(request.path.section(u'/', -1), request.jsonBody().toObject().value("order").toInt());
        QCOMPARE(orders, (QMap<QString, int>{{"b", 1}, {"c", 2}, {"d", 3}, {"a", 4}}));
    }

    // A refused order does not fail the task but makes its value false. All three requests go out,
    // although two of them are refused.
    void anyFailedOrderFailsTheWhole()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("PUT", "/api/category/s1", ScriptedReply::json(200, QJsonObject{{"_id", "s1"}}));
        rig.server.route("PUT", "/api/category/s2", ScriptedReply::json(500, refused));
        rig.server.route("PUT", "/api/category/s3", ScriptedReply::json(500, refused));
        TaskProbe<bool> probe(saveSubcategoryOrder(menu, {"s1", "s2", "s3"}));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        QVERIFY(!probe.value());
        QCOMPARE(rig.server.requests().size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestCategorySave)
#include "tst_categorysave.moc"
