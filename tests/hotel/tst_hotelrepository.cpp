/*
 * Runs HotelRepository and the shared hotelProvider against a scripted HTTP server and checks both
 * the requests that go out and the values that come back. A case first scripts a route, then
 * starts a call and holds its task in a probe, and waits with QTRY_VERIFY while the event loop
 * carries the exchange. Only then does it read the probe and the requests the server recorded. The
 * last case goes through an AppContext instead, to cover sharing and discarding of the cached
 * profile.
 */
#include "core/hotel/hotelqueries.h"

#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestHotelRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The three rows are successful answers with no usable profile in them. Each has to end in
    // default settings, not in a failed task.
    void answerThatIsNoProfileGivesTheDefaults_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::newRow("empty object") << QJsonValue(QJsonObject());
        QTest::newRow("null") << QJsonValue();
        // The entry inside the list has a name, so the empty name expected below also proves that
        // the first element is not taken as the profile.
        QTest::newRow("list") << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("X")}}});
    }
    void answerThatIsNoProfileGivesTheDefaults()
    {
        QFETCH(QJsonValue, body);
        ApiTestRig rig;
        // The repository is built on the rig's client, so the rig is declared first and destroyed
        // last.
        HotelRepository hotel(*rig.client);
        rig.server.route("GET", "/api/restaurant", ScriptedReply::json(200, body));

        TaskProbe probe(hotel.fetch());
        // The reply needs a running event loop. QTRY_VERIFY spins it until the task is done or the
        // time runs out, so the value may be read only after this line.
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().name, QString());
        QCOMPARE(probe.value().qrSlug, QString());
        // The appearance falls back to a named theme, not to an empty text.
        QCOMPARE(probe.value().menuAppearance.theme, QStringLiteral("classic"));
        QVERIFY(probe.value().foodTypes.isEmpty());
        QVERIFY(rig.server.requestsTo("GET", "/api/restaurant").first().query.isEmpty());
    }

    void readsTheProfile()
    {
        ApiTestRig rig;
        HotelRepository hotel(*rig.client);
        rig.server.route("GET", "/api/restaurant",
                         ScriptedReply::json(200, QJsonObject{{QStringLiteral("_id"), QStringLiteral("h1")},
                                                              {QStringLiteral("name"), QStringLiteral("Seaview")},
                                                              {QStringLiteral("foodTypes"), QJsonArray{"veg", "jain"}}}));
        TaskProbe probe(hotel.fetch());
        QTRY_VERIFY(probe.isDone());
        QCOMPARE(probe.value().id, QStringLiteral("h1"));
        QCOMPARE(probe.value().foodTypes, (QStringList{"veg", "jain"}));
    }

    // The confirmation goes in the query and the body stays empty. The query is compared as a
    // whole, so an added parameter would fail the case too.
    void deleteAsksForConfirmationWithoutABody()
    {
        ApiTestRig rig;
        HotelRepository hotel(*rig.client);
        rig.server.route("DELETE", "/api/restaurant", ScriptedReply::json(200, QJsonObject()));

        VoidTaskProbe probe(hotel.del());
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        const auto sent = rig.server.requestsTo("DELETE", "/api/restaurant");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().query.toString(), QStringLiteral("confirm=DELETE"));
        QVERIFY(sent.first().body.isEmpty());
    }

    // Update and create share the address and differ in the method alone, so one test body serves
    // both.
    void writesSendTheBodyAsGiven_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("update") << QByteArray("PUT");
        QTest::newRow("create") << QByteArray("POST");
    }
    void writesSendTheBodyAsGiven()
    {
        QFETCH(QByteArray, method);
        ApiTestRig rig;
        HotelRepository hotel(*rig.client);
        rig.server.route(method, "/api/restaurant",
                         ScriptedReply::json(200, QJsonObject{{QStringLiteral("name"), QStringLiteral("Seaview")}}));
        const QJsonObject body{{QStringLiteral("name"), QStringLiteral("Seaview")},
                               {QStringLiteral("foodTypes"), QJsonArray{"veg"}}};

        // Both calls give the same type of task, which lets one probe hold either of them.
        TaskProbe probe(method == "PUT" ? hotel.update(body) : hotel.create(body));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().name, QStringLiteral("Seaview"));
        const auto sent = rig.server.requestsTo(method, "/api/restaurant");
        QCOMPARE(sent.size(), 1);
        // The whole body is compared, so a key that the repository added, dropped or changed on
        // the way would show here.
        QCOMPARE(sent.first().jsonBody(), QJsonValue(body));
    }

    // The text in the "message" field of a 400 answer must arrive unchanged as the message of the
    // error.
    void failureReachesTheCaller()
    {
        ApiTestRig rig;
        HotelRepository hotel(*rig.client);
        rig.server.route("PUT", "/api/restaurant",
                         ScriptedReply::json(400, QJsonObject{{QStringLiteral("message"), QStringLiteral("Name is required.")}}));
        TaskProbe probe(hotel.update({}));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.failed());
        QCOMPARE(probe.error().message(), QStringLiteral("Name is required."));
    }

    void twoObserversOfTheProfileMakeOneGet()
    {
        ApiTestRig rig;
        AppContext context;
        // The provider takes its client from the context, so the override has to be in place
        // before hotelProvider is first used.
        context.overrideWith(apiClientProvider, *rig.client);
        // The answer is held back so that the second observer joins while the first request is
        // still out; an early answer would leave that case untested.
        rig.server.route("GET", "/api/restaurant",
                         ScriptedReply::json(200, QJsonObject{{QStringLiteral("name"), QStringLiteral("Seaview")}}).held());
        QObject settingsPage;
        QObject dashboard;
        auto first = hotelProvider(context);
        first->watch(&settingsPage, [] {});
        auto second = hotelProvider(context);
        second->watch(&dashboard, [] {});
        // Equal handles mean that both observers share one query, and therefore one request and
        // one result.
        QCOMPARE(first, second);
        // Waits until the request has reached the server, since there is nothing to release before
        // that.
        QTRY_COMPARE(rig.server.heldCount(), 1);
        rig.server.releaseHeld();
        QTRY_COMPARE(first->status(), QueryStatus::data);
        QCOMPARE(rig.server.count("GET", "/api/restaurant"), 1);

        // A discard reads again and shows the last profile meanwhile.
        rig.server.route("GET", "/api/restaurant",
                         ScriptedReply::json(200, QJsonObject{{QStringLiteral("name"), QStringLiteral("Seaview Residency")}}));
        // The new route is scripted before this call because the discard starts the next read
        // while observers are watching. The status is loading at once, but data still gives
        // "Seaview" until the second answer replaces it.
        hotelProvider.discard(context);
        QCOMPARE(second->status(), QueryStatus::loading);
        QCOMPARE(second->data()->name, QStringLiteral("Seaview"));
        QTRY_COMPARE(second->status(), QueryStatus::data);
        QCOMPARE(second->data()->name, QStringLiteral("Seaview Residency"));
        // One read for the two observers and one for the discard.
        QCOMPARE(rig.server.count("GET", "/api/restaurant"), 2);
    }
};

QTEST_GUILESS_MAIN(TestHotelRepository)
#include "tst_hotelrepository.moc"
