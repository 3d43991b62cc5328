/*
 * Checks the backend that other tests run against, from the outside: over HTTP with a bare network
 * client and over a WebSocket with a small hand-written peer. One instance is started for the
 * whole run and reset before each test, so a test may change or delete seeded data but must fetch
 * its own tokens. Tests that need different start options run a second instance of their own.
 * Controls such as faults, revocation and mailed codes go through StandInBackend's methods, while
 * their effects are mostly read through the plain client.
 */
#include "support/standinbackend.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One limit for every HTTP and socket wait, so a backend that stops answering fails the test
// instead of blocking it.
constexpr int peerTimeoutMs = 10000;

// One answer read with a plain QNetworkAccessManager, as the console's client sees it.
struct Answer
{
    // Stays 0 when no HTTP answer came at all, after a timeout or a dropped connection.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Holds an array or an object, whichever the backend sent.
    QJsonValue body;
    QByteArray retryAfter;

    // Gives an empty object when the body is an array, so a lookup on it yields empty values
    // rather than an error.
    QJsonObject object() const { return body.toObject(); }
};

class PlainClient
{
public:
    explicit PlainClient(QUrl origin)
        : m_origin(std::move(origin))
    {
        // Keeps a proxy configured on the machine from getting requests meant for loopback.
        m_network.setProxy(QNetworkProxy::NoProxy);
    }

    // Blocks until the answer is complete, running the event loop meanwhile. A refused request is
    // an ordinary Answer with its status; only a timeout gives a default one.
    Answer send(const QByteArray &method, const QString &path, const QJsonObject &body = {},
                const QString &token = {})
    {
        QNetworkRequest request(m_origin.resolved(QUrl(path)));
        request.setTransferTimeout(peerTimeoutMs);
        request.setRawHeader("Accept", "application/json");
        // An empty token leaves the header out altogether, which is how the missing-token case is
        // made.
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        // A GET goes without a payload. Other methods send at least an empty JSON object, even
        // when the caller gave no body.
        const QByteArray payload = method == "GET" ? QByteArray() : QJsonDocument(body).toJson();
        std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, method, payload));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        // isFinished() is asked first because the spy sees only signals emitted after it was made;
        // waiting for one already gone would use up the whole timeout.
        if (!reply->isFinished() && !finished.wait(peerTimeoutMs))
            return {};
        // A body that is not JSON gives a null document and so ends up as an empty object below.
        // Tests see that as missing fields.
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        return Answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(),
                      document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()),
                      reply->rawHeader("Retry-After")};
    }

    // Sends the address exactly as given, so that a test can see what the backend does with extra
    // spaces.
    Answer signIn(const QString &email, const QString &password)
    {
        return send("POST", u"/api/auth/login"_s,
                    {{u"email"_s, email}, {u"password"_s, password}});
    }

private:
    QUrl m_origin;
    QNetworkAccessManager m_network;
};

// Reads the claims from the middle part of header.payload.signature without checking the
// signature. Text that does not have three parts gives an empty object.
QJsonObject jwtPayload(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    // The URL variant is needed because a JWT uses '-' and '_' where plain Base64 has '+' and '/'.
    return QJsonDocument::fromJson(QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding))
        .object();
}

// A record without the key adds an empty string to the set. An exact comparison therefore also
// proves that every record has the field, while contains() looks past those that do not.
QSet<QString> valuesOf(const QJsonArray &records, const QString &key)
{
    QSet<QString> values;
    for (const QJsonValue &record : records)
        values.insert(record.toObject().value(key).toString());
    return values;
}

// A bare Engine.IO 4 / Socket.IO 5 peer over QWebSocket: enough to see what the server
// accepts, refuses and sends.
class SocketPeer
{
public:
    explicit SocketPeer(quint16 port)
    {
        // Connected before the socket is opened, so the first packet cannot be missed. Messages
        // are only added, never removed, which lets a later wait find a packet that has already
        // arrived.
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &m_socket,
                         [this](const QString &message) { m_messages.append(message); });
        m_socket.setProxy(QNetworkProxy::NoProxy);
        m_socket.open(QUrl(u"ws://127.0.0.1:%1/socket.io/?EIO=4&transport=websocket"_s.arg(port)));
    }

    // Waits for the Engine.IO open packet, then sends the Socket.IO connect packet with the
    // auth payload; gives the server's answer packet ("40…" or "44…").
    QString connectWith(const QJsonObject &auth)
    {
        // The first packet from the server is the Engine.IO open, type 0 followed by its JSON
        // settings. The connect packet may be sent only after it.
        if (!waitFor(u"0{"_s))
            return {};
        // 4 is an Engine.IO message and the 0 after it a Socket.IO connect, so "40" is followed
        // directly by the auth object.
        m_socket.sendTextMessage(u"40"_s + QString::fromUtf8(QJsonDocument(auth).toJson(QJsonDocument::Compact)));
        // Waits for either outcome, since a refusal ("44") is as much an answer as an acceptance
        // ("40").
        if (!QTest::qWaitFor([this] { return indexOf(u"40"_s) >= 0 || indexOf(u"44"_s) >= 0; },
                             peerTimeoutMs))
            return {};
        // The prefix that did not come has index -1, so the larger index is the one that did. With
        // the open packet at 0 and a refusal at 1, max(-1, 1) picks the refusal.
        return m_messages.at(std::max(indexOf(u"40"_s), indexOf(u"44"_s)));
    }

    // Looks at everything received since the peer was made, so it is also true at once for a
    // packet that came before the call.
    bool waitFor(const QString &prefix)
    {
        return QTest::qWaitFor([&] { return indexOf(prefix) >= 0; }, peerTimeoutMs);
    }

    bool waitForClose()
    {
        // Polls the state instead of waiting for the signal, so a close that has already happened
        // counts too.
        return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; },
                               peerTimeoutMs);
    }

