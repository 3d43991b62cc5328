/*
 * Checks the orders and service request repositories through a real ApiClient that talks to a
 * scripted HTTP server, with the clock, the timers and the random source faked. Each test builds
 * its own Fixture, scripts the routes, starts the calls as probes, waits for them and then
 * compares the parsed records and, where it matters, the recorded requests. The routes have to be
 * scripted before the call that needs them. Besides plain reads and writes the tests cover shared
 * and repeated reads, encoded ids, default values and error texts.
 */
#include "core/api/apiclient.h"
#include "core/repositories/ordersrepository.h"
#include "core/repositories/servicerequestsrepository.h"
#include "core/session/tokenstore.h"
#include "support/fakesecurestorage.h"
#include "support/faketime.h"
#include "support/scriptedhttpserver.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Both repositories over one client against a scripted server.
struct Fixture
{
    Fixture()
    {
        // The server has to listen before the client is built, because the client is given its
        // origin at construction.
        QVERIFY(server.listen());
        client = std::make_unique<ApiClient>(server.origin(), ApiClient::Services{tokens, timers, random, clock},
                                             HttpTimeouts{1'000ms, 2'000ms, 3'000ms});
        orders = std::make_unique<OrdersRepository>(*client, clock);
        requests = std::make_unique<ServiceRequestsRepository>(*client, clock);
    }

    // The order of the members matters. The timers take the clock's address and the token store
    // takes the storage, so each is declared after what it uses. Members are destroyed in reverse,
    // so the repositories go first, then the client, and only then the services and the server
    // they work with.
    ScriptedHttpServer server;
    FakeClock clock;
    FakeTimerService timers{&clock};
    ScriptedRandom random;
    FakeSecureStorage storage;
    TokenStore tokens{storage};
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<OrdersRepository> orders;
    std::unique_ptr<ServiceRequestsRepository> requests;
};

// Leaves out any time of creation, which recordsWithoutATimeTakeTheClocksTime relies on. The total
// is a whole number here and is read back as 250.0.
QJsonObject order(const QString &id, const QString &status)
{
    return {{QStringLiteral("_id"), id}, {QStringLiteral("status"), status},
            {QStringLiteral("locationIdentifier"), QStringLiteral("204")}, {QStringLiteral("total"), 250}};
}

// Also has no time of creation, for the same test.
QJsonObject request(const QString &id, const QString &status)
{
    return {{QStringLiteral("_id"), id}, {QStringLiteral("status"), status},
            {QStringLiteral("serviceName"), QStringLiteral("Towels")}};
}

template<typename T>
void waitFor(const TaskProbe<T> &probe)
{
    // Polls with the event loop running, so that network replies can come in while the test waits.
    QTRY_VERIFY(probe.isDone());
}

} // namespace

class TestFrontDeskRepositories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsOrdersInAnswerOrder()
    {
        Fixture f;
        // The 7 is no record and is skipped, so three entries give two orders. The ids run from o2
        // to o1 to show that the list is not sorted.
        f.server.route("GET", "/api/orders",
                       ScriptedReply::json(200, QJsonArray{order("o2", "ready"), 7, order("o1", "new")}));

