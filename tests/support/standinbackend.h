#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <optional>

// Runs the stand-in backend (tests/backend/server.js) on a free loopback port for as long
// as this object lives, and drives its test controls. Calls are synchronous and bounded:
// they wait on a local event loop for at most the request time-out.
class StandInBackend
{
public:
    // An injected fault: for the next `count` requests on `path` (exact, or a prefix when it
    // ends in "*"; the full path, "/api/orders") and, when given, `method`: wait `delayMs`,
    // then drop the connection (`drop`) or answer `status` with `body` (a default error
    // body when none) and a Retry-After of `retryAfter` when not empty.
    struct Fault
    {
        QString path{};
        QString method{};
        int status = 0;
        int count = 1;
        int delayMs = 0;
        bool drop = false;
        QString retryAfter{};
        std::optional<QJsonValue> body{};
    };

    struct Reply
    {
        int status = 0; // 0 when no answer came
        QJsonValue body;
        QByteArray retryAfter;

        bool ok() const { return status >= 200 && status < 300; }
        QJsonObject object() const { return body.toObject(); }
    };

    static QString ownerEmail();
    static QString ownerPassword();
    static QString staffEmail();
    static QString staffPassword();

    // Arguments added to the server's command line, such as {"--access-ttl", "0"}.
    explicit StandInBackend(QStringList extraArguments = {});
    ~StandInBackend();

    StandInBackend(const StandInBackend &) = delete;
    StandInBackend &operator=(const StandInBackend &) = delete;

    // Starts the server and waits until it listens; false (see errorString) when it could
    // not be started within the time-out.
    bool start(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    QString errorString() const { return m_error; }

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT"
    QUrl origin() const;
    // The origin followed by a path such as "/api/orders".
    QUrl url(const QString &path) const;
    // Everything the server printed so far (sign-ins, e-mail codes).
    QString output() const { return QString::fromUtf8(m_output); }

    // Any request on the server; `path` is the full path ("/api/me"), `bearer` an access token.
    Reply call(const QByteArray &method, const QString &path, const QJsonObject &body = {},
               const QString &bearer = {});
    // Signs in through POST /api/auth/login and gives the answer (token, refreshToken, user).
    Reply signIn(const QString &email, const QString &password);

    // Test controls.
    bool reset();
    bool injectFault(const Fault &fault);
    bool clearFaults();
    // Creates a new order or service request as a guest would (fields override the
    // defaults; "room" picks the room number) and gives it; emits the change event.
    QJsonObject createOrder(const QJsonObject &fields = {});
    QJsonObject createServiceRequest(const QJsonObject &fields = {});
    bool emitEvent(const QString &event, const QJsonValue &payload = QJsonObject());
    // Closes every socket connection; gives how many were open, or -1 on failure.
    int dropSockets();
    bool refuseSockets(std::chrono::milliseconds duration);
    // Revokes the refresh tokens of one user, or of everyone when the e-mail is empty.
    bool revokeRefreshTokens(const QString &email = {});
    // The last e-mail code sent to the address; purpose "signup" or "reset".
    QString lastEmailCode(const QString &email, const QString &purpose);
    // Makes the next e-mail code sent to the address for the purpose `code` (six digits).
    bool setNextEmailCode(const QString &email, const QString &purpose, const QString &code);

private:
    Reply control(const QByteArray &method, const QString &path, const QJsonObject &body = {});
    void stop();

    QStringList m_extraArguments;
    QProcess m_process;
    QNetworkAccessManager m_network;
    QByteArray m_output;
    QString m_error;
    quint16 m_port = 0;
};