private:
    // Gives the position of the first match, or -1 when there is none.
    qsizetype indexOf(const QString &prefix) const
    {
        for (qsizetype i = 0; i < m_messages.size(); ++i) {
            if (m_messages.at(i).startsWith(prefix))
                return i;
        }
        return -1;
    }

    QWebSocket m_socket;
    QStringList m_messages;
};

// Fixed ids from the seed let tests build paths without listing the records first; a changed seed
// has to keep them.
const QString orderId = u"64f0c0de000000000000012c"_s; // a new order in the seed
const QString seedRoomId = u"64f0c0de0000000000000064"_s; // room 101

} // namespace

class TestStandInBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void startsOnAFreeLoopbackPort();
    void signInGivesAnExpiringTokenAndTheProfile();
    void refreshRotatesAndRevokedTokensAreRefused();
    void logoutRevokesTheRefreshTokenEvenWithAnExpiredAccessToken();
    void wrongPasswordsCountDownToALockout();
    void requestsWithoutAValidTokenAre401_data();
    void requestsWithoutAValidTokenAre401();
    void expiredAccessTokenIs401();
    void injectedStatusAnswersTheNextRequestsOnly();
    void injectedDropClosesWithoutAnAnswer();
    void seedHoldsEveryStatusAndCategory();
    void staffRoleIsLimitedToOrders();
    void rolesAndStaffAreManagedButTheOwnerIsProtected();
    void anAccountWithoutAHotelSetsOneUpAndDeletesIt();
    void statusChangeUpdatesAndValidates();
    void checkInAndOutBindStaysToRooms();
    void roomQrCodesAreCreatedAndDeleted();
    void theHotelLogoIsServed();
    void registrationWithAnEmailCode();
    void testsChooseTheNextEmailCode();
    void passwordResetSignsOutOtherSessions();
    void socketAcceptsAValidTokenAndSignalsChanges();
    void socketRefusesBadTokensAndPausedConnections_data();
    void socketRefusesBadTokensAndPausedConnections();
    void droppedSocketsAreClosed();

private:
    // Opens a new session on each call. A failed sign-in gives an empty string, which send() then
    // treats as no token, so the test fails with a 401.
    QString signInOwner();

    StandInBackend m_backend;
    // Created only after the backend has started, because the origin with its port is not known
    // before that.
    std::unique_ptr<PlainClient> m_client;
};

void TestStandInBackend::initTestCase()
{
    // If this fails, Qt Test runs none of the tests, so they need not check for a running backend
    // themselves.
    QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
    m_client = std::make_unique<PlainClient>(m_backend.origin());
}

void TestStandInBackend::init()
{
    // Runs before every test and every data row. It undoes what the one before left behind, such
    // as changed orders, new accounts or a lockout; when it fails, the test is not run.
    QVERIFY(m_backend.reset());
}

QString TestStandInBackend::signInOwner()
{
    return m_client->signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword())
        .object()
        .value(u"token"_s)
        .toString();
}

void TestStandInBackend::startsOnAFreeLoopbackPort()
{
    // The backend picks its own port, so all the following checks are built from the one it
    // reports.
    QVERIFY(m_backend.port() != 0);
    QCOMPARE(m_backend.origin(), QUrl(u"http://127.0.0.1:%1"_s.arg(m_backend.port())));
    // The port has to be the very first line of output, ahead of anything else that is printed.
    QVERIFY(m_backend.output().startsWith(u"listening on %1\n"_s.arg(m_backend.port())));
    QVERIFY(m_backend.output().contains(StandInBackend::ownerEmail()));
}

void TestStandInBackend::signInGivesAnExpiringTokenAndTheProfile()
{
    // Two leading spaces are sent on purpose: the sign-in must still succeed, and the profile must
    // show the address without them.
    const Answer login = m_client->signIn(u"  "_s + StandInBackend::ownerEmail(),
                                          StandInBackend::ownerPassword());
    QCOMPARE(login.status, 200);
    const QString token = login.object().value(u"token"_s).toString();
    QVERIFY(!login.object().value(u"refreshToken"_s).toString().isEmpty());
    QCOMPARE(login.object().value(u"user"_s).toObject().value(u"email"_s).toString(),
             StandInBackend::ownerEmail());

    const QJsonObject claims = jwtPayload(token);
    // Read after the sign-in, so the token was issued at this second or earlier. Its expiry can
    // then be at most an hour ahead of this value, whatever the delay.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY(claims.value(u"exp"_s).toInteger() > now);
    QVERIFY(claims.value(u"exp"_s).toInteger() <= now + 3600);
    QVERIFY(!claims.value(u"sub"_s).toString().isEmpty());

    // The token alone must be enough to read the profile, with the owner flag, the hotel's name
    // and the permissions in it.
    const Answer me = m_client->send("GET", u"/api/me"_s, {}, token);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.object().value(u"isOwner"_s).toBool(), true);
    QCOMPARE(me.object().value(u"restaurantName"_s).toString(), u"Seaview Residency"_s);
    QVERIFY(me.object().value(u"permissions"_s).toArray().contains(u"orders.view"_s));
}

void TestStandInBackend::refreshRotatesAndRevokedTokensAreRefused()
{
    const Answer login = m_client->signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword());
    const QString firstRefresh = login.object().value(u"refreshToken"_s).toString();

    // A refresh token is good for one use: this call spends the first and returns a second, along
    // with a new access token.
    const Answer refreshed = m_client->send("POST", u"/api/auth/refresh"_s,
                                            {{u"refreshToken"_s, firstRefresh}});
    QCOMPARE(refreshed.status, 200);
    const QString secondRefresh = refreshed.object().value(u"refreshToken"_s).toString();
    QVERIFY(!secondRefresh.isEmpty());
    QVERIFY(secondRefresh != firstRefresh);
    const QString newToken = refreshed.object().value(u"token"_s).toString();
    QCOMPARE(m_client->send("GET", u"/api/me"_s, {}, newToken).status, 200);

    // Using the spent token again is refused with a code of its own, which tells it apart from a
    // bad access token.
    const Answer reused = m_client->send("POST", u"/api/auth/refresh"_s,
                                         {{u"refreshToken"_s, firstRefresh}});
    QCOMPARE(reused.status, 401);
    QCOMPARE(reused.object().value(u"code"_s).toString(), u"REFRESH_INVALID"_s);
    QVERIFY(!reused.object().value(u"message"_s).toString().isEmpty());

    // The second token has not been spent yet, so use is not the reason that it is refused below.
    QVERIFY(m_backend.revokeRefreshTokens(StandInBackend::ownerEmail()));
    QCOMPARE(m_client->send("POST", u"/api/auth/refresh"_s, {{u"refreshToken"_s, secondRefresh}})
                 .status,
             401);
}