        TaskProbe probe(f.orders->list());
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().size(), 2);
        QCOMPARE(probe.value().at(0).id, QStringLiteral("o2"));
        QCOMPARE(probe.value().at(0).status, OrderStatus::ready);
        QCOMPARE(probe.value().at(0).total, 250.0);
        QCOMPARE(probe.value().at(1).id, QStringLiteral("o1"));
        const QList<RecordedRequest> sent = f.server.requestsTo("GET", "/api/orders");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().query.isEmpty());
    }

    void listThatIsNoListIsEmpty_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::newRow("empty list") << QJsonValue(QJsonArray());
        // A list wrapped in an object is not unwrapped, although it holds a valid order.
        QTest::newRow("object") << QJsonValue(QJsonObject{{QStringLiteral("orders"), QJsonArray{order("o1", "new")}}});
        QTest::newRow("null") << QJsonValue();
    }
    void listThatIsNoListIsEmpty()
    {
        QFETCH(QJsonValue, body);
        Fixture f;
        f.server.route("GET", "/api/orders", ScriptedReply::json(200, body));
        f.server.route("GET", "/api/service-request", ScriptedReply::json(200, body));

        TaskProbe orders(f.orders->list());
        TaskProbe requests(f.requests->list());
        waitFor(orders);
        waitFor(requests);

        QVERIFY(!orders.failed());
        QVERIFY(orders.value().isEmpty());
        QVERIFY(!requests.failed());
        QVERIFY(requests.value().isEmpty());
    }

    void listsRequests()
    {
        Fixture f;
        f.server.route("GET", "/api/service-request",
                       ScriptedReply::json(200, QJsonArray{request("r1", "in_progress"), request("r2", "done")}));

        TaskProbe probe(f.requests->list());
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().size(), 2);
        // The wire text "in_progress" is matched to inProgress.
        QCOMPARE(probe.value().at(0).status, RequestStatus::inProgress);
        QCOMPARE(probe.value().at(0).serviceName, QStringLiteral("Towels"));
        QCOMPARE(probe.value().at(1).id, QStringLiteral("r2"));
    }

    void twoListsInFlightShareOneRequest()
    {
        Fixture f;
        // Holding the answer keeps the first read open, so the second call surely starts while it
        // is in flight.
        f.server.route("GET", "/api/orders", ScriptedReply::json(200, QJsonArray{order("o1", "new")}).held());

        TaskProbe first(f.orders->list());
        TaskProbe second(f.orders->list());
        QTRY_COMPARE(f.server.heldCount(), 1);
        f.server.releaseHeld();
        waitFor(first);
        waitFor(second);

        // The held count of 1 could be seen before a late second request arrived. Counting again
        // after both probes are done rules that out.
        QCOMPARE(f.server.count("GET", "/api/orders"), 1);
        QCOMPARE(first.value().size(), 1);
        QCOMPARE(second.value().size(), 1);
        QCOMPARE(second.value().first().id, QStringLiteral("o1"));
    }

    void listOutlastsABusyServer()
    {
        Fixture f;
        const ScriptedReply busy = ScriptedReply::json(503, QJsonObject());
        // The replies are given in turn, three times 503 and then the list, so the read needs four
        // requests to succeed.
        f.server.routeSequence("GET", "/api/service-request",
                               {busy, busy, busy, ScriptedReply::json(200, QJsonArray{request("r7", "done")})});

        TaskProbe probe(f.requests->list());
        // Each pass waits until a repeat is due, checks the count and then lets the wait run out.
        // In the first pass one request has been answered and in the third three; the third
        // advance sets off the fourth request, which gets the list.
        for (int answered = 1; answered <= 3; ++answered) {
            // The random draw is 0, so each wait is the 100 ms floor.
            QTRY_COMPARE(f.timers.nextDueInMs(), qint64(100));
            QCOMPARE(f.server.count("GET", "/api/service-request"), answered);
            // A 503 that will be repeated must not reach the caller as a failure.
            QVERIFY(!probe.isDone());
            // The wait between requests runs on the fake timers, so without this step the next
            // request would not be sent.
            f.timers.advance(100ms);
        }
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().size(), 1);
        QCOMPARE(probe.value().first().id, QStringLiteral("r7"));
        QCOMPARE(probe.value().first().status, RequestStatus::done);
        QCOMPARE(f.server.count("GET", "/api/service-request"), 4);
    }

    void setsOrderStatus_data()
    {
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<QString>("wire");
        QTest::newRow("accepted") << OrderStatus::accepted << "accepted";
        QTest::newRow("cancelled") << OrderStatus::cancelled << "cancelled";
        // The enumerator is called newOrder, but the text on the wire is "new" in both directions.
        QTest::newRow("back to new") << OrderStatus::newOrder << "new";
    }
    void setsOrderStatus()
    {
        QFETCH(OrderStatus, status);
        QFETCH(QString, wire);
        Fixture f;
        // The same wire text is used in the answer and in the expected body, so each row checks
        // both reading and writing of a status.
        f.server.route("PUT", "/api/orders/o1/status", ScriptedReply::json(200, order("o1", wire)));

        TaskProbe probe(f.orders->setStatus(QStringLiteral("o1"), status));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().id, QStringLiteral("o1"));
        QCOMPARE(probe.value().status, status);
        const QList<RecordedRequest> sent = f.server.requestsTo("PUT", "/api/orders/o1/status");
        QCOMPARE(sent.size(), 1);
        // The body holds the status alone; the id is only in the path.
        QCOMPARE(sent.first().jsonBody(), QJsonValue(QJsonObject{{QStringLiteral("status"), wire}}));
    }

    void setsRequestStatus()
    {
        Fixture f;
        f.server.route("PUT", "/api/service-request/r1/status", ScriptedReply::json(200, request("r1", "in_progress")));

        TaskProbe probe(f.requests->setStatus(QStringLiteral("r1"), RequestStatus::inProgress));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().status, RequestStatus::inProgress);
        const QList<RecordedRequest> sent = f.server.requestsTo("PUT", "/api/service-request/r1/status");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().jsonBody(),
                 QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("in_progress")}}));
    }

    void acknowledgesWithoutBody()
    {
        Fixture f;
        QJsonObject acknowledged = order("o1", "accepted");
        // The answer already says accepted, so the status checked below comes from the server's
        // record and is not set by the repository.
        f.server.route("POST", "/api/orders/o1/acknowledge", ScriptedReply::json(200, acknowledged));
        f.server.route("POST", "/api/service-request/r1/acknowledge", ScriptedReply::json(200, request("r1", "new")));

        TaskProbe orderProbe(f.orders->acknowledge(QStringLiteral("o1")));
        TaskProbe requestProbe(f.requests->acknowledge(QStringLiteral("r1")));
        waitFor(orderProbe);
        waitFor(requestProbe);

        QVERIFY(!orderProbe.failed());
        QCOMPARE(orderProbe.value().status, OrderStatus::accepted);
        // The answer has no such field, and a missing one counts as false.
        QVERIFY(!orderProbe.value().guestActionPending);
        QVERIFY(!requestProbe.failed());
        QCOMPARE(requestProbe.value().id, QStringLiteral("r1"));
        const QList<RecordedRequest> sent = f.server.requestsTo("POST", "/api/orders/o1/acknowledge");
        QCOMPARE(sent.size(), 1);
        // The raw bytes are checked, so even an empty JSON object would fail.
        QVERIFY(sent.first().body.isEmpty());
        QVERIFY(f.server.requestsTo("POST", "/api/service-request/r1/acknowledge").first().body.isEmpty());
    }

    void recordsWithoutATimeTakeTheClocksTime()
    {
        Fixture f;
        const QDateTime now(QDate(2026, 7, 1), QTime(9, 30));
        // The clock is set before the calls, since the records take their time from it. The four
        // calls cover a list and a single record in both repositories.
        f.clock.setNow(now);
        f.server.route("GET", "/api/orders", ScriptedReply::json(200, QJsonArray{order("o1", "new")}));
        f.server.route("GET", "/api/service-request", ScriptedReply::json(200, QJsonArray{request("r1", "pending")}));
        f.server.route("PUT", "/api/orders/o1/status", ScriptedReply::json(200, order("o1", "ready")));
        f.server.route("POST", "/api/service-request/r1/acknowledge", ScriptedReply::json(200, request("r1", "pending")));

        TaskProbe orders(f.orders->list());
        TaskProbe requests(f.requests->list());
        TaskProbe changed(f.orders->setStatus(QStringLiteral("o1"), OrderStatus::ready));
        TaskProbe acknowledged(f.requests->acknowledge(QStringLiteral("r1")));
        waitFor(orders);
        waitFor(requests);
        waitFor(changed);
        waitFor(acknowledged);

        QVERIFY(!orders.failed() && !requests.failed() && !changed.failed() && !acknowledged.failed());
        QCOMPARE(orders.value().first().createdAt, now);
        QCOMPARE(requests.value().first().createdAt, now);
        QCOMPARE(changed.value().createdAt, now);
        QCOMPARE(acknowledged.value().createdAt, now);
    }

    void answerThatIsNoObjectGivesDefaults()
    {
        Fixture f;
        // The answer is a list around a valid order. The order is not picked out of it: the call
        // succeeds, but with an empty id and the status newOrder instead of "ready".
        f.server.route("PUT", "/api/orders/o1/status", ScriptedReply::json(200, QJsonArray{order("o1", "ready")}));

        TaskProbe probe(f.orders->setStatus(QStringLiteral("o1"), OrderStatus::ready));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().id, QString());
        QCOMPARE(probe.value().status, OrderStatus::newOrder);
    }

    void idIsOnePathSegment()
    {
        // Unencoded, the "?" would end the path and the "/" would add a segment.
        Fixture f;
        // The id has to travel as "o%2F1%3Fx". The routes below are written with the decoded path,
        // so they match only if the server gets back the id as it was given.
        const QString id = QStringLiteral("o/1?x");
        f.server.route("PUT", "/api/orders/o/1?x/status", ScriptedReply::json(200, order(id, "ready")));
        f.server.route("POST", "/api/service-request/o/1?x/acknowledge", ScriptedReply::json(200, request(id, "new")));

        TaskProbe status(f.orders->setStatus(id, OrderStatus::ready));
        TaskProbe acknowledged(f.requests->acknowledge(id));
        waitFor(status);
        waitFor(acknowledged);

        QVERIFY(!status.failed());
        QCOMPARE(status.value().id, id);
        QVERIFY(!acknowledged.failed());
        QCOMPARE(acknowledged.value().id, id);
        QCOMPARE(f.server.requests().size(), 2);
        // An empty query shows that the "?" was encoded, since otherwise "x/status" would have
        // been taken as the query.
        QVERIFY(f.server.requests().first().query.isEmpty());
    }

    void clientErrorCarriesTheServerMessage()
    {
        Fixture f;
        f.server.route("PUT", "/api/orders/o1/status",
                       ScriptedReply::json(409, QJsonObject{{QStringLiteral("message"),
                                                             QStringLiteral("Order already served")}}));
        f.server.route("POST", "/api/service-request/r1/acknowledge", ScriptedReply::json(404, QJsonObject()));

        TaskProbe status(f.orders->setStatus(QStringLiteral("o1"), OrderStatus::cancelled));
        TaskProbe acknowledged(f.requests->acknowledge(QStringLiteral("r1")));
        waitFor(status);
        waitFor(acknowledged);

        QVERIFY(status.failed());
        QCOMPARE(status.error().message(), QStringLiteral("Order already served"));
        QCOMPARE(status.error().statusCode(), std::optional(409));
        QVERIFY(acknowledged.failed());
        // The 404 came with an empty object, so there is no server text to show and the fixed one
        // is used.
        QCOMPARE(acknowledged.error().message(), QStringLiteral("Request failed"));
        QCOMPARE(acknowledged.error().statusCode(), std::optional(404));
        // A client error is final: no retry.
        QCOMPARE(f.server.count("PUT", "/api/orders/o1/status"), 1);
    }

    void listFailureReachesTheCaller()
    {
        Fixture f;
        // Here the text is under "error" and not "message", and it has to reach the caller just
        // the same.
        f.server.route("GET", "/api/service-request",
                       ScriptedReply::json(403, QJsonObject{{QStringLiteral("error"), QStringLiteral("Not allowed")}}));

        TaskProbe probe(f.requests->list());
        waitFor(probe);

        QVERIFY(probe.failed());
        QCOMPARE(probe.error().message(), QStringLiteral("Not allowed"));
        QCOMPARE(probe.error().statusCode(), std::optional(403));
    }
};

QTEST_GUILESS_MAIN(TestFrontDeskRepositories)
#include "tst_frontdeskrepositories.moc"
