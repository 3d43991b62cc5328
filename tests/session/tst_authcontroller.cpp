/*
 * Drives an AuthController through session restore, sign-in, profile loading and sign-out against
 * a scripted HTTP server, then checks the published AuthState, the stored tokens and the requests
 * sent. Each test builds its own SessionRig, so no state carries over between tests. It scripts
 * replies for the routes it needs, starts a controller task inside a VoidTaskProbe and lets
 * QTRY_VERIFY spin the event loop until the task is done. Published states are recorded in order,
 * so a test can check the steps in between as well as the final state.
 */
#include "core/session/authcontroller.h"
#include "core/session/authrepository.h"
#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// QTest data columns hold their values as QVariant, so AuthStatus has to be a known metatype for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(AuthStatus)

namespace {

QJsonObject messageBody(const QString &message)
{
    return {{QStringLiteral("message"), message}};
}

// The role is a nested object, and its name is what ends up in Profile::roleName. The role id "r1"
// has nothing to do with the refresh token "r1" used below.
const QJsonObject profileJson{
    {QStringLiteral("name"), QStringLiteral("Asha")},
    {QStringLiteral("email"), QStringLiteral("asha@hotel.test")},
    {QStringLiteral("isOwner"), false},
    {QStringLiteral("role"), QJsonObject{{QStringLiteral("_id"), QStringLiteral("r1")}, {QStringLiteral("name"), QStringLiteral("Front desk")}}},
    {QStringLiteral("permissions"), QJsonArray{QStringLiteral("orders.view")}},
    {QStringLiteral("restaurantName"), QStringLiteral("Sea View")},
};

// Later checks look for these exact tokens: "a1" in the authorization header, "r1" in storage and
// in the logout body.
const QJsonObject signInAnswer{
    {QStringLiteral("token"), QStringLiteral("a1")},
    {QStringLiteral("refreshToken"), QStringLiteral("r1")},
    {QStringLiteral("user"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Asha")}, {QStringLiteral("email"), QStringLiteral("asha@hotel.test")}}},
};

// Profile, user and message stay empty, so comparing a whole state with this result also proves
// that nothing was left over in those fields.
AuthState stateOf(AuthStatus status)
{
    AuthState state;
    state.status = status;
    return state;
}

// The controller over a client: a rejected refresh signs out through it.
struct SessionRig : ApiTestRig
{
    // All members exist before this body runs, so published is ready for the first signal. Each
    // signal appends a copy of the state, which makes published.size() a count of changes.
    SessionRig()
    {
        QObject::connect(&state, &StateNotifier::changed, [this] { published.append(state.value()); });
    }

    // Declaration order matters here: the controller is constructed from state and repository, so
    // both must come before it. The base class has already set up client and tokens.
    State<AuthState> state;
    AuthRepository repository{*client};
    AuthController controller{state, repository, tokens, client->tokenRefresher()};
    QList<AuthState> published;
};

} // namespace

class TestAuthController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restoreWithNothingStored()
    {
        SessionRig rig;
        VoidTaskProbe restored(rig.controller.restoreSession());
        QTRY_VERIFY(restored.isDone());

        QCOMPARE(rig.state.value(), stateOf(AuthStatus::signedOut));
        QCOMPARE(rig.server.requests().size(), 0);
    }

    void restoreRefreshesAndLoadsProfile()
    {
        SessionRig rig;
        // The token goes straight into the storage backend, as if an earlier run had left it
        // there.
        rig.storage.values.insert(TokenStore::refreshTokenKey, QStringLiteral("r0"));
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::json(200, QJsonObject{{"token", "a1"}, {"refreshToken", "r1"}}));
        rig.server.route("GET", "/api/me", ScriptedReply::json(200, profileJson));

        VoidTaskProbe restored(rig.controller.restoreSession());
        QTRY_VERIFY(restored.isDone());

        // The first change is signedIn without a profile, right after the refresh succeeds. The
        // second adds the profile once /api/me has answered.
        QCOMPARE(rig.published.size(), 2);
        QCOMPARE(rig.published[0], stateOf(AuthStatus::signedIn));
        QCOMPARE(rig.state.value().status, AuthStatus::signedIn);
        QCOMPARE(rig.state.value().profile, Profile::fromJson(profileJson));
        QCOMPARE(rig.state.value().profile->roleName, std::optional<QString>(QStringLiteral("Front desk")));
        // The profile request has to carry the access token from the refresh answer, since storage
        // held only a refresh token.
        QCOMPARE(rig.server.requestsTo("GET", "/api/me").first().header("authorization"), QByteArray("Bearer a1"));
    }

    void restoreWithoutNetworkStaysSignedIn()
    {
        SessionRig rig;
        rig.storage.values.insert(TokenStore::refreshTokenKey, QStringLiteral("r0"));
        // A dropped connection says nothing about whether the token is valid, so the session and
        // its refresh token must survive.
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::close());
        rig.server.route("GET", "/api/me", ScriptedReply::json(404, messageBody("Not found")));