void TestStandInBackend::logoutRevokesTheRefreshTokenEvenWithAnExpiredAccessToken()
{
    // With a lifetime of 0 the access token has expired by the time it is used. The lifetime is a
    // start option, hence an instance of its own, reached through its call() because m_client
    // points at the shared one.
    StandInBackend shortLived({u"--access-ttl"_s, u"0"_s});
    QVERIFY2(shortLived.start(), qPrintable(shortLived.errorString()));
    const QJsonObject login =
        shortLived.signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword()).object();
    const QJsonObject refresh{{u"refreshToken"_s, login.value(u"refreshToken"_s)}};
    // The expired token is sent along and the logout must still work. The refresh after it shows
    // that the token in the body really was revoked.
    QCOMPARE(shortLived.call("POST", u"/api/auth/logout"_s, refresh, login.value(u"token"_s).toString()).status, 200);
    QCOMPARE(shortLived.call("POST", u"/api/auth/refresh"_s, refresh).status, 401);
}

void TestStandInBackend::wrongPasswordsCountDownToALockout()
{
    // Five wrong passwords are allowed in all: the first four answer 401 with 4, 3, 2 and 1
    // remaining, and the fifth, after the loop, locks the account.
    for (int remaining = 4; remaining >= 1; --remaining) {
        const Answer answer = m_client->signIn(StandInBackend::ownerEmail(), u"not-the-password"_s);
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.object().value(u"message"_s).toString(), u"Invalid email or password."_s);
        QCOMPARE(answer.object().value(u"code"_s).toString(), u"INVALID_CREDENTIALS"_s);
        // The default of -1 keeps a missing field from passing as a number the test expects.
        QCOMPARE(answer.object().value(u"attemptsRemaining"_s).toInt(-1), remaining);
    }
    const Answer locked = m_client->signIn(StandInBackend::ownerEmail(), u"not-the-password"_s);
    // The attempt that reaches zero already answers 429 itself, not only the ones after it.
    QCOMPARE(locked.status, 429);
    QCOMPARE(locked.object().value(u"code"_s).toString(), u"ACCOUNT_LOCKED"_s);
    QCOMPARE(locked.object().value(u"attemptsRemaining"_s).toInt(-1), 0);

    // While locked even the right password is refused.
    QCOMPARE(m_client->signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword()).status, 429);
    // A reset lifts the lockout, so this test cannot shut the owner out of the tests that follow.
    QVERIFY(m_backend.reset());
    QCOMPARE(m_client->signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword()).status, 200);
}

void TestStandInBackend::requestsWithoutAValidTokenAre401_data()
{
    // Rows name a change instead of holding a token: data functions run before init(), so a token
    // made here would date from before the reset.
    QTest::addColumn<QString>("mangle");
    QTest::addColumn<QString>("code");
    QTest::newRow("no token") << u"none"_s << u"TOKEN_MISSING"_s;
    QTest::newRow("not a jwt") << u"garbage"_s << u"TOKEN_INVALID"_s;
    QTest::newRow("forged payload") << u"forged"_s << u"TOKEN_INVALID"_s;
}

void TestStandInBackend::requestsWithoutAValidTokenAre401()
{
    QFETCH(QString, mangle);
    QFETCH(QString, code);
    QString token = signInOwner();
    if (mangle == QLatin1String("none")) {
        token.clear();
    } else if (mangle == QLatin1String("garbage")) {
        // Does not have the three parts of a JWT, so it fails on its form before any signature
        // matters.
        token = u"not-a-token"_s;
    } else {
        // A payload that lives longer, with the original signature.
        QStringList parts = token.split(QLatin1Char('.'));
        QJsonObject claims = jwtPayload(token);
        // Moves the expiry one day (86400 seconds) further on. The token has not expired and is
        // well formed, so only the signature can give it away.
        claims.insert(u"exp"_s, claims.value(u"exp"_s).toInteger() + 86400);
        const QByteArray payload = QJsonDocument(claims).toJson(QJsonDocument::Compact);
        // Encoded as a JWT requires, in the URL alphabet and without padding, so that the refusal
        // is due to the changed claims and not to the encoding.
        parts[1] = QString::fromLatin1(
            payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        token = parts.join(QLatin1Char('.'));
    }
    const Answer answer = m_client->send("GET", u"/api/orders"_s, {}, token);
    QCOMPARE(answer.status, 401);
    QCOMPARE(answer.object().value(u"code"_s).toString(), code);
}

void TestStandInBackend::expiredAccessTokenIs401()
{
    StandInBackend shortLived({u"--access-ttl"_s, u"0"_s});
    QVERIFY2(shortLived.start(), qPrintable(shortLived.errorString()));
    const StandInBackend::Reply login =
        shortLived.signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword());
    // Signing in works even with a lifetime of 0; it is the use of the token afterwards that is
    // refused.
    QCOMPARE(login.status, 200);
    const StandInBackend::Reply me =
        shortLived.call("GET", u"/api/me"_s, {}, login.object().value(u"token"_s).toString());
    QCOMPARE(me.status, 401);
    // Expiry has its own code, apart from TOKEN_INVALID, so a client can tell when a refresh is
    // worth trying.
    QCOMPARE(me.object().value(u"code"_s).toString(), u"TOKEN_EXPIRED"_s);
}

