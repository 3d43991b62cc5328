#include "support/standinbackend.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <set>

namespace {

constexpr int peerTimeoutMs = 10000;

// One answer read with a plain QNetworkAccessManager, as the console's client sees it.
struct Answer
{
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QJsonValue body;
    QByteArray retryAfter;

    QJsonObject object() const { return body.toObject(); }
};

class PlainClient
{
public:
    explicit PlainClient(QUrl origin)
        : m_origin(std::move(origin))
    {
        m_network.setProxy(QNetworkProxy::NoProxy);
    }

    Answer send(const QByteArray &method, const QString &path, const QJsonObject &body = {},
                const QString &token = {})
    {
        QNetworkRequest request(m_origin.resolved(QUrl(path)));
        request.setTransferTimeout(peerTimeoutMs);
        request.setRawHeader("Accept", "application/json");
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const QByteArray payload = method == "GET" ? QByteArray() : QJsonDocument(body).toJson();
        std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, method, payload));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(peerTimeoutMs))
            return {};
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        return Answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(),
                      document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()),
                      reply->rawHeader("Retry-After")};
    }

    Answer signIn(const QString &email, const QString &password)
    {
        return send("POST", QStringLiteral("/api/auth/login"),
                    {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    }

private:
    QUrl m_origin;
    QNetworkAccessManager m_network;
};

QJsonObject jwtPayload(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding))
        .object();
}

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
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &m_socket,
                         [this](const QString &message) { m_messages.append(message); });
        m_socket.setProxy(QNetworkProxy::NoProxy);
        m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/socket.io/?EIO=4&transport=websocket").arg(port)));
    }

    // Waits for the Engine.IO open packet, then sends the Socket.IO connect packet with the
    // auth payload; gives the server's answer packet ("40…" or "44…").
    QString connectWith(const QJsonObject &auth)
    {
        if (!waitFor(QStringLiteral("0{")))
            return {};
        m_socket.sendTextMessage(QStringLiteral("40") + QString::fromUtf8(QJsonDocument(auth).toJson(QJsonDocument::Compact)));
        if (!QTest::qWaitFor([this] { return indexOf(QStringLiteral("40")) >= 0 || indexOf(QStringLiteral("44")) >= 0; },
                             peerTimeoutMs))
            return {};
        return m_messages.at(std::max(indexOf(QStringLiteral("40")), indexOf(QStringLiteral("44"))));
    }

    bool waitFor(const QString &prefix)
    {
        return QTest::qWaitFor([&] { return indexOf(prefix) >= 0; }, peerTimeoutMs);
    }

    bool waitForClose()
    {
        return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; },
                               peerTimeoutMs);
    }

private:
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

const QString orderId = QStringLiteral("64f0c0de000000000000012c"); // a new order in the seed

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
    void statusChangeUpdatesAndValidates();
    void registrationWithAnEmailCode();
    void passwordResetSignsOutOtherSessions();
    void socketAcceptsAValidTokenAndSignalsChanges();
    void socketRefusesBadTokensAndPausedConnections_data();
    void socketRefusesBadTokensAndPausedConnections();
    void droppedSocketsAreClosed();

private:
    QString signInOwner();

    StandInBackend m_backend;
    std::unique_ptr<PlainClient> m_client;
};

void TestStandInBackend::initTestCase()
{
    QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
    m_client = std::make_unique<PlainClient>(m_backend.origin());
}

void TestStandInBackend::init()
{
    QVERIFY(m_backend.reset());
}

QString TestStandInBackend::signInOwner()
{
    return m_client->signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword())
        .object()
        .value(QStringLiteral("token"))
        .toString();
}

void TestStandInBackend::startsOnAFreeLoopbackPort()
{
    QVERIFY(m_backend.port() != 0);
    QCOMPARE(m_backend.origin(), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_backend.port())));
    QVERIFY(m_backend.output().startsWith(QStringLiteral("listening on %1\n").arg(m_backend.port())));
    QVERIFY(m_backend.output().contains(StandInBackend::ownerEmail()));
}

