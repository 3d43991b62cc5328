/*
 * Checks which failed requests are sent again, how long the wait before a resend lasts, and how a
 * Retry-After header sets that wait. The table tests call the decision, the delay and the date
 * parser directly with hand-built responses. The last three tests send requests through a whole
 * client to a scripted server, with fake timers that stand still until advanced. Where those tests
 * move time on, they first let the event loop bring the request to its next timer, or the advance
 * would pass before that timer exists.
 */
#include "core/api/retryinterceptor.h"
#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

Q_DECLARE_METATYPE(TransportError::Kind)

using namespace std::chrono_literals;
using Kind = TransportError::Kind;

namespace {

// Builds the error handed to shouldRetry(). A response is attached for BadResponse alone; for
// other kinds the status and headers are dropped, so the table rows can pass 0 as their status.
TransportError failure(Kind kind, int status = 0, HeaderList headers = {})
{
    if (kind != Kind::BadResponse)
        return TransportError(kind, QStringLiteral("failed"));
    HttpResponse response;
    response.statusCode = status;
    response.headers = std::move(headers);
    return TransportError(kind, QStringLiteral("failed"), response);
}

HttpResponse answerWith(HeaderList headers)
{
    HttpResponse response;
    response.statusCode = 503;
    response.headers = std::move(headers);
    return response;
}

// The dates in the Retry-After rows are written relative to this instant, 14:07:00 UTC on a
// Thursday. Moving it changes the delays those rows expect.
const QDateTime now(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC);

} // namespace