        VoidTaskProbe restored(rig.controller.restoreSession());
        QTRY_VERIFY(restored.isDone());

        QCOMPARE(rig.state.value(), stateOf(AuthStatus::signedIn));
        QVERIFY(rig.tokens.hasRefreshToken());
        QCOMPARE(rig.sessionsEnded, 0);
    }

    void restoreRejectedSignsOutOnce()
    {
        SessionRig rig;
        rig.storage.values.insert(TokenStore::refreshTokenKey, QStringLiteral("r0"));
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::json(401, messageBody("Invalid refresh token")));

        VoidTaskProbe restored(rig.controller.restoreSession());
        QTRY_VERIFY(restored.isDone());

        // The 401 refresh must lead to exactly one published state. If sign-out ran again from
        // restoreSession and published once more, this count would be 2.
        QCOMPARE(rig.published.size(), 1);
        QCOMPARE(rig.state.value(), (AuthState{AuthStatus::signedOut, {}, {}, AuthController::sessionEndedMessage}));
        QVERIFY(!rig.storage.values.contains(TokenStore::refreshTokenKey));
        QCOMPARE(rig.server.count("GET", "/api/me"), 0);
    }

    void profileOutcomes_data()
    {
        QTest::addColumn<ScriptedReply>("meReply");
        QTest::addColumn<AuthStatus>("status");
        QTest::addColumn<QString>("message");

        // The odd capitals and the extra words around "NOT Created" show that the server's text is
        // searched without regard to case, not compared as a whole.
        QTest::newRow("not created, any case") << ScriptedReply::json(403, messageBody("Hotel NOT Created yet"))
                                               << AuthStatus::needsSetup << QString();
        // Here the server's own message reaches the state, while the 401 row expects a fixed text
        // in place of "Unauthorized".
        QTest::newRow("other 403") << ScriptedReply::json(403, messageBody("Account disabled")) << AuthStatus::signedOut
                                   << "Account disabled";
        QTest::newRow("401") << ScriptedReply::json(401, messageBody("Unauthorized")) << AuthStatus::signedOut
                             << "Please sign in again.";
        QTest::newRow("other failure") << ScriptedReply::json(404, messageBody("Not found")) << AuthStatus::signedIn
                                       << QString();
    }
    void profileOutcomes()
    {
        QFETCH(ScriptedReply, meReply);
        QFETCH(AuthStatus, status);
        QFETCH(QString, message);
        SessionRig rig;
        // The first reply is used up by establishSession, which must load a profile. The second,
        // taken from the data row, answers the explicit loadProfile call.
        rig.server.routeSequence("GET", "/api/me", {ScriptedReply::json(200, profileJson), meReply});
        // A 401 is refreshed first; this refresh fails without rejecting the session.
        rig.server.route("POST", "/api/auth/refresh", ScriptedReply::json(500, QJsonObject{}));
        VoidTaskProbe established(rig.controller.establishSession(AuthResult::fromJson(signInAnswer)));
        QTRY_VERIFY(established.isDone());
        // Without a profile at this point, the later check that it is gone would prove nothing.
        QVERIFY(rig.state.value().profile);

        VoidTaskProbe loaded(rig.controller.loadProfile());
        QTRY_VERIFY(loaded.isDone());

        QCOMPARE(rig.state.value().status, status);
        // An empty expected message stands for no message, because value_or turns an unset
        // optional into an empty string.
        QCOMPARE(rig.state.value().message.value_or(QString()), message);
        // A profile loaded earlier never survives a failed load.
        QVERIFY(!rig.state.value().profile);
        // User and refresh token stay or go together with the session: signedIn and needsSetup
        // keep both, signedOut drops both.
        QCOMPARE(rig.state.value().user.has_value(), status != AuthStatus::signedOut);
        QCOMPARE(rig.tokens.hasRefreshToken(), status != AuthStatus::signedOut);
    }

    void signInTrimsEmailAndEstablishesSession()
    {
        SessionRig rig;
        rig.server.route("POST", "/api/auth/login", ScriptedReply::json(200, signInAnswer));
        rig.server.route("GET", "/api/me", ScriptedReply::json(200, profileJson));

        // The email has outer spaces that must be trimmed, but the spaces in the password are part
        // of it and must arrive unchanged.
        VoidTaskProbe signedIn(rig.controller.signIn(QStringLiteral("  asha@hotel.test "), QStringLiteral(" pass word ")));
        QTRY_VERIFY(signedIn.isDone());

        QVERIFY(!signedIn.failed());
        const RecordedRequest login = rig.server.requestsTo("POST", "/api/auth/login").first();
        QCOMPARE(login.jsonBody(), QJsonValue(QJsonObject{{"email", "asha@hotel.test"}, {"password", " pass word "}}));
        QVERIFY(!login.headers.contains("authorization"));
        QCOMPARE(rig.published.size(), 2);
        // The first state already has the user from the login answer but no profile. The second
        // adds the profile and keeps that user.
        QCOMPARE(rig.published[0], (AuthState{AuthStatus::signedIn, {}, AuthUser{"Asha", "asha@hotel.test"}, {}}));
        QCOMPARE(rig.state.value().profile, Profile::fromJson(profileJson));
        QCOMPARE(rig.state.value().user, std::optional(AuthUser{"Asha", "asha@hotel.test"}));
        QCOMPARE(rig.storage.values.value(TokenStore::refreshTokenKey), QStringLiteral("r1"));
    }

    void failedSignInReachesCaller()
    {
        SessionRig rig;
        rig.server.route("POST", "/api/auth/login",
                         ScriptedReply::json(401, QJsonObject{{"message", "Wrong password"}, {"attemptsRemaining", 2}}));

        VoidTaskProbe signedIn(rig.controller.signIn(QStringLiteral("asha@hotel.test"), QStringLiteral("x")));
        QTRY_VERIFY(signedIn.isDone());

        // A 401 from login means wrong credentials, not an expired session. It fails the caller's
        // task, publishes no state and must not start a token refresh.
        QVERIFY(signedIn.failed());
        QCOMPARE(rig.published.size(), 0);
        QCOMPARE(rig.server.count("POST", "/api/auth/refresh"), 0);
    }

    void signOutCallsLogoutEvenWhenItFails_data()
    {
        QTest::addColumn<int>("logoutStatus");
        QTest::newRow("accepted") << 200;
        QTest::newRow("failed") << 500;
    }
    // Both rows expect the same outcome: a 500 from the logout route neither fails the task nor
    // keeps the local session alive.
    void signOutCallsLogoutEvenWhenItFails()
    {
        QFETCH(int, logoutStatus);
        SessionRig rig;
        rig.server.route("GET", "/api/me", ScriptedReply::json(200, profileJson));
        rig.server.route("POST", "/api/auth/logout", ScriptedReply::json(logoutStatus, QJsonObject{}));
        VoidTaskProbe established(rig.controller.establishSession(AuthResult::fromJson(signInAnswer)));
        QTRY_VERIFY(established.isDone());

        VoidTaskProbe signedOut(rig.controller.signOut());
        QTRY_VERIFY(signedOut.isDone());

        QVERIFY(!signedOut.failed());
        // The request still holds both tokens, so they may be cleared only after it has been put
        // together. Clearing them first would break the body and the header checked here.
        const RecordedRequest logout = rig.server.requestsTo("POST", "/api/auth/logout").first();
        QCOMPARE(logout.jsonBody(), QJsonValue(QJsonObject{{"refreshToken", "r1"}}));
        QCOMPARE(logout.header("authorization"), QByteArray("Bearer a1"));
        QCOMPARE(rig.state.value(), stateOf(AuthStatus::signedOut));
        QCOMPARE(rig.tokens.accessToken(), std::nullopt);
        QVERIFY(!rig.storage.values.contains(TokenStore::refreshTokenKey));
    }

    void profileAnswerAfterSignOutIsDropped()
    {
        SessionRig rig;
        // The held reply keeps the profile load pending until releaseHeld, so sign-out can finish
        // in the middle of it.
        rig.server.route("GET", "/api/me", ScriptedReply::json(200, profileJson).held());
        rig.server.route("POST", "/api/auth/logout", ScriptedReply::json(200, QJsonObject{}));

        VoidTaskProbe established(rig.controller.establishSession(AuthResult::fromJson(signInAnswer)));
        // Waiting for the held request guarantees that the profile load is really in flight before
        // sign-out starts.
        QTRY_COMPARE(rig.server.heldCount(), 1);
        VoidTaskProbe signedOut(rig.controller.signOut());
        QTRY_VERIFY(signedOut.isDone());
        rig.server.releaseHeld();
        QTRY_VERIFY(established.isDone());

        // The late profile answer must not bring back signedIn or attach a profile to the
        // signed-out state.
        QCOMPARE(rig.state.value(), stateOf(AuthStatus::signedOut));
    }

    void clearMessage()
    {
        SessionRig rig;
        // With no message set, clearing is a no-op and must not publish a change.
        rig.controller.clearMessage();
        QCOMPARE(rig.published.size(), 0);

        VoidTaskProbe signedOut(rig.controller.signOutLocally(QStringLiteral("Bye")));
        QTRY_VERIFY(signedOut.isDone());
        rig.controller.clearMessage();

        // One change comes from the sign-out with "Bye" and one from clearing it. The repeated
        // clear below leaves the count at 2.
        QCOMPARE(rig.published.size(), 2);
        QCOMPARE(rig.state.value(), stateOf(AuthStatus::signedOut));
        rig.controller.clearMessage();
        QCOMPARE(rig.published.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestAuthController)
#include "tst_authcontroller.moc"