void TestStandInBackend::signInGivesAnExpiringTokenAndTheProfile()
{
    const Answer login = m_client->signIn(QStringLiteral("  ") + StandInBackend::ownerEmail(),
                                          StandInBackend::ownerPassword());
    QCOMPARE(login.status, 200);
    const QString token = login.object().value(QStringLiteral("token")).toString();
    QVERIFY(!login.object().value(QStringLiteral("refreshToken")).toString().isEmpty());
    QCOMPARE(login.object().value(QStringLiteral("user")).toObject().value(QStringLiteral("email")).toString(),
             StandInBackend::ownerEmail());

    const QJsonObject claims = jwtPayload(token);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY(claims.value(QStringLiteral("exp")).toInteger() > now);
    QVERIFY(claims.value(QStringLiteral("exp")).toInteger() <= now + 3600);
    QVERIFY(!claims.value(QStringLiteral("sub")).toString().isEmpty());

    const Answer me = m_client->send("GET", QStringLiteral("/api/me"), {}, token);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.object().value(QStringLiteral("isOwner")).toBool(), true);
    QCOMPARE(me.object().value(QStringLiteral("restaurantName")).toString(), QStringLiteral("Seaview Residency"));
    QVERIFY(me.object().value(QStringLiteral("permissions")).toArray().contains(QStringLiteral("orders.view")));
}

void TestStandInBackend::refreshRotatesAndRevokedTokensAreRefused()
{
    const Answer login = m_client->signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword());
    const QString firstRefresh = login.object().value(QStringLiteral("refreshToken")).toString();

    const Answer refreshed = m_client->send("POST", QStringLiteral("/api/auth/refresh"),
                                            {{QStringLiteral("refreshToken"), firstRefresh}});
    QCOMPARE(refreshed.status, 200);
    const QString secondRefresh = refreshed.object().value(QStringLiteral("refreshToken")).toString();
    QVERIFY(!secondRefresh.isEmpty());
    QVERIFY(secondRefresh != firstRefresh);
    const QString newToken = refreshed.object().value(QStringLiteral("token")).toString();
    QCOMPARE(m_client->send("GET", QStringLiteral("/api/me"), {}, newToken).status, 200);

    const Answer reused = m_client->send("POST", QStringLiteral("/api/auth/refresh"),
                                         {{QStringLiteral("refreshToken"), firstRefresh}});
    QCOMPARE(reused.status, 401);
    QCOMPARE(reused.object().value(QStringLiteral("code")).toString(), QStringLiteral("REFRESH_INVALID"));
    QVERIFY(!reused.object().value(QStringLiteral("message")).toString().isEmpty());

    QVERIFY(m_backend.revokeRefreshTokens(StandInBackend::ownerEmail()));
    QCOMPARE(m_client->send("POST", QStringLiteral("/api/auth/refresh"), {{QStringLiteral("refreshToken"), secondRefresh}})
                 .status,
             401);
}

void TestStandInBackend::logoutRevokesTheRefreshTokenEvenWithAnExpiredAccessToken()
{
    StandInBackend shortLived({QStringLiteral("--access-ttl"), QStringLiteral("0")});
    QVERIFY2(shortLived.start(), qPrintable(shortLived.errorString()));
    const QJsonObject login = shortLived.signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword()).object();
    const QJsonObject refresh{{QStringLiteral("refreshToken"), login.value(QStringLiteral("refreshToken"))}};
    QCOMPARE(shortLived.call("POST", QStringLiteral("/api/auth/logout"), refresh,
                             login.value(QStringLiteral("token")).toString())
                 .status,
             200);
    QCOMPARE(shortLived.call("POST", QStringLiteral("/api/auth/refresh"), refresh).status, 401);
}