void TestStandInBackend::injectedStatusAnswersTheNextRequestsOnly()
{
    // Taken before the fault is set, so the sign-in has no part in it.
    const QString token = signInOwner();
    QVERIFY(m_backend.injectFault(
        {.path = u"/api/orders"_s, .method = u"GET"_s, .status = 503, .count = 2,
         .retryAfter = u"5"_s}));

    // Another path and another method are untouched.
    QCOMPARE(m_client->send("GET", u"/api/service-request"_s, {}, token).status, 200);
    // The fault has a count of 2, so these two calls use it up. Each must carry the chosen status
    // and the Retry-After value as a header.
    for (int i = 0; i < 2; ++i) {
        const Answer failed = m_client->send("GET", u"/api/orders"_s, {}, token);
        QCOMPARE(failed.status, 503);
        QCOMPARE(failed.retryAfter, QByteArray("5"));
        QCOMPARE(failed.object().value(u"code"_s).toString(), u"INJECTED_FAULT"_s);
    }
    // The third call gets real data again without anything being cleared by hand.
    const Answer recovered = m_client->send("GET", u"/api/orders"_s, {}, token);
    QCOMPARE(recovered.status, 200);
    QVERIFY(!recovered.body.toArray().isEmpty());
}

void TestStandInBackend::injectedDropClosesWithoutAnAnswer()
{
    const QString token = signInOwner();
    // Qt resends a request once when a kept-alive connection closes without an answer.
    QVERIFY(m_backend.injectFault({.path = u"/api/orders/*"_s, .count = 2, .drop = true}));
    // The path matches the pattern with the order's id in the place of the star. The count of 2
    // covers the first try and Qt's own repeat, so the client sees no answer to either.
    const Answer dropped = m_client->send("PUT", u"/api/orders/%1/status"_s.arg(orderId),
                                          {{u"status"_s, u"accepted"_s}}, token);
    // Status 0 together with the closed-connection error sets a dropped connection apart from an
    // answer with an error status.
    QCOMPARE(dropped.status, 0);
    QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
    // The drop ends the connection and not the backend, which answers the next request as usual.
    QCOMPARE(m_client->send("GET", u"/api/orders"_s, {}, token).status, 200);
}

void TestStandInBackend::seedHoldsEveryStatusAndCategory()
{
    const QString token = signInOwner();
    const QJsonArray orders = m_client->send("GET", u"/api/orders"_s, {}, token).body.toArray();
    // Compared as exact sets: the seed must hold every status and no other value, so a status
    // added to the seed has to be added here too.
    QCOMPARE(valuesOf(orders, u"status"_s),
             (QSet<QString>{"new", "accepted", "preparing", "ready", "served", "cancelled"}));
    // Only some orders have this field. The others put an empty string in the set, so the test
    // asks for the one value instead of comparing the whole.
    QVERIFY(valuesOf(orders, u"guestActionPending"_s).contains(u"cancelled"_s));
    // first() needs a non-empty list; the comparison of statuses above has already made sure of
    // that.
    const QJsonObject first = orders.first().toObject();
    QVERIFY(first.contains(u"_id"_s) && first.contains(u"total"_s));
    QVERIFY(!first.value(u"items"_s).toArray().first().toObject().value(u"addOns"_s).toArray().isEmpty());

    const QJsonArray requests = m_client->send("GET", u"/api/service-request"_s, {}, token).body.toArray();
    QCOMPARE(valuesOf(requests, u"status"_s),
             (QSet<QString>{"new", "acknowledged", "in_progress", "done", "cancelled"}));
    QCOMPARE(valuesOf(requests, u"category"_s),
             (QSet<QString>{"housekeeping", "maintenance", "frontdesk", "concierge"}));

    const QJsonArray active = m_client->send("GET", u"/api/pms/stays?status=active"_s, {}, token).body.toArray();
    const QJsonArray stays = m_client->send("GET", u"/api/pms/stays"_s, {}, token).body.toArray();
    // Every stay in the filtered list must be active, and the full list must be longer. Together
    // they show that the filter leaves something out.
    QCOMPARE(valuesOf(active, u"status"_s), QSet<QString>{u"active"_s});
    QVERIFY(stays.size() > active.size());
    const QJsonArray rooms = m_client->send("GET", u"/api/table"_s, {}, token).body.toArray();
    QCOMPARE(valuesOf(rooms, u"qrActive"_s), (QSet<QString>{"auto", "on", "off"}));
}

void TestStandInBackend::staffRoleIsLimitedToOrders()
{
    const Answer login = m_client->signIn(StandInBackend::staffEmail(), StandInBackend::staffPassword());
    QCOMPARE(login.status, 200);
    const QString token = login.object().value(u"token"_s).toString();
    const QJsonObject me = m_client->send("GET", u"/api/me"_s, {}, token).object();
    QCOMPARE(me.value(u"isOwner"_s).toBool(), false);
    QCOMPARE(me.value(u"role"_s).toObject().value(u"name"_s).toString(), u"Kitchen"_s);
    // Arrays compare element by element, so the order of the permissions counts as well.
    QCOMPARE(me.value(u"permissions"_s).toArray(), (QJsonArray{"orders.view", "orders.manage"}));
    QCOMPARE(me.value(u"notifyScopes"_s).toArray(), QJsonArray{"orders"});
    QCOMPARE(m_client->send("GET", u"/api/orders"_s, {}, token).status, 200);
    // 403 and not 401: the token is valid, as the orders call shows, but the role does not cover
    // service requests.
    QCOMPARE(m_client->send("GET", u"/api/service-request"_s, {}, token).status, 403);
}

