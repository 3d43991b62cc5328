/*
 * Checks the concierge repository and its list queries against a scripted server, down to the
 * method, the encoded path and the JSON body. Two tables hold writes as Call values: one compares
 * the single request each write sends, the other expects a failure with nothing sent. Further
 * tests script an answer and check how it is read, from odd entries in a list to a refused write.
 * The last two go through an AppContext whose API client is replaced by the rig's, to check when a
 * list is read and who shares it.
 */
#include "core/services/conciergequeries.h"

#include "core/models/availability.h"
#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>

namespace {

using Call = std::function<QCoro::Task<>(ConciergeRepository &)>;

// Runs a write whatever it gives back, so one table can hold every write.
template<typename Make>
Call call(Make make)
{
    // The captured make lives in the closure, not in the coroutine frame, so the Call has to
    // outlive the point where the body reads it; the tests keep it in a local declared before the
    // probe. The awaited result is dropped, but a failure still passes through to the outer task.
    return [make](ConciergeRepository &concierge) -> QCoro::Task<> {
        auto task = make(concierge);
        co_await task;
    };
}

// Builds an equal schedule on each call, so the hours row can pass one to the write and derive the
// expected body from another. That row therefore checks where toJson's result is sent, not what it
// holds.
AvailabilitySchedule weekdayMornings()
{
    AvailabilitySchedule schedule;
    schedule.type = QStringLiteral("weekly");
    schedule.daysOfWeek = {1, 2, 3, 4, 5};
    schedule.startTime = QStringLiteral("07:00");
    schedule.endTime = QStringLiteral("11:00");
    return schedule;
}

// Keeps the list's order, so one comparison checks count, names and order together.
QStringList namesOf(const QList<ServiceType> &services)
{
    QStringList names;
    for (const ServiceType &service : services)
        names.append(service.name);
    return names;
}

} // namespace

// Test table columns are stored by meta type, which this declares for Call. It has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Call)

class TestConciergeRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesSendTheirRequest_data()
    {
        QTest::addColumn<Call>("write");
        // Column names and types must match the QFETCH lines of the test. A plain literal streamed
        // into a row becomes a QString, which suits rawPath, while the method has to be wrapped in
        // QByteArray.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("rawPath");
        // A null value in this column means that the request must have no body.
        QTest::addColumn<QJsonValue>("body");

        // The rows run after this function has returned, so the lambdas capture the key by value.
        const QString room = QStringLiteral("room service");
        // The key "  Spa " becomes "spa", while the name " Towels  " is only trimmed and keeps its
        // capital. The caller gives no active flag, so the true in the body comes from the
        // repository.
        QTest::newRow("create trims and lower-cases the key")
            << call([](ConciergeRepository &c) { return c.createServiceType(QStringLiteral("  Spa "), QStringLiteral(" Towels  ")); })
            << QByteArray("POST") << "/api/service-type"
            << QJsonValue(QJsonObject{{"category", "spa"}, {"name", "Towels"}, {"active", true}});
        QTest::newRow("update sends the partial body under the id")
            << call([](ConciergeRepository &c) { return c.updateServiceType(QStringLiteral("s1"), {{"active", false}}); })
            << QByteArray("PUT") << "/api/service-type/s1" << QJsonValue(QJsonObject{{"active", false}});
        QTest::newRow("delete a service")
            << call([](ConciergeRepository &c) { return c.deleteServiceType(QStringLiteral("s1")); })
            << QByteArray("DELETE") << "/api/service-type/s1" << QJsonValue();
        QTest::newRow("delete a main service, blank encoded")
            << call([room](ConciergeRepository &c) { return c.deleteMainService(room); })
            << QByteArray("DELETE") << "/api/service-type/category/room%20service" << QJsonValue();
        QTest::newRow("card image, blank encoded")
            << call([room](ConciergeRepository &c) { return c.setMainServiceImage(room, QStringLiteral("https://x.test/a.jpg")); })
            << QByteArray("PUT") << "/api/service-type/category/room%20service/image"
            << QJsonValue(QJsonObject{{"image", "https://x.test/a.jpg"}});
        // A null QString has to go out as "" and not as a JSON null or a missing field.
        QTest::newRow("empty card image clears it")
            << call([](ConciergeRepository &c) { return c.setMainServiceImage(QStringLiteral("spa"), QString()); })
            << QByteArray("PUT") << "/api/service-type/category/spa/image" << QJsonValue(QJsonObject{{"image", ""}});
        QTest::newRow("hours, blank encoded")
            << call([room](ConciergeRepository &c) { return c.setMainServiceHours(room, weekdayMornings()); })
            << QByteArray("PUT") << "/api/service-type/category/room%20service/availability"
            << QJsonValue(QJsonObject{{"availability", weekdayMornings().toJson()}});
        // Unencoded, this key would make the path "category/../order?x=1", which resolves to
        // "/api/service-type/order" with a query. With "/" as %2F, "?" as %3F and "=" as %3D it
        // stays one segment, and its two dots are no longer a segment of their own.
        QTest::newRow("a key cannot add path segments")
            << call([](ConciergeRepository &c) { return c.deleteMainService(QStringLiteral("../order?x=1")); })
            << QByteArray("DELETE") << "/api/service-type/category/..%2Forder%3Fx%3D1" << QJsonValue();
        // QUrl::toPercentEncoding by default would also encode the quote, the brackets, "!" and
        // "*", so this row fails if the list of kept characters is lost.
        QTest::newRow("a key keeps what encodeURIComponent keeps")
            << call([](ConciergeRepository &c) { return c.deleteMainService(QStringLiteral("kids'(club)!*~_.")); })
            << QByteArray("DELETE") << "/api/service-type/category/kids'(club)!*~_." << QJsonValue();
        // Here the keys travel in the body, so "room service" keeps its blank instead of %20.
        QTest::newRow("order sends the keys as they are, in order")
            << call([room](ConciergeRepository &c) { return c.saveMainServiceOrder({QStringLiteral("spa"), room, QStringLiteral("laundry")}); })
            << QByteArray("PUT") << "/api/service-type/category/order"
            << QJsonValue(QJsonObject{{"categories", QJsonArray{"spa", "room service", "laundry"}}});
        QTest::newRow("attraction create sends the fields as given")
            << call([](ConciergeRepository &c) {
                   return c.createAttraction({{"name", "Fort"}, {"category", ""}, {"distanceText", ""},
                                              {"description", "Old walls"}, {"active", true}});
               })
            << QByteArray("POST") << "/api/attraction"
            << QJsonValue(QJsonObject{{"name", "Fort"}, {"category", ""}, {"distanceText", ""},
                                      {"description", "Old walls"}, {"active", true}});
        QTest::newRow("attraction switch sends active alone")
            << call([](ConciergeRepository &c) { return c.updateAttraction(QStringLiteral("a7"), {{"active", false}}); })
            << QByteArray("PUT") << "/api/attraction/a7" << QJsonValue(QJsonObject{{"active", false}});
        QTest::newRow("attraction delete")
            << call([](ConciergeRepository &c) { return c.deleteAttraction(QStringLiteral("a7")); })
            << QByteArray("DELETE") << "/api/attraction/a7" << QJsonValue();
        QTest::newRow("an id cannot add path segments")
            << call([](ConciergeRepository &c) { return c.deleteAttraction(QStringLiteral("../service-type")); })
            << QByteArray("DELETE") << "/api/attraction/..%2Fservice-type" << QJsonValue();
    }
    void writesSendTheirRequest()
    {
        QFETCH(Call, write);
        QFETCH(QByteArray, method);
        QFETCH(QString, rawPath);
        QFETCH(QJsonValue, body);
        ApiTestRig rig;
        ConciergeRepository concierge(*rig.client);
        // The route is set up under the decoded path, such as "category/room service", while the
        // check below compares the path as it was sent, "category/room%20service". Only that raw
        // comparison shows the encoding.
        const QString decodedPath = QUrl::fromPercentEncoding(rawPath.toUtf8());
        rig.server.route(method, decodedPath, ScriptedReply::json(200, QJsonObject()));

        VoidTaskProbe probe(write(concierge));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        const QList<RecordedRequest> sent = rig.server.requests();
        // Exactly one request, so a write that was repeated or split in two would fail here.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, method);
        QCOMPARE(sent.first().rawPath, rawPath);
        QVERIFY(sent.first().query.isEmpty());
        // For a write without a body even "{}" or "null" would be too much, so the raw bytes are
        // checked instead of the parsed value.
        if (body.isNull())
            QVERIFY(sent.first().body.isEmpty());
        else
            QCOMPARE(sent.first().jsonBody(), body);
    }

    // "" would leave the key's folder and "." or ".." would be dropped or climbed by the URL:
    // "DELETE /api/service-type" is no main service. Such a write fails with nothing sent.
    void writesUnderAKeyOrIdThatIsNoSegmentSendNothing_data()
    {
        QTest::addColumn<Call>("write");
        // Three values times four writes give twelve rows. The lambdas copy the value, since the
        // loop variable is gone when the rows run.
        for (const QString &value : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
            const QByteArray name = value.isEmpty() ? QByteArray("empty") : value.toLatin1();
            QTest::addRow("delete main service %s", name.constData())
                << call([value](ConciergeRepository &c) { return c.deleteMainService(value); });
            QTest::addRow("main service hours %s", name.constData())
                << call([value](ConciergeRepository &c) { return c.setMainServiceHours(value, weekdayMornings()); });
            QTest::addRow("delete service %s", name.constData())
                << call([value](ConciergeRepository &c) { return c.deleteServiceType(value); });
            QTest::addRow("update attraction %s", name.constData())
                << call([value](ConciergeRepository &c) { return c.updateAttraction(value, {{"active", false}}); });
        }
    }
    void writesUnderAKeyOrIdThatIsNoSegmentSendNothing()
    {
        QFETCH(Call, write);
        ApiTestRig rig;
        ConciergeRepository concierge(*rig.client);

        VoidTaskProbe probe(write(concierge));
        // The refusal has to arrive through the task, just as a failed answer does, so a caller
        // can handle both in one place.
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.failed());
        QCOMPARE(probe.error().message(), QStringLiteral("Something went wrong."));
        QCOMPARE(rig.server.requests().size(), 0);
    }

    void listsKeepTheAnswersOrderAndSkipWhatIsNoRecord()
    {
        ApiTestRig rig;
        ConciergeRepository concierge(*rig.client);
        // The record with sortOrder 2 comes first and the one without any comes last, so sorting
        // in the repository would have a chance to show. The text between them is skipped without
        // failing the whole list.
        rig.server.route("GET", "/api/service-type",
                         ScriptedReply::json(200, QJsonArray{QJsonObject{{"_id", "s2"}, {"name", "Taxi"}, {"sortOrder", 2}},
                                                             "not a record",
                                                             QJsonObject{{"_id", "s1"}, {"name", "Towels"}}}));
        TaskProbe probe(concierge.listServiceTypes());
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        QCOMPARE(namesOf(probe.value()), (QStringList{"Taxi", "Towels"}));
        // The second record names no category and falls back to "frontdesk".
        QCOMPARE(probe.value().last().category, QStringLiteral("frontdesk"));
        QVERIFY(rig.server.requestsTo("GET", "/api/service-type").first().query.isEmpty());
    }

    void answerThatIsNoListGivesNoRecords_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::newRow("empty object") << QJsonValue(QJsonObject());
        QTest::newRow("null") << QJsonValue();
        // This is a JSON text that happens to contain brackets; it must not be parsed a second
        // time into a list.
        QTest::newRow("text") << QJsonValue(QStringLiteral("[]"));
    }
    void answerThatIsNoListGivesNoRecords()
    {
        QFETCH(QJsonValue, body);
        ApiTestRig rig;
        ConciergeRepository concierge(*rig.client);
        rig.server.route("GET", "/api/service-type", ScriptedReply::json(200, body));
        rig.server.route("GET", "/api/attraction", ScriptedReply::json(200, body));

        TaskProbe services(concierge.listServiceTypes());
        TaskProbe attractions(concierge.listAttractions());
        QTRY_VERIFY(services.isDone() && attractions.isDone());
        QVERIFY(!services.failed());
        QVERIFY(!attractions.failed());
        QVERIFY(services.value().isEmpty());
        QVERIFY(attractions.value().isEmpty());
    }

    void writesReadTheAnswer()
    {
        ApiTestRig rig;
        ConciergeRepository concierge(*rig.client);
        rig.server.route("PUT", "/api/attraction/a1",
                         ScriptedReply::json(200, QJsonObject{{"_id", "a1"}, {"name", "Fort"}, {"active", "false"}}));
        TaskProbe probe(concierge.updateAttraction(QStringLiteral("a1"), {{"active", false}}));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().name, QStringLiteral("Fort"));
        // The scripted answer holds the text "false" and not a JSON boolean, and it still has to
        // be read as false.
        QCOMPARE(probe.value().active, false);
    }

    void failureReachesTheCaller()
    {
        ApiTestRig rig;
        ConciergeRepository concierge(*rig.client);
        rig.server.route("PUT", "/api/service-type/category/order",
                         ScriptedReply::json(400, QJsonObject{{"message", "Unknown category: gym"}}));
        VoidTaskProbe probe(concierge.saveMainServiceOrder({QStringLiteral("gym")}));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.failed());
        // The server's "message" field becomes the error text unchanged.
        QCOMPARE(probe.error().message(), QStringLiteral("Unknown category: gym"));
    }

    void serviceListIsSharedAndReadAgainOnDiscard()
    {
        ApiTestRig rig;
        AppContext context;
        // The client is replaced before any provider is used, so the query is built on the rig's
        // server from the start.
        context.overrideWith(apiClientProvider, *rig.client);
        // The answer is held back so that the second watcher joins while the first read is still
        // open.
        rig.server.route("GET", "/api/service-type",
                         ScriptedReply::json(200, QJsonArray{QJsonObject{{"name", "Towels"}}}).held());
        QObject catalogue;
        QObject dashboard;
        auto first = serviceTypesProvider(context);
        first->watch(&catalogue, [] {});
        auto second = serviceTypesProvider(context);
        second->watch(&dashboard, [] {});
        // Both calls have to give the very same query object, not two with equal content.
        QCOMPARE(first, second);
        QTRY_COMPARE(rig.server.heldCount(), 1);
        rig.server.releaseHeld();
        QTRY_COMPARE(first->status(), QueryStatus::data);

        // While it is read again the last list stays readable.
        rig.server.route("GET", "/api/service-type",
                         ScriptedReply::json(200, QJsonArray{QJsonObject{{"name", "Towels"}}, QJsonObject{{"name", "Taxi"}}}));
        // The new route is in place before the discard, because the discard itself starts the next
        // read while the list is watched. The status is compared right after it, without running
        // the event loop, so the change to loading must happen at once.
        serviceTypesProvider.discard(context);
        QCOMPARE(second->status(), QueryStatus::loading);
        QCOMPARE(namesOf(*second->data()), (QStringList{"Towels"}));
        QTRY_COMPARE(second->status(), QueryStatus::data);
        QCOMPARE(namesOf(*second->data()), (QStringList{"Towels", "Taxi"}));
        // One read was shared by the two watchers and one followed the discard.
        QCOMPARE(rig.server.count("GET", "/api/service-type"), 2);
    }

    void attractionListIsReadOnFirstUse()
    {
        ApiTestRig rig;
        AppContext context;
        context.overrideWith(apiClientProvider, *rig.client);
        rig.server.route("GET", "/api/attraction",
                         ScriptedReply::json(200, QJsonArray{QJsonObject{{"_id", "a2"}, {"name", "Market"}},
                                                             QJsonObject{{"_id", "a1"}, {"name", "Fort"}}}));
        // Nothing watches the query here; asking the provider for it is enough to start the read.
        auto attractions = attractionsProvider(context);
        QTRY_COMPARE(attractions->status(), QueryStatus::data);
        QCOMPARE(attractions->data()->size(), 2);
        QCOMPARE(attractions->data()->first().name, QStringLiteral("Market"));
    }
};

QTEST_GUILESS_MAIN(TestConciergeRepository)
#include "tst_conciergerepository.moc"
