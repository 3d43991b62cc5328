/*
 * Runs the API client against scripted HTTP servers and checks both what callers get and what was
 * sent. A test that sends requests builds a fresh rig, sets the answers by method and path, and
 * hands each running call to a probe. Answers arrive through the event loop, so a test waits with
 * the QTRY macros before it reads a probe or the recorded requests. The timeout tests move the
 * clock of f.timers by hand instead of waiting. Further tests call the helpers for request keys,
 * origins and path segments directly, without a server.
 */
#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Lets a QueryMap be a column in the test data tables below.
Q_DECLARE_METATYPE(QueryMap)

using namespace std::chrono_literals;
using Kind = TransportError::Kind;

namespace {

using Fixture = ApiTestRig;
constexpr HttpTimeouts testTimeouts = ApiTestRig::timeouts;

// Rethrowing is the way to reach the object behind an exception_ptr. The pointer must not be null,
// and an exception of another type passes on to the caller.
Kind transportKind(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TransportError &transportError) {
        return transportError.kind();
    }
}

} // namespace

class TestApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pairs each scripted reply with the value the caller should get, to show that the content
    // type decides whether a body is parsed.
    void decodesAnswerBody_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QJsonValue>("body");

        const QJsonObject order{{QStringLiteral("_id"), QStringLiteral("o1")}, {QStringLiteral("total"), 250}};
        QTest::newRow("object") << ScriptedReply::json(200, order) << QJsonValue(order);
        QTest::newRow("list") << ScriptedReply::json(200, QJsonArray{order}) << QJsonValue(QJsonArray{order});
        QTest::newRow("number") << ScriptedReply::json(200, 7) << QJsonValue(7);
        // A type ending in +json is parsed just like application/json.
        QTest::newRow("problem json") << ScriptedReply::text(200, R"({"a":1})", "application/problem+json")
                                      << QJsonValue(QJsonObject{{QStringLiteral("a"), 1}});
        // The same bytes as in the row above, but not marked as JSON, so they come back as one
        // string.
        QTest::newRow("text stays text") << ScriptedReply::text(200, R"({"a":1})") << QJsonValue(R"({"a":1})");
        // No body gives a null value, not a failure.
        QTest::newRow("empty body") << ScriptedReply::text(204, "") << QJsonValue();
        // Long enough to be decoded on a worker thread.
        QJsonArray orders;
        for (int i = 0; i < 3000; ++i)
            orders.append(QJsonObject{{QStringLiteral("_id"), QStringLiteral("o%1").arg(i)},
                                      {QStringLiteral("note"), QStringLiteral("Extra napkins, no onions, ring twice")}});
        QTest::newRow("long list") << ScriptedReply::json(200, orders) << QJsonValue(orders);
    }
    void decodesAnswerBody()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QJsonValue, body);
        Fixture f;
        // The route has /api in front while the client is asked for /orders: the client adds the
        // base to a relative path.
        f.server.route("GET", "/api/orders", reply);

        TaskProbe probe(f.client->get(QStringLiteral("/orders")));

        // Runs the event loop until the probe is done and fails the test if that takes too long. A
        // plain QVERIFY would look before any answer could arrive.
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        QCOMPARE(probe.value(), body);
    }

    void rawAnswerComesBackByteForByte_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QByteArray>("bytes");

        // The length is given because the data starts with a zero byte, where a constructor
        // without it would stop. The 11 counts the ten bytes written here and the closing zero of
        // the literal.
        const QByteArray binary("\x00\xff\xfe\x80PK\x03\x04\r\n", 11);
        // The byte e9 followed by a blank is not valid UTF-8, so a detour through QString would
        // change it and the comparison would fail.
        const QByteArray latin1("name,price\nCaf\xe9 cr\xe8me,120\n");
        QTest::newRow("binary") << ScriptedReply::text(200, binary, "application/octet-stream") << binary;
        QTest::newRow("csv not in utf-8") << ScriptedReply::text(200, latin1, "text/csv") << latin1;
        // getBytes must not parse, even when the content type says JSON and parsing would fail.
        QTest::newRow("said to be json but is not") << ScriptedReply::text(200, "a,b\n1,2\n", "application/json")
                                                    << QByteArray("a,b\n1,2\n");
        QTest::newRow("empty") << ScriptedReply::text(200, "", "text/csv") << QByteArray();
    }
    void rawAnswerComesBackByteForByte()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QByteArray, bytes);
        Fixture f;
        f.server.route("GET", "/api/menu/export", reply);

        TaskProbe probe(f.client->getBytes(QStringLiteral("/menu/export"), {{QStringLiteral("outlet"), QStringLiteral("o 1")}}));
        QTRY_VERIFY(probe.isDone());

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value(), bytes);
        // value(0) gives an empty record if nothing was received, so the comparison fails instead
        // of reading past the end of the list.
        const RecordedRequest sent = f.server.requestsTo("GET", "/api/menu/export").value(0);
        // The blank in the value has to be encoded on the way; decoding it fully gives the
        // original text back.
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("outlet"), QUrl::FullyDecoded), QStringLiteral("o 1"));
    }

    // A failed getBytes still reads the JSON error body: the message and the status reach the
    // caller as they do for get.
    void rawAnswerFailsLikeAnyOther()
    {
        Fixture f;
        f.server.route("GET", "/api/menu/export",
                       ScriptedReply::json(404, QJsonObject{{QStringLiteral("message"), QStringLiteral("Outlet not found")}}));

        TaskProbe probe(f.client->getBytes(QStringLiteral("/menu/export")));
        QTRY_VERIFY(probe.isDone());

        QCOMPARE(probe.error().message(), QStringLiteral("Outlet not found"));
        QCOMPARE(probe.error().statusCode(), std::optional<int>(404));
    }

    // The first answer is a 401, so the client posts to the refresh route, gets a new token and
    // sends the same GET again. The caller sees just the second answer, still as raw bytes.
    void rawAnswerIsReplayedAfterARefresh()
    {
        Fixture f;
        VoidTaskProbe saved(f.tokens.save(QStringLiteral("old"), QStringLiteral("r1")));
        const QByteArray csv("name\n\xe0\xa4\xa6\xe0\xa4\xbe\xe0\xa4\xb2\n");
        // The answers are given out in order: the first GET gets the 401, the repeated one the
        // file.
        f.server.routeSequence("GET", "/api/menu/export",
                               {ScriptedReply::json(401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Token expired")}}),
                                ScriptedReply::text(200, csv, "text/csv")});
        f.server.route("POST", "/api/auth/refresh",
                       ScriptedReply::json(200, QJsonObject{{QStringLiteral("token"), QStringLiteral("new")},
                                                            {QStringLiteral("refreshToken"), QStringLiteral("r2")}}));

        TaskProbe probe(f.client->getBytes(QStringLiteral("/menu/export")));
        QTRY_VERIFY(probe.isDone());

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value(), csv);
        const auto sent = f.server.requestsTo("GET", "/api/menu/export");
        QCOMPARE(sent.size(), 2);
        // The repeated request must carry the token from the refresh; with the old one the server
        // would see the same header twice.
        QCOMPARE(sent[1].header("authorization"), QByteArray("Bearer new"));
    }

    void sendsQueryBodyAndHeaders()
    {
        Fixture f;
        f.server.route("POST", "/api/items", ScriptedReply::json(201, QJsonObject{}));
        f.server.route("DELETE", "/api/table/7", ScriptedReply::json(200, QJsonObject{}));

        TaskProbe post(f.client->post(QStringLiteral("/items"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Tea")}}));
        TaskProbe del(f.client->del(QStringLiteral("/table/7"), {{QStringLiteral("confirm"), QStringLiteral("DELETE")}}));
        // Both requests run at the same time, and the server is asked for its records after both
        // have ended.
        QTRY_VERIFY(post.isDone() && del.isDone());

        const RecordedRequest sent = f.server.requestsTo("POST", "/api/items").value(0);
        QCOMPARE(sent.jsonBody(), QJsonValue(QJsonObject{{QStringLiteral("name"), QStringLiteral("Tea")}}));
        QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
        QCOMPARE(sent.header("accept"), QByteArray("application/json"));
        const RecordedRequest deleted = f.server.requestsTo("DELETE", "/api/table/7").value(0);
        QCOMPARE(deleted.query.queryItemValue(QStringLiteral("confirm")), QStringLiteral("DELETE"));
        // The parameter of a DELETE travels in the query, not in the body.
        QVERIFY(deleted.body.isEmpty());
    }

    void queryValuesArriveIntact()
    {
        Fixture f;
        f.server.route("GET", "/api/search", ScriptedReply::json(200, QJsonArray{}));
        // Characters with a meaning of their own in a query: unencoded, the & would start a second
        // parameter named b, and a server may read the + as a blank.
        const QString awkward = QStringLiteral("a&b=c+d e/ü");

        TaskProbe probe(f.client->get(QStringLiteral("/search"), {{QStringLiteral("q"), awkward}, {QStringLiteral("n"), 2}}));
        QTRY_VERIFY(probe.isDone());

        const RecordedRequest sent = f.server.requestsTo("GET", "/api/search").value(0);
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), awkward);
        // A number given as a value arrives as its decimal text.
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("n")), QStringLiteral("2"));
    }

    // A path that is already a whole URL is used as it stands. With /api put in front, the route
    // would not match and the count would be 0.
    void wholeUrlBypassesApiBase()
    {
        Fixture f;
        f.server.route("GET", "/menu/admin/menu-analytics/h1", ScriptedReply::json(200, QJsonObject{}));

        TaskProbe probe(f.client->get(f.server.origin() + QStringLiteral("/menu/admin/menu-analytics/h1")));
        QTRY_VERIFY(probe.isDone());

        QVERIFY(!probe.failed());
        QCOMPARE(f.server.count("GET", "/menu/admin/menu-analytics/h1"), 1);
    }

    // The message and the code come from the JSON body and the status from the HTTP answer, while
    // causeMap keeps the body itself for callers that need other fields.
    void errorAnswerBecomesApiException()
    {
        Fixture f;
        f.server.route("GET", "/api/orders/9",
                       ScriptedReply::json(404, QJsonObject{{QStringLiteral("message"), QStringLiteral("Order not found")},
                                                            {QStringLiteral("code"), QStringLiteral("NOT_FOUND")}}));

        TaskProbe probe(f.client->get(QStringLiteral("/orders/9")));
        QTRY_VERIFY(probe.isDone());

        QVERIFY(probe.failed());
        const ApiException error = probe.error();
        QCOMPARE(error.message(), QStringLiteral("Order not found"));
        QCOMPARE(error.statusCode(), std::optional<int>(404));
        QCOMPARE(error.code(), std::optional<QString>(QStringLiteral("NOT_FOUND")));
        QCOMPARE(error.causeMap().value(QLatin1String("message")).toString(), QStringLiteral("Order not found"));
    }

    void undecodableJsonIsAFailure_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("short") << QByteArray("{\"name\":");
        // This body is well formed up to its end, where the rest of the list is missing, so the
        // parser has to go through about 340 kB before it can fail.
        QTest::newRow("long") << QByteArray("[") + QByteArray("{\"name\": \"Asha\"},").repeated(20000);
    }
    void undecodableJsonIsAFailure()
    {
        QFETCH(QByteArray, body);
        Fixture f;
        f.server.route("GET", "/api/me", ScriptedReply::text(200, body, "application/json"));
        f.server.route("GET", "/api/bad", ScriptedReply::text(500, "<html>oops</html>", "application/json"));

        TaskProbe success(f.client->get(QStringLiteral("/me")));
        TaskProbe failure(f.client->post(QStringLiteral("/bad")));
        QTRY_VERIFY(success.isDone());

        QVERIFY(success.failed());
        // The status was 200, yet the caller gets a failure with a general message. The details of
        // what went wrong are in causeDescription.
        QCOMPARE(success.error().message(), QStringLiteral("Could not reach the server."));
        QVERIFY(!success.error().causeDescription().isEmpty());
    }

    // With an error status, a body that cannot be parsed does not hide the status: the message is
    // the one for a 502, and the body is kept as plain text in causeBody.
    void undecodableErrorBodyKeepsStatus()
    {
        Fixture f;
        f.server.route("POST", "/api/bad", ScriptedReply::text(502, "<html>gateway</html>", "application/json"));

        TaskProbe probe(f.client->post(QStringLiteral("/bad")));
        QTRY_VERIFY(probe.isDone());

        QCOMPARE(probe.error().message(), QStringLiteral("The server is busy right now. Please try again in a moment."));
        QCOMPARE(probe.error().causeBody(), std::optional<QJsonValue>(QStringLiteral("<html>gateway</html>")));
    }

    void closedConnectionIsConnectionError()
    {
        Fixture f;
        f.server.route("POST", "/api/orders", ScriptedReply::close());

        // Sent through mainClient, because transportKind needs the TransportError itself. The
        // probe's error() still gives the message that a user would see.
        TaskProbe probe(f.client->mainClient().send(HttpRequest{"POST", QStringLiteral("/orders"), {}, {}, {}, {}}));
        QTRY_VERIFY(probe.isDone());

        QCOMPARE(transportKind(probe.exception()), Kind::ConnectionError);
        QCOMPARE(probe.error().message(), QStringLiteral("No internet connection."));
    }

    void refusedConnectionIsConnectionError()
    {
        QString origin;
        {
            // Listening gives the server a free port, and the end of this block closes it again.
            // The origin then names a port where nobody listens, so the connection is refused.
            ScriptedHttpServer closed;
            QVERIFY(closed.listen());
            origin = closed.origin();
        }
        Fixture f;

        TaskProbe probe(f.client->post(origin + QStringLiteral("/api/orders")));
        QTRY_VERIFY(probe.isDone());

        QCOMPARE(probe.error().message(), QStringLiteral("No internet connection."));
        // No HTTP answer came, so there is no status to report.
        QCOMPARE(probe.error().statusCode(), std::nullopt);
    }

    void connectTimeout()
    {
        Fixture f;
        f.server.route("POST", "/api/orders", ScriptedReply::json(200, QJsonObject{}));

        TaskProbe probe(f.client->mainClient().send(HttpRequest{"POST", QStringLiteral("/orders"), {}, {}, {}, {}}));
        // No event has been handled yet, so the connection cannot have been made.
        f.timers.advance(testTimeouts.connect - 1ms);
        // One millisecond before the limit the request is still open; the next step reaches the
        // limit exactly.
        QVERIFY(!probe.isDone());
        f.timers.advance(1ms);

        QTRY_VERIFY(probe.isDone());
        QCOMPARE(transportKind(probe.exception()), Kind::ConnectionTimeout);
        QCOMPARE(probe.error().message(), QStringLiteral("The server took too long to respond. Please try again."));
    }

    void receiveTimeout()
    {
        Fixture f;
        // The server takes the request and never answers, so the timeout is the one way for it to
        // end.
        f.server.route("GET", "/api/orders", ScriptedReply::hang());
        // Without this flag a GET may be tried again after a timeout, and the probe would not be
        // done after one receive limit.
        const QVariantMap once{{QLatin1String(RequestFlag::noRetry), true}};

        TaskProbe probe(f.client->mainClient().send(HttpRequest{"GET", QStringLiteral("/orders"), {}, {}, {}, once}));
        // The request must have arrived before the clock moves; otherwise the connect limit could
        // run out first and give another kind of error.
        QTRY_COMPARE(f.server.count("GET", "/api/orders"), 1);
        // Once the request is out, the client waits for the answer under the receive limit.
        QTRY_COMPARE(f.timers.nextDueInMs(), qint64(testTimeouts.receive.count()));
        f.timers.advance(testTimeouts.receive);

        QTRY_VERIFY(probe.isDone());
        QCOMPARE(transportKind(probe.exception()), Kind::ReceiveTimeout);
        QCOMPARE(probe.error().message(), QStringLiteral("The server took too long to respond. Please try again."));
    }

    void sendTimeout()
    {
        Fixture f;
        f.server.stopReading();
        // The server reads nothing, so a body of 64 MB fills the socket buffers and sending cannot
        // finish. A small body would fit into them and count as sent.
        HttpRequest upload{"POST", QStringLiteral("/upload"), {}, {{"Content-Type", "application/octet-stream"}},
                           QByteArray(64 * 1024 * 1024, 'x'), {}};

        TaskProbe probe(f.client->mainClient().send(upload));
        // Waits until the next timer due is the one for sending, which shows that the connection
        // has been made.
        QTRY_COMPARE(f.timers.nextDueInMs(), qint64(testTimeouts.send.count()));
        f.timers.advance(testTimeouts.send);

        QTRY_VERIFY(probe.isDone());
        QCOMPARE(transportKind(probe.exception()), Kind::SendTimeout);
    }

    // Two requests count as the same when their keys are equal, so these rows fix what makes keys
    // equal: the order of the parameters must not matter, while their names and values must.
    void requestKeys_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryMap>("query");
        QTest::addColumn<QString>("key");

        QTest::newRow("no query") << "/x" << QueryMap{} << "/x";
        QTest::newRow("sorted") << "/x" << QueryMap{{"b", 2}, {"a", 1}} << "/x?a=1&b=2";
        QTest::newRow("null value") << "/x" << QueryMap{{"a", QVariant()}} << "/x?a=null";
        // Capital B is 0x42 and small b is 0x62, so B comes first whatever the locale.
        QTest::newRow("code-unit order") << "/x" << QueryMap{{"b", 1}, {"B", 2}} << "/x?B=2&b=1";
        // Encoded, the value 1&b=2 gives a=1%26b%3D2, which differs from a=1&b=2, the key of two
        // separate parameters.
        QTest::newRow("delimiters encoded") << "/x" << QueryMap{{"a", "1&b=2"}} << "/x?a=1%26b%3D2";
    }
    void requestKeys()
    {
        QFETCH(QString, path);
        QFETCH(QueryMap, query);
        QFETCH(QString, key);
        QCOMPARE(requestKey(path, query), key);
    }

    // The second row writes the same parameters in another order, which has to lead to one shared
    // request as well.
    void identicalGetsShareOneRequest_data()
    {
        QTest::addColumn<QueryMap>("first");
        QTest::addColumn<QueryMap>("second");

        QTest::newRow("no query") << QueryMap{} << QueryMap{};
        QTest::newRow("same query in another order") << QueryMap{{"b", 2}, {"a", 1}} << QueryMap{{"a", 1}, {"b", 2}};
    }
    void identicalGetsShareOneRequest()
    {
        QFETCH(QueryMap, first);
        QFETCH(QueryMap, second);
        Fixture f;
        const QJsonArray orders{QJsonObject{{QStringLiteral("_id"), QStringLiteral("o1")}}};
        // A held reply waits in the server until releaseHeld, so the first GET is certain to be
        // still open when the second one is made.
        f.server.route("GET", "/api/orders", ScriptedReply::json(200, orders).held());

        TaskProbe a(f.client->get(QStringLiteral("/orders"), first));
        TaskProbe b(f.client->get(QStringLiteral("/orders"), second));
        QTRY_COMPARE(f.server.heldCount(), 1);
        f.server.releaseHeld();
        QTRY_VERIFY(a.isDone() && b.isDone());

        QCOMPARE(a.value(), QJsonValue(orders));
        QCOMPARE(b.value(), QJsonValue(orders));
        // Checked after both callers have their answer, so a second request that went out late
        // would be counted too.
        QCOMPARE(f.server.count("GET", "/api/orders"), 1);

        // Once answered, the next GET goes out again.
        f.server.route("GET", "/api/orders", ScriptedReply::json(200, QJsonArray{}));
        TaskProbe c(f.client->get(QStringLiteral("/orders"), first));
        QTRY_VERIFY(c.isDone());
        QCOMPARE(c.value(), QJsonValue(QJsonArray{}));
        QCOMPARE(f.server.count("GET", "/api/orders"), 2);
    }

    // Joined without encoding, both queries would read a=1&b=2, and the second caller would get
    // the answer to the first one's question.
    void differentQueriesDoNotShare()
    {
        Fixture f;
        f.server.route("GET", "/api/orders", ScriptedReply::json(200, QJsonArray{}).held());

        TaskProbe a(f.client->get(QStringLiteral("/orders"), {{"a", "1&b=2"}}));
        TaskProbe b(f.client->get(QStringLiteral("/orders"), {{"a", 1}, {"b", 2}}));
        // This wait is the test itself: two requests must reach the server, and if they were
        // shared the count would stay at 1 until the wait runs out.
        QTRY_COMPARE(f.server.heldCount(), 2);
        f.server.releaseHeld();
        QTRY_VERIFY(a.isDone() && b.isDone());
    }

    // Callers that share a request share its failure too, each with the full message and status.
    void sharedFailureReachesEveryCaller()
    {
        Fixture f;
        f.server.route("GET", "/api/orders",
                       ScriptedReply::json(404, QJsonObject{{QStringLiteral("message"), QStringLiteral("Gone")}}).held());

        TaskProbe a(f.client->get(QStringLiteral("/orders")));
        TaskProbe b(f.client->get(QStringLiteral("/orders")));
        QTRY_COMPARE(f.server.heldCount(), 1);
        f.server.releaseHeld();
        QTRY_VERIFY(a.isDone() && b.isDone());

        QCOMPARE(a.error().message(), QStringLiteral("Gone"));
        QCOMPARE(b.error().message(), QStringLiteral("Gone"));
        QCOMPARE(b.error().statusCode(), std::optional<int>(404));

        // The failure must not be remembered: the next GET goes to the server again and gets the
        // new answer.
        f.server.route("GET", "/api/orders", ScriptedReply::json(200, QJsonArray{}));
        TaskProbe c(f.client->get(QStringLiteral("/orders")));
        QTRY_VERIFY(c.isDone());
        QVERIFY(!c.failed());
        QCOMPARE(f.server.count("GET", "/api/orders"), 2);
    }

    // Compares four requests made with the same saved token: two to the backend, inside and
    // outside /api, carry it, while one to another server and one sent with noAuthOptions do not.
    void bearerTokenOnlyForBackendOrigin()
    {
        Fixture f;
        ScriptedHttpServer elsewhere;
        QVERIFY(elsewhere.listen());
        elsewhere.route("GET", "/logo.png", ScriptedReply::text(200, "png"));
        f.server.route("GET", "/api/orders", ScriptedReply::json(200, QJsonArray{}));
        f.server.route("GET", "/menu/admin/menu-analytics/h1", ScriptedReply::json(200, QJsonObject{}));
        f.server.route("POST", "/api/auth/login", ScriptedReply::json(200, QJsonObject{}));
        VoidTaskProbe saved(f.tokens.save(QStringLiteral("access-1"), QStringLiteral("refresh-1")));
        // The tokens have to be stored before the first request starts, or the backend requests
        // would go out without the header.
        QVERIFY(saved.isDone());

        TaskProbe backend(f.client->get(QStringLiteral("/orders")));
        TaskProbe outsideApi(f.client->get(f.server.origin() + QStringLiteral("/menu/admin/menu-analytics/h1")));
        TaskProbe other(f.client->get(elsewhere.origin() + QStringLiteral("/logo.png")));
        TaskProbe login(f.client->post(QStringLiteral("/auth/login"), QJsonObject{}, noAuthOptions()));
        QTRY_VERIFY(backend.isDone() && outsideApi.isDone() && other.isDone() && login.isDone());

        QCOMPARE(f.server.requestsTo("GET", "/api/orders").value(0).header("authorization"), QByteArray("Bearer access-1"));
        QCOMPARE(f.server.requestsTo("GET", "/menu/admin/menu-analytics/h1").value(0).header("authorization"),
                 QByteArray("Bearer access-1"));
        // The size is checked first, because value(0) of an empty list has no authorization header
        // either and the next check would then pass without a request.
        QCOMPARE(elsewhere.requests().size(), 1);
        QVERIFY(!elsewhere.requests().value(0).headers.contains("authorization"));
        QVERIFY(!f.server.requestsTo("POST", "/api/auth/login").value(0).headers.contains("authorization"));
    }

    // A 401 from another server says nothing about the backend's tokens: it reaches the caller as
    // it is, with no call to the refresh route and no second try.
    void foreign401IsNotRefreshed()
    {
        Fixture f;
        ScriptedHttpServer elsewhere;
        QVERIFY(elsewhere.listen());
        elsewhere.route("GET", "/x", ScriptedReply::json(401, QJsonObject{}));
        VoidTaskProbe saved(f.tokens.save(QStringLiteral("access-1"), QStringLiteral("refresh-1")));

        TaskProbe probe(f.client->get(elsewhere.origin() + QStringLiteral("/x")));
        QTRY_VERIFY(probe.isDone());

        QCOMPARE(probe.error().statusCode(), std::optional<int>(401));
        QCOMPARE(f.server.count("POST", "/api/auth/refresh"), 0);
        QCOMPARE(elsewhere.count("GET", "/x"), 1);
    }

    // An empty second column means that the origin is refused.
    void acceptedOrigins_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("accepted");

        QTest::newRow("default loopback") << "http://127.0.0.1:8787" << "http://127.0.0.1:8787";
        QTest::newRow("localhost") << "http://localhost:8787" << "http://localhost:8787";
        QTest::newRow("ipv6 loopback") << "http://[::1]:8787" << "http://[::1]:8787";
        QTest::newRow("https") << "https://api.example.com" << "https://api.example.com";
        // A single closing slash is dropped, so paths can be added to the result without a double
        // slash.
        QTest::newRow("trailing slash") << "https://api.example.com/" << "https://api.example.com";
        // Plain http is accepted for the loopback addresses above but not for another host.
        QTest::newRow("plain http elsewhere") << "http://api.example.com" << "";
        QTest::newRow("other scheme") << "ftp://127.0.0.1" << "";
        // An origin is scheme, host and port; a path after it is refused, not cut off.
        QTest::newRow("with path") << "https://api.example.com/api" << "";
        QTest::newRow("no host") << "https://" << "";
        QTest::newRow("with user") << "https://me@api.example.com" << "";
    }
    void acceptedOrigins()
    {
        QFETCH(QString, origin);
        QFETCH(QString, accepted);
        const auto result = acceptedBackendOrigin(origin);
        // A refused origin has no value and becomes an empty string, which equals the empty
        // column.
        QCOMPARE(result ? result->toString() : QString(), accepted);
    }

    // The services are built one by one because the constructor itself has to throw, and the rig
    // comes with a client that is already made.
    void refusedOriginThrows()
    {
        FakeClock clock;
        FakeTimerService timers;
        ScriptedRandom random;
        FakeSecureStorage storage;
        TokenStore tokens(storage);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 ApiClient(QStringLiteral("http://backend.example.com"),
                                           ApiClient::Services{tokens, timers, random, clock}));
    }

    // Each id has to end up as exactly one segment of a path, whatever characters it holds.
    void pathSegments_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("segment");

        QTest::newRow("plain") << "64f0a1" << "64f0a1";
        // The dots stay and the slash becomes %2F, so the id cannot climb to the parent path.
        QTest::newRow("slash") << "../me" << "..%2Fme";
        QTest::newRow("query and fragment") << "a?b#c" << "a%3Fb%23c";
        // The blank becomes %20, and ü is encoded by its two UTF-8 bytes, c3 and bc.
        QTest::newRow("blank and unicode") << "r 1ü" << "r%201%C3%BC";
        QTest::newRow("dots inside an id") << "a.b" << "a.b";
        // Just a segment of exactly one or two dots has a special meaning in a URL; three dots are
        // an ordinary name.
        QTest::newRow("three dots are a name") << "..." << "...";
        QTest::newRow("a dot with a slash") << "./" << ".%2F";
    }
    void pathSegments()
    {
        QFETCH(QString, id);
        QFETCH(QString, segment);
        QVERIFY(isPathSegment(id));
        QCOMPARE(pathSegment(id), segment);
    }

    // A URL drops "." and climbs "..", and "" leaves the parent path: none of them can name a
    // record, and placing one in a path fails before anything is sent.
    void valuesThatCannotBeASegmentFail_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << "";
        QTest::newRow("one dot") << ".";
        QTest::newRow("two dots") << "..";
    }
    void valuesThatCannotBeASegmentFail()
    {
        QFETCH(QString, id);
        QVERIFY(!isPathSegment(id));
        try {
            pathSegment(id);
            // Reached only if pathSegment returns, which means the value was let through.
            QFAIL("no failure");
        } catch (const ApiException &error) {
            QCOMPARE(error.message(), QStringLiteral("Something went wrong."));
        }
    }

    // Query values may be empty: only path segments are refused.
    void emptyQueryValuesAreSent()
    {
        Fixture f;
        f.server.route("GET", "/api/orders", ScriptedReply::json(200, QJsonArray{}));
        TaskProbe probe(f.client->get(QStringLiteral("/orders"), {{QStringLiteral("status"), QString()}}));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        const auto sent = f.server.requestsTo("GET", "/api/orders");
        QCOMPARE(sent.size(), 1);
        // The parameter is sent with nothing after the equals sign; it is neither left out nor
        // written as a word.
        QCOMPARE(sent.first().query.toString(), QStringLiteral("status="));
    }
};

// Runs the tests with a QCoreApplication, which has the event loop the network needs but no
// display.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_apiclient.moc"