void TestStandInBackend::rolesAndStaffAreManagedButTheOwnerIsProtected()
{
    const QString token = signInOwner();
    const Answer role = m_client->send("POST", u"/api/roles"_s,
                                       {{u"name"_s, u" Night "_s},
                                        {u"permissions"_s, QJsonArray{"requests.frontdesk"}},
                                        {u"notifyScopes"_s, QJsonArray{"frontdesk"}}},
                                       token);
    QCOMPARE(role.status, 201);
    // The name was sent as " Night " and must come back trimmed.
    QCOMPARE(role.object().value(u"name"_s).toString(), u"Night"_s);
    const QString roleId = role.object().value(u"_id"_s).toString();

    const Answer member = m_client->send("POST", u"/api/staff"_s,
                                         {{u"name"_s, u"Nia"_s},
                                          {u"email"_s, u"nia@seaview.example"_s},
                                          {u"password"_s, u"frontdesk 2026"_s},
                                          {u"roleId"_s, roleId}},
                                         token);
    QCOMPARE(member.status, 201);
    // The answer describes the new member but must not include the stored password hash.
    QVERIFY(!member.object().contains(u"passwordHash"_s));
    QCOMPARE(m_client->signIn(u"nia@seaview.example"_s, u"frontdesk 2026"_s).status, 200);
    // A role cannot be deleted while somebody holds it; here the member just created does.
    QCOMPARE(m_client->send("DELETE", u"/api/roles/"_s + roleId, {}, token).status, 409);

    const QJsonArray staff = m_client->send("GET", u"/api/staff"_s, {}, token).body.toArray();
    QString ownerId;
    // The owner is listed among the staff, so the id needed for the next two calls is looked up by
    // address.
    for (const QJsonValue &entry : staff) {
        if (entry.toObject().value(u"email"_s).toString() == StandInBackend::ownerEmail())
            ownerId = entry.toObject().value(u"_id"_s).toString();
    }
    // Refused although the caller is the owner: the account can neither be switched off nor, as
    // checked below, deleted.
    const Answer ownerChange = m_client->send("PUT", u"/api/staff/"_s + ownerId, {{u"active"_s, false}}, token);
    QCOMPARE(ownerChange.status, 403);
    QVERIFY(!ownerChange.object().value(u"message"_s).toString().isEmpty());
    QCOMPARE(m_client->send("DELETE", u"/api/staff/"_s + ownerId, {}, token).status, 403);

    const QString memberId = member.object().value(u"_id"_s).toString();
    // The same change that was refused for the owner works for an ordinary member.
    QCOMPARE(m_client->send("PUT", u"/api/staff/"_s + memberId, {{u"active"_s, false}}, token).status, 200);
    // The password is right, so the answer is 403 for an inactive account and not the 401 of a
    // wrong password.
    QCOMPARE(m_client->signIn(u"nia@seaview.example"_s, u"frontdesk 2026"_s).status, 403);

    const QString staffToken =
        m_client->signIn(StandInBackend::staffEmail(), StandInBackend::staffPassword()).object().value(u"token"_s).toString();
    // The Kitchen role holds order permissions only, so even listing the staff is refused.
    QCOMPARE(m_client->send("GET", u"/api/staff"_s, {}, staffToken).status, 403);
}

void TestStandInBackend::anAccountWithoutAHotelSetsOneUpAndDeletesIt()
{
    // A seeded account that has no hotel. It shares the owner's password, and signing in works
    // before there is anything to manage.
    const QString token =
        m_client->signIn(u"newhotel@quorvane.example"_s, StandInBackend::ownerPassword()).object().value(u"token"_s).toString();
    QVERIFY(!token.isEmpty());
    const Answer before = m_client->send("GET", u"/api/me"_s, {}, token);
    // A valid token without a hotel gives 403. The message is the sign of this case, and it is
    // lowered first so that its capitals do not matter.
    QCOMPARE(before.status, 403);
    QVERIFY(before.object().value(u"message"_s).toString().toLower().contains(u"not created"_s));

    QCOMPARE(m_client->send("POST", u"/api/restaurant"_s, {{u"name"_s, u"Hill Inn"_s}}, token).status, 201);
    // The same token sees the new hotel at once; no second sign-in is needed after creating it.
    QCOMPARE(m_client->send("GET", u"/api/me"_s, {}, token).object().value(u"restaurantName"_s).toString(), u"Hill Inn"_s);
    QCOMPARE(m_client->send("PUT", u"/api/restaurant"_s, {{u"timezone"_s, u"Asia/Dubai"_s}}, token)
                 .object().value(u"timezone"_s).toString(),
             u"Asia/Dubai"_s);

    // Without confirm=DELETE the call is refused and nothing is removed, which the successful
    // delete on the next line confirms.
    QCOMPARE(m_client->send("DELETE", u"/api/restaurant"_s, {}, token).status, 400);
    QCOMPARE(m_client->send("DELETE", u"/api/restaurant?confirm=DELETE"_s, {}, token).status, 200);
    // The account outlives its hotel and is back where it started, able to sign in but with
    // nothing set up.
    QCOMPARE(m_client->send("GET", u"/api/me"_s, {}, token).status, 403);
}

void TestStandInBackend::statusChangeUpdatesAndValidates()
{
    const QString token = signInOwner();
    const QString path = u"/api/orders/%1/status"_s.arg(orderId);
    // The answer is the changed order itself, so the id and the new status are read from it
    // without another request.
    const Answer changed = m_client->send("PUT", path, {{u"status"_s, u"preparing"_s}}, token);
    QCOMPARE(changed.status, 200);
    QCOMPARE(changed.object().value(u"_id"_s).toString(), orderId);
    QCOMPARE(changed.object().value(u"status"_s).toString(), u"preparing"_s);

    // Statuses are matched by exact case: "preparing" was accepted above and "Preparing" is not.
    const Answer invalid = m_client->send("PUT", path, {{u"status"_s, u"Preparing"_s}}, token);
    QCOMPARE(invalid.status, 400);
    QCOMPARE(invalid.object().value(u"code"_s).toString(), u"INVALID_STATUS"_s);
    // Sends a valid status, so that the unknown id is the only reason for the refusal.
    QCOMPARE(m_client->send("PUT", u"/api/orders/unknown/status"_s,
                            {{u"status"_s, u"ready"_s}}, token)
                 .status,
             404);

    // Creates an order that already has a guest's change waiting, so there is something to
    // acknowledge.
    const QJsonObject created = m_backend.createOrder({{u"guestActionPending"_s, u"modified"_s}});
    const Answer acknowledged = m_client->send(
        "POST", u"/api/orders/%1/acknowledge"_s.arg(created.value(u"_id"_s).toString()), {}, token);
    QCOMPARE(acknowledged.status, 200);
    // Acknowledging removes the field instead of emptying it, so its mere presence means that a
    // change is waiting.
    QVERIFY(!acknowledged.object().contains(u"guestActionPending"_s));
}