void TestStandInBackend::wrongPasswordsCountDownToALockout()
{
    for (int remaining = 4; remaining >= 1; --remaining) {
        const Answer answer = m_client->signIn(StandInBackend::ownerEmail(), QStringLiteral("not-the-password"));
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.object().value(QStringLiteral("message")).toString(), QStringLiteral("Invalid email or password."));
        QCOMPARE(answer.object().value(QStringLiteral("code")).toString(), QStringLiteral("INVALID_CREDENTIALS"));
        QCOMPARE(answer.object().value(QStringLiteral("attemptsRemaining")).toInt(-1), remaining);
    }
    const Answer locked = m_client->signIn(StandInBackend::ownerEmail(), QStringLiteral("not-the-password"));
    QCOMPARE(locked.status, 429);
    QCOMPARE(locked.object().value(QStringLiteral("code")).toString(), QStringLiteral("ACCOUNT_LOCKED"));
    QCOMPARE(locked.object().value(QStringLiteral("attemptsRemaining")).toInt(-1), 0);

    // While locked even the right password is refused.
    QCOMPARE(m_client->signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword()).status, 429);
    QVERIFY(m_backend.reset());
    QCOMPARE(m_client->signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword()).status, 200);
}

void TestStandInBackend::requestsWithoutAValidTokenAre401_data()
{
    QTest::addColumn<QString>("mangle");
    QTest::addColumn<QString>("code");
    QTest::newRow("no token") << QStringLiteral("none") << QStringLiteral("TOKEN_MISSING");
    QTest::newRow("not a jwt") << QStringLiteral("garbage") << QStringLiteral("TOKEN_INVALID");
    QTest::newRow("forged payload") << QStringLiteral("forged") << QStringLiteral("TOKEN_INVALID");
}

void TestStandInBackend::requestsWithoutAValidTokenAre401()
{
    QFETCH(QString, mangle);
    QFETCH(QString, code);
    QString token = signInOwner();
    if (mangle == QLatin1String("none")) {
        token.clear();
    } else if (mangle == QLatin1String("garbage")) {
        token = QStringLiteral("not-a-token");
    } else {
        // A payload that lives longer, with the original signature.
        QStringList parts = token.split(QLatin1Char('.'));
        QJsonObject claims = jwtPayload(token);
        claims.insert(QStringLiteral("exp"), claims.value(QStringLiteral("exp")).toInteger() + 86400);
        parts[1] = QString::fromLatin1(QJsonDocument(claims).toJson(QJsonDocument::Compact)
                                           .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        token = parts.join(QLatin1Char('.'));
    }
    const Answer answer = m_client->send("GET", QStringLiteral("/api/orders"), {}, token);
    QCOMPARE(answer.status, 401);
    QCOMPARE(answer.object().value(QStringLiteral("code")).toString(), code);
}

void TestStandInBackend::expiredAccessTokenIs401()
{
    StandInBackend shortLived({QStringLiteral("--access-ttl"), QStringLiteral("0")});
    QVERIFY2(shortLived.start(), qPrintable(shortLived.errorString()));
    const StandInBackend::Reply login = shortLived.signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword());
    QCOMPARE(login.status, 200);
    const StandInBackend::Reply me =
        shortLived.call("GET", QStringLiteral("/api/me"), {}, login.object().value(QStringLiteral("token")).toString());
    QCOMPARE(me.status, 401);
    QCOMPARE(me.object().value(QStringLiteral("code")).toString(), QStringLiteral("TOKEN_EXPIRED"));
}

void TestStandInBackend::injectedStatusAnswersTheNextRequestsOnly()
{
    const QString token = signInOwner();
    QVERIFY(m_backend.injectFault(
        {.path = QStringLiteral("/api/orders"), .method = QStringLiteral("GET"), .status = 503, .count = 2,
         .retryAfter = QStringLiteral("5")}));

    // Another path and another method are untouched.
    QCOMPARE(m_client->send("GET", QStringLiteral("/api/service-request"), {}, token).status, 200);
    for (int i = 0; i < 2; ++i) {
        const Answer failed = m_client->send("GET", QStringLiteral("/api/orders"), {}, token);
        QCOMPARE(failed.status, 503);
        QCOMPARE(failed.retryAfter, QByteArray("5"));
        QCOMPARE(failed.object().value(QStringLiteral("code")).toString(), QStringLiteral("INJECTED_FAULT"));
    }
    const Answer recovered = m_client->send("GET", QStringLiteral("/api/orders"), {}, token);
    QCOMPARE(recovered.status, 200);
    QVERIFY(!recovered.body.toArray().isEmpty());
}