class TestRetryInterceptor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldRetry_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("noRetry");
        QTest::addColumn<bool>("retried");

        QTest::newRow("GET connect time-out") << QByteArray("GET") << Kind::ConnectionTimeout << 0 << false << true;
        QTest::newRow("GET receive time-out") << QByteArray("GET") << Kind::ReceiveTimeout << 0 << false << true;
        QTest::newRow("GET connection error") << QByteArray("GET") << Kind::ConnectionError << 0 << false << true;
        QTest::newRow("head in lower case") << QByteArray("head") << Kind::ConnectionError << 0 << false << true;
        QTest::newRow("GET send time-out") << QByteArray("GET") << Kind::SendTimeout << 0 << false << false;
        QTest::newRow("GET cancelled") << QByteArray("GET") << Kind::Cancelled << 0 << false << false;
        QTest::newRow("GET bad certificate") << QByteArray("GET") << Kind::BadCertificate << 0 << false << false;
        QTest::newRow("GET unknown") << QByteArray("GET") << Kind::Unknown << 0 << false << false;
        for (const int status : {408, 429, 500, 502, 503, 504})
            QTest::addRow("GET %d", status) << QByteArray("GET") << Kind::BadResponse << status << false << true;
        // The class of a status settles nothing by itself: 408 and 429 are retried while 400 and
        // 404 are not, and 503 is retried while 501 and 505 are not.
        for (const int status : {400, 401, 404, 501, 505})
            QTest::addRow("GET %d", status) << QByteArray("GET") << Kind::BadResponse << status << false << false;
        QTest::newRow("GET flagged noRetry") << QByteArray("GET") << Kind::ReceiveTimeout << 0 << true << false;
        for (const char *method : {"POST", "PUT", "DELETE", "PATCH"})
            QTest::addRow("%s 503", method) << QByteArray(method) << Kind::BadResponse << 503 << false << false;
        QTest::newRow("POST time-out") << QByteArray("POST") << Kind::ReceiveTimeout << 0 << false << false;
    }
    void shouldRetry()
    {
        QFETCH(QByteArray, method);
        QFETCH(Kind, kind);
        QFETCH(int, status);
        QFETCH(bool, noRetry);
        QFETCH(bool, retried);

        HttpRequest request;
        request.method = method;
        // The key is added just for flagged rows, so the others cover a request that lacks it, not
        // one that holds false.
        if (noRetry)
            request.flags.insert(QLatin1String(RequestFlag::noRetry), true);
        QCOMPARE(RetryInterceptor::shouldRetry(request, failure(kind, status)), retried);
    }

    void retryDelay_data()
    {
        QTest::addColumn<int>("attempt");
        QTest::addColumn<double>("draw");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<qint64>("delayMs");

        // Without a Retry-After header the wait is 100 ms plus the draw times a window, which
        // starts at 600 ms and doubles with the attempt; fractions are dropped. A draw of 0.9999
        // gives 100 + 599.94, so 699, then 100 + 1199.88, so 1299.
        QTest::newRow("first, lowest") << 0 << 0.0 << QByteArray() << qint64(100);
        QTest::newRow("first, highest") << 0 << 0.9999 << QByteArray() << qint64(699);
        QTest::newRow("second, highest") << 1 << 0.9999 << QByteArray() << qint64(1299);
        QTest::newRow("third, highest") << 2 << 0.9999 << QByteArray() << qint64(2499);
        // Nine doublings of 600 would make the window 307,200 ms. It is held to 20,000, so a draw
        // of 0.5 gives 100 + 10,000.
        QTest::newRow("window capped") << 9 << 0.5 << QByteArray() << qint64(10'100);
        QTest::newRow("seconds") << 0 << 0.5 << QByteArray("5") << qint64(5'000);
        QTest::newRow("seconds trimmed and signed") << 0 << 0.5 << QByteArray(" +7 ") << qint64(7'000);
        QTest::newRow("seconds capped") << 0 << 0.5 << QByteArray("120") << qint64(20'000);
        // This number does not fit in 64 bits. It has to end at the 20 s cap as 120 does, not
        // count as unreadable, which would give 400.
        QTest::newRow("huge seconds saturate") << 0 << 0.5 << QByteArray("99999999999999999999999") << qint64(20'000);
        // The 100 ms floor belongs to the random wait and does not apply to a value from the
        // header.
        QTest::newRow("negative is at once") << 0 << 0.5 << QByteArray("-3") << qint64(0);
        QTest::newRow("date ahead") << 0 << 0.5 << QByteArray("Thu, 05 Mar 2026 14:07:12 GMT") << qint64(12'000);
        QTest::newRow("date far ahead") << 0 << 0.5 << QByteArray("Fri, 06 Mar 2026 14:07:00 GMT") << qint64(20'000);
        QTest::newRow("date past") << 0 << 0.5 << QByteArray("Wed, 04 Mar 2026 09:00:00 GMT") << qint64(0);
        // Text that is neither a number nor a date counts as no header, so the random wait
        // returns: 100 + 0.5 * 600 = 400. The next row falls back the same way, because month
        // names are case-sensitive.
        QTest::newRow("neither") << 0 << 0.5 << QByteArray("soon") << qint64(400);
        QTest::newRow("lower-case month") << 0 << 0.5 << QByteArray("Thu, 05 mar 2026 14:07:12 GMT") << qint64(400);
    }
    void retryDelay()
    {
        QFETCH(int, attempt);
        QFETCH(double, draw);
        QFETCH(QByteArray, retryAfter);
        QFETCH(qint64, delayMs);

        ApiTestRig rig;
        rig.clock.setNow(now);
        ScriptedRandom random({draw});
        RetryInterceptor retry(rig.client->mainClient(), rig.timers, random, rig.clock);
        HeaderList headers;
        // An empty column stands for a response without the header, not for a header with an empty
        // value.
        if (!retryAfter.isEmpty())
            headers.append({"Retry-After", retryAfter});

        QCOMPARE(retry.retryDelay(attempt, answerWith(headers)).count(), delayMs);
    }

    void retryAfterReadOnlyWhenSingle()
    {
        // Two such headers give no value, although each could be read alone. Names are compared
        // without case, so both spellings count as the same header.
        QCOMPARE(parseRetryAfter(answerWith({{"retry-after", "5"}, {"Retry-After", "6"}}), now), std::nullopt);
        QCOMPARE(parseRetryAfter(std::nullopt, now), std::nullopt);
        QCOMPARE(parseRetryAfter(answerWith({{"RETRY-AFTER", "5"}}), now), std::optional(5'000ms));
    }

    void httpDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("instant");

        QTest::newRow("standard") << "Wed, 21 Oct 2026 07:28:00 GMT" << QDateTime(QDate(2026, 10, 21), QTime(7, 28), Qt::UTC);
        QTest::newRow("extra blanks") << "  Wed,  21 Oct 2026 07:28:09   GMT " << QDateTime(QDate(2026, 10, 21), QTime(7, 28, 9), Qt::UTC);
        // The zone is read past, not applied: 07:28 PST comes out as 07:28 UTC, not 15:28.
        QTest::newRow("zone ignored") << "Wed, 21 Oct 2026 07:28:00 PST" << QDateTime(QDate(2026, 10, 21), QTime(7, 28), Qt::UTC);
        QTest::newRow("too few parts") << "Wed, 21 Oct 2026 07:28" << QDateTime();
        QTest::newRow("bad month") << "Wed, 21 OCT 2026 07:28:00 GMT" << QDateTime();
        QTest::newRow("bad number") << "Wed, xx Oct 2026 07:28:00 GMT" << QDateTime();
    }
    void httpDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, instant);
        const auto parsed = parseHttpDate(text);
        // An empty result becomes the invalid QDateTime that the failing rows expect, so one
        // comparison serves both outcomes.
        QCOMPARE(parsed.value_or(QDateTime()), instant);
    }

    void waitsForRetryAfterAndSendsCurrentToken()
    {
        ApiTestRig rig;
        VoidTaskProbe saved(rig.tokens.save(QStringLiteral("t1"), QStringLiteral("r1")));
        rig.server.routeSequence("GET", "/api/orders",
                                 {ScriptedReply::json(503, QJsonObject{}).withHeader("Retry-After", "5"),
                                  ScriptedReply::json(200, QJsonArray{})});

        TaskProbe call(rig.client->get(QStringLiteral("/orders")));
        QTRY_COMPARE(rig.timers.nextDueInMs(), qint64(5'000));
        VoidTaskProbe renewed(rig.tokens.save(QStringLiteral("t2"), QStringLiteral("r2")));
        rig.timers.advance(4'999ms);
        QCOMPARE(rig.server.count("GET", "/api/orders"), 1);
        rig.timers.advance(1ms);
        QTRY_VERIFY(call.isDone());

        QVERIFY(!call.failed());
        const auto sent = rig.server.requestsTo("GET", "/api/orders");
        QCOMPARE(sent.size(), 2);
        // Index 1 is the retry. Had it reused the headers of the first send, it would still carry
        // t1.
        QCOMPARE(sent[1].header("authorization"), QByteArray("Bearer t2"));
    }

    void keepsTimingOutFourSendsThenFails()
    {
        ApiTestRig rig;
        rig.server.route("GET", "/api/orders", ScriptedReply::hang());

        TaskProbe call(rig.client->get(QStringLiteral("/orders")));
        // Four sends are the first try and three retries. Each turn polls until the server has the
        // request and its receive time-out is the next timer due, since advancing sooner would
        // miss that timer.
        for (int send = 1; send <= 4; ++send) {
            QTRY_COMPARE(rig.server.count("GET", "/api/orders"), send);
            QTRY_COMPARE(rig.timers.nextDueInMs(), qint64(ApiTestRig::timeouts.receive.count()));
            rig.timers.advance(ApiTestRig::timeouts.receive);
            if (send < 4) {
                // The random draw is 0, so each wait is the 100 ms floor.
                QCOMPARE(rig.timers.nextDueInMs(), qint64(100));
                rig.timers.advance(100ms);
            }
        }
        QTRY_VERIFY(call.isDone());

        QCOMPARE(call.error().message(), QStringLiteral("The server took too long to respond. Please try again."));
        QCOMPARE(rig.server.count("GET", "/api/orders"), 4);
        QCOMPARE(rig.timers.pendingCount(), 0);
    }

    // A 503 that a GET would wait out fails a POST on the first answer, since POST is not
    // idempotent and a resend could act twice. The fake timers are not advanced here, so a retry
    // wait would keep the call from finishing.
    void postIsNeverRetried()
    {
        ApiTestRig rig;
        rig.server.route("POST", "/api/orders", ScriptedReply::json(503, QJsonObject{}));

        TaskProbe call(rig.client->post(QStringLiteral("/orders")));
        QTRY_VERIFY(call.isDone());

        QCOMPARE(call.error().message(), QStringLiteral("The server is busy right now. Please try again in a moment."));
        QCOMPARE(rig.server.count("POST", "/api/orders"), 1);
        QCOMPARE(rig.timers.pendingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRetryInterceptor)
#include "tst_retryinterceptor.moc"