void TestStandInBackend::checkInAndOutBindStaysToRooms()
{
    const QString token = signInOwner();
    // Only the room's access code and the check-out time vary between the calls. The guest's name
    // is sent with outer spaces and must come back as "Asha Rao".
    const auto checkIn = [&](const QString &accessCode, const QString &checkOutAt) {
        return m_client->send("POST", u"/api/pms/check-in"_s,
                              {{u"guestName"_s, u" Asha Rao "_s}, {u"registrationNumber"_s, u"98765"_s},
                               {u"accessCode"_s, accessCode}, {u"checkOutAt"_s, checkOutAt}},
                              token);
    };
    const QString tomorrow = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODateWithMs);

    // Suite 301 is free; room 101 has a guest; room 105 is archived.
    const Answer created = checkIn(u"sv301-u1l6a3"_s, tomorrow);
    QCOMPARE(created.status, 201);
    QCOMPARE(created.object().value(u"guestName"_s).toString(), u"Asha Rao"_s);
    QCOMPARE(created.object().value(u"roomLabel"_s).toString(), u"Suite 301"_s);
    QCOMPARE(created.object().value(u"status"_s).toString(), u"active"_s);
    // The same request again is now refused: the room became occupied through the call before, as
    // room 101 is from the seed.
    QCOMPARE(checkIn(u"sv301-u1l6a3"_s, tomorrow).status, 409);
    QCOMPARE(checkIn(u"sv101-k7q2m9"_s, tomorrow).status, 409);
    // An archived room answers 404, as if it did not exist, and not the 409 of an occupied one.
    QCOMPARE(checkIn(u"sv105-z2c7j8"_s, tomorrow).status, 404);
    // A check-out time one minute in the past is refused as bad input.
    QCOMPARE(checkIn(u"sv103-h6t1w5"_s, QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs)).status, 400);

    const QJsonArray active = m_client->send("GET", u"/api/pms/stays?status=active"_s, {}, token).body.toArray();
    QVERIFY(valuesOf(active, u"guestName"_s).contains(u"Asha Rao"_s));
    // The seed's overdue stay is still listed as active.
    QVERIFY(valuesOf(active, u"guestName"_s).contains(u"Karan Mehta"_s));

    const QString stayPath = u"/api/pms/check-out/"_s + created.object().value(u"_id"_s).toString();
    const Answer ended = m_client->send("POST", stayPath, {}, token);
    QCOMPARE(ended.status, 200);
    QCOMPARE(ended.object().value(u"status"_s).toString(), u"checked_out"_s);
    // Ending a stay twice gives 400 because the stay is known but over; an id that was never given
    // out gives 404.
    QCOMPARE(m_client->send("POST", stayPath, {}, token).status, 400);
    QCOMPARE(m_client->send("POST", u"/api/pms/check-out/unknown"_s, {}, token).status, 404);

    const QString roomPath = u"/api/table/"_s + seedRoomId;
    const Answer switched = m_client->send("PUT", roomPath, {{u"qrActive"_s, u"off"_s}}, token);
    QCOMPARE(switched.status, 200);
    QCOMPARE(switched.object().value(u"qrActive"_s).toString(), u"off"_s);
    // Switching the QR code off does not touch the room's own status; the two are separate
    // settings.
    QCOMPARE(switched.object().value(u"status"_s).toString(), u"active"_s);
    // The setting takes a fixed set of words, not free text; the values found in the seed are
    // "auto", "on" and "off".
    QCOMPARE(m_client->send("PUT", roomPath, {{u"qrActive"_s, u"sometimes"_s}}, token).status, 400);
    QCOMPARE(m_client->send("GET", u"/api/restaurant"_s, {}, token).object().value(u"qrSlug"_s).toString(),
             u"seaview-residency"_s);
}

void TestStandInBackend::registrationWithAnEmailCode()
{
    const QString email = u"new.owner@lagoon.example"_s;
    const QJsonObject emailBody{{u"email"_s, email}};
    QCOMPARE(m_client->send("POST", u"/api/auth/register/request"_s, emailBody).status, 200);
    // Reads the mailed code through the test control, where a person would open the mail. The
    // purpose keeps it apart from a password-reset code for the same address.
    const QString code = m_backend.lastEmailCode(email, u"signup"_s);
    QCOMPARE(code.size(), 6);
    QVERIFY(m_backend.output().contains(code));

    // Comes straight after the first request and so falls within the waiting time. The answer says
    // how many seconds are left, for a client to count down.
    const Answer resend = m_client->send("POST", u"/api/auth/register/resend"_s, emailBody);
    QCOMPARE(resend.status, 429);
    QVERIFY(resend.object().value(u"retryAfterSeconds"_s).toInt() > 0);

    // Picks a code sure to be wrong: usually "000000", but "111111" in the rare case that the real
    // one is all zeros.
    const QString wrong = code == QLatin1String("000000") ? u"111111"_s : u"000000"_s;
    const Answer refused = m_client->send("POST", u"/api/auth/register/verify"_s,
                                          {{u"email"_s, email}, {u"otp"_s, wrong}});
    QCOMPARE(refused.status, 400);
    QCOMPARE(refused.object().value(u"attemptsRemaining"_s).toInt(-1), 4);

    // The wrong try cost one attempt and nothing more, so the right code still works.
    const Answer verified = m_client->send("POST", u"/api/auth/register/verify"_s,
                                           {{u"email"_s, email}, {u"otp"_s, code}});
    QCOMPARE(verified.status, 200);
    // Sign-up takes no address or code, only the verifyToken that stands for the address just
    // proved.
    const Answer signup = m_client->send(
        "POST", u"/api/auth/signup"_s,
        {{u"verifyToken"_s, verified.object().value(u"verifyToken"_s)},
         {u"password"_s, u"lagoon-pass"_s},
         {u"name"_s, u"Maya Pillai"_s}});
    QCOMPARE(signup.status, 200);

    // The new account has no hotel yet.
    const Answer me = m_client->send("GET", u"/api/me"_s, {}, signup.object().value(u"token"_s).toString());
    QCOMPARE(me.status, 403);
    QVERIFY(me.object().value(u"message"_s).toString().toLower().contains(u"not created"_s));
}

