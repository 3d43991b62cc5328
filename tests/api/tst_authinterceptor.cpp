/*
 * Drives the API client against a scripted server to check what happens when a call is answered
 * with 401: one token refresh, one replay with the new token, or the original error back to the
 * caller. Most tests script the routes, start calls through probes, wait with QTRY macros while
 * the event loop runs, then inspect the recorded requests and the token store. Held replies fix
 * the order of events: a test waits until a reply is held, changes something or starts more calls,
 * and then releases it. The later tests call the token refresher directly to check sharing and the
 * separation of successive sessions.
 */
#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// Both the refresh answers and the malformed variants in the tests are built around these two
// keys.
QJsonObject tokenPair(const QString &token, const QString &refreshToken)
{
    return {{QStringLiteral("token"), token}, {QStringLiteral("refreshToken"), refreshToken}};
}

QJsonObject named(const QString &name)
{
    return {{QStringLiteral("name"), name}};
}

// The message marks this reply, so a test can tell that a caller received its own 401 and not the
// outcome of the refresh.
const ScriptedReply unauthorized = ScriptedReply::json(401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Token expired")}});

// A rig whose session holds the access token "old" and the refresh token "r1".
struct SignedInRig : ApiTestRig
{
    // The save must be complete when the constructor ends, since the tests send their first
    // request straight away and expect it to carry "old".
    SignedInRig()
    {
        VoidTaskProbe saved(tokens.save(QStringLiteral("old"), QStringLiteral("r1")));
        Q_ASSERT(saved.isDone());
    }
};

} // namespace