void TestStandInBackend::injectedDropClosesWithoutAnAnswer()
{
    const QString token = signInOwner();
    // Qt resends a request once when a kept-alive connection closes without an answer.
    QVERIFY(m_backend.injectFault({.path = QStringLiteral("/api/orders/*"), .count = 2, .drop = true}));
    const Answer dropped = m_client->send("PUT", QStringLiteral("/api/orders/%1/status").arg(orderId),
                                          {{QStringLiteral("status"), QStringLiteral("accepted")}}, token);
    QCOMPARE(dropped.status, 0);
    QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
    QCOMPARE(m_client->send("GET", QStringLiteral("/api/orders"), {}, token).status, 200);
}

void TestStandInBackend::seedHoldsEveryStatusAndCategory()
{
    const QString token = signInOwner();
    const QJsonArray orders = m_client->send("GET", QStringLiteral("/api/orders"), {}, token).body.toArray();
    QCOMPARE(valuesOf(orders, QStringLiteral("status")),
             (QSet<QString>{"new", "accepted", "preparing", "ready", "served", "cancelled"}));
    QVERIFY(valuesOf(orders, QStringLiteral("guestActionPending")).contains(QStringLiteral("cancelled")));
    const QJsonObject first = orders.first().toObject();
    QVERIFY(first.contains(QStringLiteral("_id")) && first.contains(QStringLiteral("total")));
    QVERIFY(!first.value(QStringLiteral("items")).toArray().first().toObject().value(QStringLiteral("addOns")).toArray().isEmpty());

    const QJsonArray requests = m_client->send("GET", QStringLiteral("/api/service-request"), {}, token).body.toArray();
    QCOMPARE(valuesOf(requests, QStringLiteral("status")),
             (QSet<QString>{"new", "acknowledged", "in_progress", "done", "cancelled"}));
    QCOMPARE(valuesOf(requests, QStringLiteral("category")),
             (QSet<QString>{"housekeeping", "maintenance", "frontdesk", "concierge"}));

    const QJsonArray active = m_client->send("GET", QStringLiteral("/api/pms/stays?status=active"), {}, token).body.toArray();
    const QJsonArray stays = m_client->send("GET", QStringLiteral("/api/pms/stays"), {}, token).body.toArray();
    QCOMPARE(valuesOf(active, QStringLiteral("status")), QSet<QString>{QStringLiteral("active")});
    QVERIFY(stays.size() > active.size());
    const QJsonArray rooms = m_client->send("GET", QStringLiteral("/api/table"), {}, token).body.toArray();
    QCOMPARE(valuesOf(rooms, QStringLiteral("qrActive")), (QSet<QString>{"auto", "on", "off"}));
}