void TestStandInBackend::testsChooseTheNextEmailCode()
{
    const QString email = u"chosen@lagoon.example"_s;
    // A chosen code is tied to an address and a purpose, and it must be set before the request
    // that is to use it.
    QVERIFY(m_backend.setNextEmailCode(email, u"signup"_s, u"424242"_s));
    // Only the purpose it was chosen for takes it, and only once.
    QVERIFY(!m_backend.setNextEmailCode(email, u"other"_s, u"424242"_s));
    // Four digits are refused, as is the unknown purpose above. Neither call displaces the code
    // chosen first, which the request below still uses.
    QVERIFY(!m_backend.setNextEmailCode(email, u"signup"_s, u"4242"_s));
    QCOMPARE(m_client->send("POST", u"/api/auth/register/request"_s, {{u"email"_s, email}}).status, 200);
    QCOMPARE(m_backend.lastEmailCode(email, u"signup"_s), u"424242"_s);
    QVERIFY(m_backend.output().contains(u"e-mail code (signup) for chosen@lagoon.example: 424242"_s));
    const Answer verified = m_client->send("POST", u"/api/auth/register/verify"_s,
                                           {{u"email"_s, email}, {u"otp"_s, u"424242"_s}});
    QCOMPARE(verified.status, 200);

    // The chosen code is used up, so this request makes one by itself. Only its length is checked,
    // as its digits are not known in advance.
    QCOMPARE(m_client->send("POST", u"/api/auth/register/request"_s, {{u"email"_s, email}}).status, 200);
    QCOMPARE(m_backend.lastEmailCode(email, u"signup"_s).size(), 6);
}

void TestStandInBackend::passwordResetSignsOutOtherSessions()
{
    const QString email = StandInBackend::ownerEmail();
    // Belongs to a session opened before the reset; it is kept so that the end of that session can
    // be checked.
    const QString oldRefresh = m_client->signIn(email, StandInBackend::ownerPassword())
                                   .object()
                                   .value(u"refreshToken"_s)
                                   .toString();
    QCOMPARE(m_client->send("POST", u"/api/auth/forgot"_s, {{u"email"_s, email}}).status, 200);
    const Answer verified = m_client->send(
        "POST", u"/api/auth/forgot/verify"_s,
        {{u"email"_s, email}, {u"otp"_s, m_backend.lastEmailCode(email, u"reset"_s)}});
    QCOMPARE(verified.status, 200);
    // Proof of the right code. It takes the place of the old password and of an access token in
    // the reset calls below.
    const QJsonValue resetToken = verified.object().value(u"resetToken"_s);

    // A password that is too weak is refused but does not use up the reset token, since the same
    // token works with a better one next.
    const Answer weak = m_client->send("POST", u"/api/auth/reset-password"_s,
                                       {{u"resetToken"_s, resetToken}, {u"newPassword"_s, u"short1"_s}});
    QCOMPARE(weak.status, 400);
    const QString newPassword = u"BrandNew2027"_s;
    QCOMPARE(m_client->send("POST", u"/api/auth/reset-password"_s,
                            {{u"resetToken"_s, resetToken}, {u"newPassword"_s, newPassword}})
                 .status,
             200);

    // The reset ends sessions that were already open. The old password fails from then on and the
    // new one works.
    QCOMPARE(m_client->send("POST", u"/api/auth/refresh"_s, {{u"refreshToken"_s, oldRefresh}}).status, 401);
    QCOMPARE(m_client->signIn(email, StandInBackend::ownerPassword()).status, 401);
    QCOMPARE(m_client->signIn(email, newPassword).status, 200);
}

void TestStandInBackend::socketAcceptsAValidTokenAndSignalsChanges()
{
    SocketPeer peer(m_backend.port());
    // Acceptance is a "40" packet with a session id. The peer must be connected before the change
    // is made, because that is when the event goes out.
    QVERIFY(peer.connectWith({{u"token"_s, signInOwner()}}).startsWith(u"40{\"sid\""_s));

    QCOMPARE(m_client->send("PUT", u"/api/orders/%1/status"_s.arg(orderId),
                            {{u"status"_s, u"accepted"_s}}, signInOwner())
                 .status,
             200);
    // "42" is a Socket.IO event, and its name is the first element of the array that follows. The
    // change came over HTTP and reaches the socket as a signal.
    QVERIFY(peer.waitFor(u"42[\"orders:changed\""_s));

    // Records made through the test control are signalled just like those changed over HTTP.
    QVERIFY(!m_backend.createServiceRequest({{u"category"_s, u"concierge"_s}}).isEmpty());
    QVERIFY(peer.waitFor(u"42[\"service-requests:changed\""_s));
}

void TestStandInBackend::socketRefusesBadTokensAndPausedConnections_data()
{
    QTest::addColumn<bool>("validToken");
    QTest::addColumn<bool>("paused");
    // Each row has a single reason to be refused: here it is the missing token, in the next one
    // the pause despite a valid token.
    QTest::newRow("no token") << false << false;
    QTest::newRow("valid token while paused") << true << true;
}