class TestAuthInterceptor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void burstOf401sCostsOneRefresh()
    {
        SignedInRig rig;
        const QStringList paths = {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")};
        // The first request to each path gets 401 and the second gets 200, so a call succeeds only
        // if it is replayed.
        for (const QString &path : paths)
            rig.server.routeSequence("GET", "/api" + path, {unauthorized, ScriptedReply::json(200, named(path))});
        // Holding the refresh keeps it in progress while the other 401 answers come in. If it
        // finished early, a late 401 could find the new token already stored and take the path
        // without a refresh.
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::json(200, tokenPair("new", "r2")).held());

        std::vector<std::unique_ptr<TaskProbe<QJsonValue>>> calls;
        for (const QString &path : paths)
            calls.push_back(std::make_unique<TaskProbe<QJsonValue>>(rig.client->get(path)));
        QTRY_COMPARE(rig.server.heldCount(), 1);
        // Three GETs and one refresh make 4. More would mean a second refresh, or a replay sent
        // before the new token was there.
        QTRY_COMPARE(rig.server.requests().size(), 4);
        rig.server.releaseHeld();
        QTRY_VERIFY(std::all_of(calls.begin(), calls.end(), [](const auto &call) { return call->isDone(); }));

        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 1);
        const RecordedRequest refresh = rig.server.requestsTo("POST", "/api/auth/refresh").first();
        QCOMPARE(refresh.jsonBody(), QJsonValue(QJsonObject{{QStringLiteral("refreshToken"), QStringLiteral("r1")}}));
        // The refresh sends its credential in the body, so the expired access token must not go
        // along as a header.
        QVERIFY(!refresh.headers.contains("authorization"));
        for (int i = 0; i < paths.size(); ++i) {
            QVERIFY(!calls[i]->failed());
            QCOMPARE(calls[i]->value(), QJsonValue(named(paths[i])));
            // Each path is requested twice, first with the old token and then with the new one,
            // which shows that the replay builds its header afresh.
            const auto sent = rig.server.requestsTo("GET", "/api" + paths[i]);
            QCOMPARE(sent.size(), 2);
            QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer old"));
            QCOMPARE(sent[1].header("authorization"), QByteArray("Bearer new"));
        }
        // The refresh token is rotated too: r2 must replace r1 in storage, or the next refresh
        // would send the used one.
        QCOMPARE(rig.tokens.accessToken(), std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(rig.storage.values.value(TokenStore::refreshTokenKey), QStringLiteral("r2"));
    }

    // The request leaves with "old", but the store holds "newer" by the time its 401 arrives. The
    // token that was sent is no longer the current one, so a replay is enough.
    void newerTokenReplaysWithoutRefresh()
    {
        SignedInRig rig;
        rig.server.routeSequence("GET", "/api/orders", {unauthorized.held(), ScriptedReply::json(200, QJsonArray{})});

        TaskProbe call(rig.client->get(QStringLiteral("/orders")));
        QTRY_COMPARE(rig.server.heldCount(), 1);
        // The save has to fall between the held 401 and its release. Earlier, the request itself
        // would carry "newer"; later, the 401 would start a refresh.
        VoidTaskProbe saved(rig.tokens.save(QStringLiteral("newer"), QStringLiteral("r1")));
        rig.server.releaseHeld();
        QTRY_VERIFY(call.isDone());

        QVERIFY(!call.failed());
        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 0);
        QCOMPARE(rig.server.requestsTo("GET", "/api/orders").last().header("authorization"), QByteArray("Bearer newer"));
    }

    // The route answers 401 every time, so without the limit of one replay the call would go round
    // forever. The caller gets the second 401 after 2 GETs and 1 refresh.
    void replayIsNotRefreshedAgain()
    {
        SignedInRig rig;
        rig.server.route("GET", "/api/orders", unauthorized);
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::json(200, tokenPair("new", "r2")));

        TaskProbe call(rig.client->get(QStringLiteral("/orders")));
        QTRY_VERIFY(call.isDone());

        QCOMPARE(call.error().statusCode(), std::optional<int>(401));
        QCOMPARE(call.error().message(), QStringLiteral("Token expired"));
        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 1);
        QCOMPARE(rig.server.count("GET", "/api/orders"), 2);
    }

    // The replay's flag stays with the request, so a retry of the replay is not refreshed either.
    void retryOfAReplayIsNotRefreshed()
    {
        SignedInRig rig;
        // In order: 401 for the old token, 503 for the replay, 401 for the retry of that replay.
        // The final 200 must stay unused, since reaching it would mean a second refresh and
        // replay, so 3 requests are expected.
        rig.server.routeSequence("GET", "/api/orders",
                                 {unauthorized, ScriptedReply::json(503, QJsonObject{}), unauthorized,
                                  ScriptedReply::json(200, QJsonArray{})});
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::json(200, tokenPair("new", "r2")));

        TaskProbe call(rig.client->get(QStringLiteral("/orders")));
        QTRY_COMPARE(rig.server.count("GET", "/api/orders"), 2);
        // The server records the replay before the client has handled its 503, so the test waits
        // for the retry to be scheduled. Advancing the rig's timers by the 100 ms then triggers it
        // without a real delay.
        QTRY_COMPARE(rig.timers.nextDueInMs(), qint64(100));
        rig.timers.advance(std::chrono::milliseconds(100));
        QTRY_VERIFY(call.isDone());

        QCOMPARE(call.error().statusCode(), std::optional<int>(401));
        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 1);
        const auto sent = rig.server.requestsTo("GET", "/api/orders");
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[2].header("authorization"), QByteArray("Bearer new"));
    }

    // The rig is signed in on purpose: a refresh token is available, so the missing refresh is due
    // to the no-auth options alone. The login's own message must reach the caller.
    void noAuthCallIsNotRefreshed()
    {
        SignedInRig rig;
        rig.server.route("POST", "/api/auth/login",
                         ScriptedReply::json(401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Wrong password")}}));

        TaskProbe call(rig.client->post(QStringLiteral("/auth/login"), QJsonObject{}, noAuthOptions()));
        QTRY_VERIFY(call.isDone());

        QCOMPARE(call.error().message(), QStringLiteral("Wrong password"));
        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 0);
    }

    void withoutRefreshTokenNoRefresh()
    {
        // The plain rig has no tokens saved, so there is nothing to refresh with and the 401 goes
        // straight to the caller.
        ApiTestRig rig;
        rig.server.route("GET", "/api/orders", unauthorized);

        TaskProbe call(rig.client->get(QStringLiteral("/orders")));
        QTRY_VERIFY(call.isDone());

        QCOMPARE(call.error().statusCode(), std::optional<int>(401));
        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 0);
    }

    // These statuses mean that the server refused the refresh token itself. Other failures keep
    // the session, as failedRefreshKeepsTokens shows with a 500.
    void rejectedRefreshEndsSessionOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("400") << 400;
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
    }
    // Two calls wait on one refused refresh, yet the end of the session must be reported once, not
    // once per waiting call.
    void rejectedRefreshEndsSessionOnce()
    {
        QFETCH(int, status);
        SignedInRig rig;
        rig.server.route("GET", "/api/a", unauthorized);
        rig.server.route("GET", "/api/b", unauthorized);
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::json(status, QJsonObject{}).held());

        TaskProbe a(rig.client->get(QStringLiteral("/a")));
        TaskProbe b(rig.client->get(QStringLiteral("/b")));
        QTRY_COMPARE(rig.server.heldCount(), 1);
        // Two GETs and the held refresh make 3, so both calls have reached the server before the
        // refusal is let go.
        QTRY_COMPARE(rig.server.requests().size(), 3);
        rig.server.releaseHeld();
        QTRY_VERIFY(a.isDone() && b.isDone());

        QCOMPARE(rig.sessionsEnded, 1);
        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 1);
        // Each caller sees the 401 of its own request, even in the rows where the refresh was
        // answered with 400 or 403.
        QCOMPARE(a.error().statusCode(), std::optional<int>(401));
        QCOMPARE(b.error().message(), QStringLiteral("Token expired"));
        QCOMPARE(rig.tokens.accessToken(), std::nullopt);
        QCOMPARE(rig.tokens.refreshToken(), std::nullopt);
        // The token must leave the storage as well as the store's own state, otherwise a refused
        // token would remain there.
        QVERIFY(!rig.storage.values.contains(TokenStore::refreshTokenKey));
    }

    // None of these outcomes shows that the refresh token was refused, so the user stays signed
    // in. A 200 without two usable texts counts as a failure too: an empty token is not stored,
    // and the number 5 is not converted.
    void failedRefreshKeepsTokens_data()
    {
        QTest::addColumn<ScriptedReply>("refreshReply");
        QTest::newRow("server error") << ScriptedReply::json(500, QJsonObject{});
        QTest::newRow("connection closed") << ScriptedReply::close();
        QTest::newRow("empty token") << ScriptedReply::json(200, tokenPair("", "r2"));
        QTest::newRow("tokens missing") << ScriptedReply::json(200, QJsonObject{});
        QTest::newRow("token not text") << ScriptedReply::json(200, QJsonObject{{"token", 5}, {"refreshToken", "r2"}});
    }
    void failedRefreshKeepsTokens()
    {
        QFETCH(ScriptedReply, refreshReply);
        SignedInRig rig;
        rig.server.route("GET", "/api/orders", unauthorized);
        rig.server.route("POST", "/api/auth/refresh", refreshReply);

        TaskProbe first(rig.client->get(QStringLiteral("/orders")));
        QTRY_VERIFY(first.isDone());
        // The count is noted between the calls so that the second call can be shown to add to it.
        // A failed refresh must not be remembered as the answer for later calls.
        const int refreshesAfterFirst = rig.server.count("POST", "/api/auth/refresh");
        TaskProbe second(rig.client->get(QStringLiteral("/orders")));
        QTRY_VERIFY(second.isDone());

        QCOMPARE(first.error().statusCode(), std::optional<int>(401));
        QCOMPARE(rig.sessionsEnded, 0);
        QCOMPARE(rig.tokens.accessToken(), std::optional<QString>(QStringLiteral("old")));
        QCOMPARE(rig.tokens.refreshToken(), std::optional<QString>(QStringLiteral("r1")));
        // A later call tries the refresh again (Qt itself may resend once on a closed connection).
        QVERIFY(refreshesAfterFirst > 0);
        QVERIFY(rig.server.count("POST", "/api/auth/refresh") > refreshesAfterFirst);
    }

    // The second caller joins the request in flight and gets the same token. Sharing ends with
    // that request.
    void concurrentRefreshCallsShareOne()
    {
        SignedInRig rig;
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::json(200, tokenPair("new", "r2")).held());

        TaskProbe a(rig.client->tokenRefresher().refresh());
        TaskProbe b(rig.client->tokenRefresher().refresh());
        QTRY_COMPARE(rig.server.heldCount(), 1);
        rig.server.releaseHeld();
        QTRY_VERIFY(a.isDone() && b.isDone());

        QCOMPARE(a.value(), std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(b.value(), std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 1);

        // Once the shared refresh is done, a new call must send its own request instead of
        // returning the finished result. The route still holds its replies, so a second release is
        // needed.
        TaskProbe later(rig.client->tokenRefresher().refresh());
        QTRY_COMPARE(rig.server.heldCount(), 1);
        rig.server.releaseHeld();
        QTRY_VERIFY(later.isDone());
        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 2);
    }

    // The answer to the first user's refresh lands after that user signed out and another
    // signed in: whatever it says, the second user's session stays as it is.
    void lateRefreshAnswerLeavesTheNextSessionAlone_data()
    {
        // Each answer would damage the second session in its own way: new tokens would overwrite
        // "second" and "s1", and a refusal would clear them and report the session as ended.
        QTest::addColumn<ScriptedReply>("refreshReply");
        QTest::newRow("new tokens") << ScriptedReply::json(200, tokenPair("new", "r2"));
        QTest::newRow("rejected") << ScriptedReply::json(401, QJsonObject{});
    }
    void lateRefreshAnswerLeavesTheNextSessionAlone()
    {
        QFETCH(ScriptedReply, refreshReply);
        SignedInRig rig;
        rig.server.route("POST", "/api/auth/refresh", refreshReply.held());

        TaskProbe firstUsers(rig.client->tokenRefresher().refresh());
        QTRY_COMPARE(rig.server.heldCount(), 1);
        // Sign-out and sign-in both happen while the first answer is held, so it arrives when the
        // store already belongs to someone else.
        VoidTaskProbe signedOut(rig.tokens.clear());
        VoidTaskProbe signedIn(rig.tokens.save(QStringLiteral("second"), QStringLiteral("s1")));
        rig.server.releaseHeld();
        QTRY_VERIFY(firstUsers.isDone());

        // The first caller gets no token even when the server sent a valid pair, because that pair
        // belongs to a session that is over.
        QCOMPARE(firstUsers.value(), std::nullopt);
        QCOMPARE(rig.sessionsEnded, 0);
        QCOMPARE(rig.tokens.accessToken(), std::optional<QString>(QStringLiteral("second")));
        QCOMPARE(rig.tokens.refreshToken(), std::optional<QString>(QStringLiteral("s1")));
        QCOMPARE(rig.storage.values.value(TokenStore::refreshTokenKey), QStringLiteral("s1"));
    }

    // Sharing applies within one session only. If the second user joined the first user's refresh,
    // that call would end without a token.
    void nextSessionDoesNotJoinTheEarlierRefresh()
    {
        SignedInRig rig;
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::json(200, tokenPair("new", "r2")).held());

        TaskProbe firstUsers(rig.client->tokenRefresher().refresh());
        QTRY_COMPARE(rig.server.heldCount(), 1);
        VoidTaskProbe signedOut(rig.tokens.clear());
        VoidTaskProbe signedIn(rig.tokens.save(QStringLiteral("second"), QStringLiteral("s1")));
        TaskProbe secondUsers(rig.client->tokenRefresher().refresh());
        // Two held replies prove that the second call sent its own request while the first was
        // still open.
        QTRY_COMPARE(rig.server.heldCount(), 2);
        rig.server.releaseHeld();
        QTRY_VERIFY(firstUsers.isDone() && secondUsers.isDone());

        const auto sent = rig.server.requestsTo("POST", "/api/auth/refresh");
        QCOMPARE(sent.size(), 2);
        // The second request must carry s1, the refresh token of the current session, and not the
        // r1 of the earlier one.
        QCOMPARE(sent[1].jsonBody(), QJsonValue(QJsonObject{{QStringLiteral("refreshToken"), QStringLiteral("s1")}}));
        // Both requests receive the same pair, but only the second caller's is accepted, so the r2
        // in the store comes from that refresh.
        QCOMPARE(firstUsers.value(), std::nullopt);
        QCOMPARE(secondUsers.value(), std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(rig.tokens.refreshToken(), std::optional<QString>(QStringLiteral("r2")));
    }

    // With no refresh token the task is complete at once, so the check needs no waiting, and no
    // request reaches the server.
    void refreshWithoutRefreshTokenSendsNothing()
    {
        ApiTestRig rig;
        TaskProbe refreshed(rig.client->tokenRefresher().refresh());
        QVERIFY(refreshed.isDone());
        QCOMPARE(refreshed.value(), std::nullopt);
        QCOMPARE(rig.server.requests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAuthInterceptor)
#include "tst_authinterceptor.moc"