void TestStandInBackend::staffRoleIsLimitedToOrders()
{
    const Answer login = m_client->signIn(StandInBackend::staffEmail(), StandInBackend::staffPassword());
    QCOMPARE(login.status, 200);
    const QString token = login.object().value(QStringLiteral("token")).toString();
    const QJsonObject me = m_client->send("GET", QStringLiteral("/api/me"), {}, token).object();
    QCOMPARE(me.value(QStringLiteral("isOwner")).toBool(), false);
    QCOMPARE(me.value(QStringLiteral("role")).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Kitchen"));
    QCOMPARE(me.value(QStringLiteral("permissions")).toArray(), (QJsonArray{"orders.view", "orders.manage"}));
    QCOMPARE(me.value(QStringLiteral("notifyScopes")).toArray(), QJsonArray{"orders"});
    QCOMPARE(m_client->send("GET", QStringLiteral("/api/orders"), {}, token).status, 200);
    QCOMPARE(m_client->send("GET", QStringLiteral("/api/service-request"), {}, token).status, 403);
}

void TestStandInBackend::statusChangeUpdatesAndValidates()
{
    const QString token = signInOwner();
    const QString path = QStringLiteral("/api/orders/%1/status").arg(orderId);
    const Answer changed = m_client->send("PUT", path, {{QStringLiteral("status"), QStringLiteral("preparing")}}, token);
    QCOMPARE(changed.status, 200);
    QCOMPARE(changed.object().value(QStringLiteral("_id")).toString(), orderId);
    QCOMPARE(changed.object().value(QStringLiteral("status")).toString(), QStringLiteral("preparing"));

    const Answer invalid = m_client->send("PUT", path, {{QStringLiteral("status"), QStringLiteral("Preparing")}}, token);
    QCOMPARE(invalid.status, 400);
    QCOMPARE(invalid.object().value(QStringLiteral("code")).toString(), QStringLiteral("INVALID_STATUS"));
    QCOMPARE(m_client->send("PUT", QStringLiteral("/api/orders/unknown/status"),
                            {{QStringLiteral("status"), QStringLiteral("ready")}}, token)
                 .status,
             404);

    const QJsonObject created = m_backend.createOrder({{QStringLiteral("guestActionPending"), QStringLiteral("modified")}});
    const Answer acknowledged = m_client->send(
        "POST", QStringLiteral("/api/orders/%1/acknowledge").arg(created.value(QStringLiteral("_id")).toString()), {}, token);
    QCOMPARE(acknowledged.status, 200);
    QVERIFY(!acknowledged.object().contains(QStringLiteral("guestActionPending")));
}

void TestStandInBackend::registrationWithAnEmailCode()
{
    const QString email = QStringLiteral("new.owner@lagoon.example");
    const QJsonObject emailBody{{QStringLiteral("email"), email}};
    QCOMPARE(m_client->send("POST", QStringLiteral("/api/auth/register/request"), emailBody).status, 200);
    const QString code = m_backend.lastEmailCode(email, QStringLiteral("signup"));
    QCOMPARE(code.size(), 6);
    QVERIFY(m_backend.output().contains(code));

    const Answer resend = m_client->send("POST", QStringLiteral("/api/auth/register/resend"), emailBody);
    QCOMPARE(resend.status, 429);
    QVERIFY(resend.object().value(QStringLiteral("retryAfterSeconds")).toInt() > 0);

    const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    const Answer refused = m_client->send("POST", QStringLiteral("/api/auth/register/verify"),
                                          {{QStringLiteral("email"), email}, {QStringLiteral("otp"), wrong}});
    QCOMPARE(refused.status, 400);
    QCOMPARE(refused.object().value(QStringLiteral("attemptsRemaining")).toInt(-1), 4);

    const Answer verified = m_client->send("POST", QStringLiteral("/api/auth/register/verify"),
                                           {{QStringLiteral("email"), email}, {QStringLiteral("otp"), code}});
    QCOMPARE(verified.status, 200);
    const Answer signup = m_client->send(
        "POST", QStringLiteral("/api/auth/signup"),
        {{QStringLiteral("verifyToken"), verified.object().value(QStringLiteral("verifyToken"))},
         {QStringLiteral("password"), QStringLiteral("lagoon-pass")},
         {QStringLiteral("name"), QStringLiteral("Maya Pillai")}});
    QCOMPARE(signup.status, 200);

    // The new account has no hotel yet.
    const Answer me = m_client->send("GET", QStringLiteral("/api/me"), {}, signup.object().value(QStringLiteral("token")).toString());
    QCOMPARE(me.status, 403);
    QVERIFY(me.object().value(QStringLiteral("message")).toString().toLower().contains(QStringLiteral("not created")));
}

void TestStandInBackend::passwordResetSignsOutOtherSessions()
{
    const QString email = StandInBackend::ownerEmail();
    const QString oldRefresh = m_client->signIn(email, StandInBackend::ownerPassword())
                                   .object()
                                   .value(QStringLiteral("refreshToken"))
                                   .toString();
    QCOMPARE(m_client->send("POST", QStringLiteral("/api/auth/forgot"), {{QStringLiteral("email"), email}}).status, 200);
    const Answer verified = m_client->send(
        "POST", QStringLiteral("/api/auth/forgot/verify"),
        {{QStringLiteral("email"), email}, {QStringLiteral("otp"), m_backend.lastEmailCode(email, QStringLiteral("reset"))}});
    QCOMPARE(verified.status, 200);
    const QJsonValue resetToken = verified.object().value(QStringLiteral("resetToken"));

    const Answer weak = m_client->send("POST", QStringLiteral("/api/auth/reset-password"),
                                       {{QStringLiteral("resetToken"), resetToken}, {QStringLiteral("newPassword"), QStringLiteral("short1")}});
    QCOMPARE(weak.status, 400);
    const QString newPassword = QStringLiteral("BrandNew2027");
    QCOMPARE(m_client->send("POST", QStringLiteral("/api/auth/reset-password"),
                            {{QStringLiteral("resetToken"), resetToken}, {QStringLiteral("newPassword"), newPassword}})
                 .status,
             200);

    QCOMPARE(m_client->send("POST", QStringLiteral("/api/auth/refresh"), {{QStringLiteral("refreshToken"), oldRefresh}}).status, 401);
    QCOMPARE(m_client->signIn(email, StandInBackend::ownerPassword()).status, 401);
    QCOMPARE(m_client->signIn(email, newPassword).status, 200);
}

void TestStandInBackend::socketAcceptsAValidTokenAndSignalsChanges()
{
    SocketPeer peer(m_backend.port());
    QVERIFY(peer.connectWith({{QStringLiteral("token"), signInOwner()}}).startsWith(QStringLiteral("40{\"sid\"")));

    QCOMPARE(m_client->send("PUT", QStringLiteral("/api/orders/%1/status").arg(orderId),
                            {{QStringLiteral("status"), QStringLiteral("accepted")}}, signInOwner())
                 .status,
             200);
    QVERIFY(peer.waitFor(QStringLiteral("42[\"orders:changed\"")));

    QVERIFY(!m_backend.createServiceRequest({{QStringLiteral("category"), QStringLiteral("concierge")}}).isEmpty());
    QVERIFY(peer.waitFor(QStringLiteral("42[\"service-requests:changed\"")));
}

void TestStandInBackend::socketRefusesBadTokensAndPausedConnections_data()
{
    QTest::addColumn<bool>("validToken");
    QTest::addColumn<bool>("paused");
    QTest::newRow("no token") << false << false;
    QTest::newRow("valid token while paused") << true << true;
}

void TestStandInBackend::socketRefusesBadTokensAndPausedConnections()
{
    QFETCH(bool, validToken);
    QFETCH(bool, paused);
    if (paused)
        QVERIFY(m_backend.refuseSockets(std::chrono::minutes(1)));
    SocketPeer peer(m_backend.port());
    const QJsonObject auth = validToken ? QJsonObject{{QStringLiteral("token"), signInOwner()}} : QJsonObject{};
    const QString answer = peer.connectWith(auth);
    QVERIFY2(answer.startsWith(QStringLiteral("44{\"message\"")), qPrintable(answer));
}

void TestStandInBackend::droppedSocketsAreClosed()
{
    SocketPeer peer(m_backend.port());
    QVERIFY(peer.connectWith({{QStringLiteral("token"), signInOwner()}}).startsWith(QStringLiteral("40")));
    QCOMPARE(m_backend.dropSockets(), 1);
    QVERIFY(peer.waitForClose());
}

QTEST_GUILESS_MAIN(TestStandInBackend)
#include "tst_standinbackend.moc"
