#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

#include <memory>
#include <utility>

class QSslConfiguration;
class QTcpSocket;

// One scripted answer of the test server.
struct ScriptedReply
{
    enum class Action {
        Answer,
        // Answered only when the test calls releaseHeld().
        Hold,
        // Never answered; the connection stays open.
        Hang,
        // The connection is closed without an answer.
        Close,
    };

    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    Action action = Action::Answer;
    // Real event-loop time before answering; only for tests that cannot do without.
    int delayMs = 0;
    // Without a Content-Length header the body ends when the connection closes.
    bool sendsLength = true;
    // When set, only this many bytes of the body go out until releaseHeld().
    std::optional<qsizetype> stallAfter;

    static ScriptedReply json(int status, const QJsonValue &body);
    static ScriptedReply text(int status, const QByteArray &body, const QByteArray &contentType = "text/plain");
    static ScriptedReply hang();
    static ScriptedReply close();
    ScriptedReply held() const;
    ScriptedReply withHeader(const QByteArray &name, const QByteArray &value) const;
    ScriptedReply withoutLength() const;
    ScriptedReply stalledAfter(qsizetype bytes) const;
};

struct RecordedRequest
{
    QByteArray method;
    QString path;
    // The path as it came, percent-encoding kept.
    QString rawPath;
    QUrlQuery query;
    // Names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    QJsonValue jsonBody() const;
};

// An HTTP/1.1 server on a free loopback port that answers each route (method and path)
// from a script and records every request it receives. Unscripted routes answer 404.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    // Listens on 127.0.0.1 with a port of the system's choice.
    bool listen();
    // The same over TLS with the given server certificate and key.
    bool listenTls(const QSslConfiguration &configuration);
    // "http://127.0.0.1:<port>", or https when listening over TLS.
    QString origin() const;

    // The route answers with reply from now on.
    void route(const QByteArray &method, const QString &path, const ScriptedReply &reply);
    // The route answers with these in turn; the last one repeats.
    void routeSequence(const QByteArray &method, const QString &path, QList<ScriptedReply> replies);

    QList<RecordedRequest> requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const;
    int count(const QByteArray &method, const QString &path) const { return int(requestsTo(method, path).size()); }
    int heldCount() const { return int(m_held.size()); }
    // Answers every held request with its scripted reply, and sends the rest of every
    // stalled body.
    void releaseHeld();
    // Connections opened from now on are not read, so a client's upload stalls once the
    // system's buffers are full.
    void stopReading() { m_reading = false; }

Q_SIGNALS:
    void requestReceived();

private:
    struct Connection
    {
        QByteArray buffer;
    };
    struct Held
    {
        QPointer<QTcpSocket> socket;
        // A reply not begun yet, or else the rest of a stalled body.
        std::optional<ScriptedReply> reply;
        QByteArray rest;
        bool closeAfter = false;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void dispatch(QTcpSocket *socket, RecordedRequest request);
    void answer(QTcpSocket *socket, const ScriptedReply &reply);
    void send(QTcpSocket *socket, const QByteArray &bytes, bool closeAfter);
    bool listenOn(std::unique_ptr<QTcpServer> server);
    ScriptedReply nextReply(const QByteArray &method, const QString &path);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QHash<QTcpSocket *, Connection> m_connections;
    QHash<QString, QList<ScriptedReply>> m_routes;
    QList<RecordedRequest> m_requests;
    QList<Held> m_held;
    bool m_reading = true;
};