void TestStandInBackend::socketRefusesBadTokensAndPausedConnections()
{
    QFETCH(bool, validToken);
    QFETCH(bool, paused);
    // Set before the peer connects. The pause outlasts the test, and the next one can connect only
    // because init() resets the backend first.
    if (paused)
        QVERIFY(m_backend.refuseSockets(std::chrono::minutes(1)));
    SocketPeer peer(m_backend.port());
    // The sign-in goes over HTTP, which the pause on sockets does not stop.
    const QJsonObject auth = validToken ? QJsonObject{{u"token"_s, signInOwner()}} : QJsonObject{};
    const QString answer = peer.connectWith(auth);
    // The connection itself opens and the refusal comes as a Socket.IO "44" packet with a message.
    // The text that did arrive is printed if the check fails.
    QVERIFY2(answer.startsWith(u"44{\"message\""_s), qPrintable(answer));
}

void TestStandInBackend::droppedSocketsAreClosed()
{
    SocketPeer peer(m_backend.port());
    QVERIFY(peer.connectWith({{u"token"_s, signInOwner()}}).startsWith(u"40"_s));
    // Exactly one socket is dropped: peers of earlier tests were destroyed along with those tests.
    QCOMPARE(m_backend.dropSockets(), 1);
    QVERIFY(peer.waitForClose());
}

QTEST_GUILESS_MAIN(TestStandInBackend)
#include "tst_standinbackend.moc"

void TestStandInBackend::roomQrCodesAreCreatedAndDeleted()
{
    const QString token = signInOwner();
    // The identifier is sent as " 701 " and must come back trimmed. The access code is not sent at
    // all; the backend makes it.
    const Answer one = m_client->send("POST", u"/api/table"_s,
                                      {{u"label"_s, u"Room 701"_s}, {u"locationIdentifier"_s, u" 701 "_s}}, token);
    QCOMPARE(one.status, 201);
    QCOMPARE(one.object().value(u"locationIdentifier"_s).toString(), u"701"_s);
    QCOMPARE(one.object().value(u"status"_s).toString(), u"active"_s);
    QVERIFY(!one.object().value(u"accessCode"_s).toString().isEmpty());
    // Leaves out the identifier, which is required.
    QCOMPARE(m_client->send("POST", u"/api/table"_s, {{u"label"_s, u"Room"_s}}, token).status, 400);

    // Builds one entry of a batch. All entries share the batch id and label and differ only in
    // their number.
    const auto entry = [](int number) {
        return QJsonObject{{u"label"_s, u"Suite %1"_s.arg(number)}, {u"locationIdentifier"_s, QString::number(number)},
                           {u"batchId"_s, u"batch-1"_s}, {u"batchLabel"_s, u"Suite range"_s}};
    };
    const Answer batch = m_client->send("POST", u"/api/table/bulk"_s, {{u"entries"_s, QJsonArray{entry(801), entry(802)}}},
                                        token);
    QCOMPARE(batch.status, 201);
    QCOMPARE(batch.body.toArray().size(), 2);
    QCOMPARE(batch.body.toArray().at(1).toObject().value(u"batchLabel"_s).toString(), u"Suite range"_s);
    // 501 entries are more than one batch may hold, so the whole request is refused.
    QJsonArray tooMany;
    for (int i = 0; i < 501; ++i)
        tooMany.append(entry(i + 1));
    QCOMPARE(m_client->send("POST", u"/api/table/bulk"_s, {{u"entries"_s, tooMany}}, token).status, 400);

    const QString roomPath = u"/api/table/"_s + one.object().value(u"_id"_s).toString();
    QCOMPARE(m_client->send("DELETE", roomPath, {}, token).status, 200);
    // The room is really gone after the first delete, so the second one does not find it.
    QCOMPARE(m_client->send("DELETE", roomPath, {}, token).status, 404);

    const Answer staff = m_client->signIn(StandInBackend::staffEmail(), StandInBackend::staffPassword());
    const QString staffToken = staff.object().value(u"token"_s).toString();
    // The body is complete and the delete below carries its confirmation, so the staff role is the
    // only reason left for both refusals.
    QCOMPARE(m_client->send("POST", u"/api/table"_s, {{u"label"_s, u"Room 9"_s}, {u"locationIdentifier"_s, u"9"_s}},
                            staffToken).status,
             403);
    QCOMPARE(m_client->send("DELETE", u"/api/table?confirm=DELETE"_s, {}, staffToken).status, 403);

    // Counted before the two deletes that follow. If the unconfirmed one had removed rooms, the
    // deletedCount of the confirmed one would be lower than this.
    const qsizetype held = m_client->send("GET", u"/api/table"_s, {}, token).body.toArray().size();
    QCOMPARE(m_client->send("DELETE", u"/api/table"_s, {}, token).status, 400);
    const Answer all = m_client->send("DELETE", u"/api/table?confirm=DELETE"_s, {}, token);
    QCOMPARE(all.status, 200);
    QCOMPARE(all.object().value(u"deletedCount"_s).toInteger(), qint64(held));
    QVERIFY(m_client->send("GET", u"/api/table"_s, {}, token).body.toArray().isEmpty());
}

void TestStandInBackend::theHotelLogoIsServed()
{
    const QString token = signInOwner();
    // The logo comes as a full URL that must name this running instance. Its port differs from run
    // to run, so it cannot be a fixed text in the seed.
    const QUrl logo(m_client->send("GET", u"/api/restaurant"_s, {}, token).object().value(u"logo"_s).toString());
    QCOMPARE(logo.host(), u"127.0.0.1"_s);
    QCOMPARE(logo.port(), m_backend.origin().port());
    // Read without a token, as the QR cards read it.
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    // Declared after the manager and so deleted before it. The manager is the reply's parent and
    // would otherwise delete it too.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(logo)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(reply->isFinished() || finished.wait(peerTimeoutMs));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // Data that cannot be decoded gives a null image of size 0x0, so the size check also proves
    // that a readable picture was served.
    const QImage image = QImage::fromData(reply->readAll());
    QCOMPARE(image.size(), QSize(128, 128));
}
