/*
 * Builds scripted replies and serves them over plain or TLS loopback sockets, driven by signals
 * and timers of the running event loop. Received bytes gather per connection until a request is
 * whole; it is then matched to its route's script, recorded, and answered, parked, ignored or cut
 * off as the reply's action says. Held replies and the rests of stalled bodies share one list,
 * which releaseHeld() empties. One of the listen calls must come before origin(), which reads the
 * port from the server they create.
 */
#include "support/scriptedhttpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The method is upper-cased, so a route given as "get" and a request for GET share the key "GET
// /a". The path keeps its case.
QString routeKey(const QByteArray &method, const QString &path)
{
    return QString::fromLatin1(method.toUpper()) + u' ' + path;
}

// A status not listed still gets a phrase: 418 goes out as "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

ScriptedReply ScriptedReply::json(int status, const QJsonValue &body)
{
    ScriptedReply reply;
    reply.status = status;
    reply.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    // Wrapped in an array and unwrapped so that scalars can be sent too.
    const QByteArray wrapped = QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact);
    // Drops the array's two brackets: the string a is written as ["a"], five bytes, and mid(1, 3)
    // leaves "a" with its quotes.
    reply.body = wrapped.mid(1, wrapped.size() - 2);
    return reply;
}

ScriptedReply ScriptedReply::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    ScriptedReply reply;
    reply.status = status;
    reply.headers = {{"Content-Type", contentType}};
    reply.body = body;
    return reply;
}

ScriptedReply ScriptedReply::hang()
{
    ScriptedReply reply;
    reply.action = Action::Hang;
    return reply;
}

ScriptedReply ScriptedReply::close()
{
    ScriptedReply reply;
    reply.action = Action::Close;
    return reply;
}

// Like the other modifiers this changes a copy, so calls can be chained and one base reply reused.
// A delay has no effect on a held reply, as dispatch() reads it only for Answer.
ScriptedReply ScriptedReply::held() const
{
    ScriptedReply reply = *this;
    reply.action = Action::Hold;
    return reply;
}

ScriptedReply ScriptedReply::withHeader(const QByteArray &name, const QByteArray &value) const
{
    ScriptedReply reply = *this;
    reply.headers.append({name, value});
    return reply;
}

// answer() then sends "Connection: close" and disconnects after the body, which is how the client
// learns where it ends.
ScriptedReply ScriptedReply::withoutLength() const
{
    ScriptedReply reply = *this;
    reply.sendsLength = false;
    return reply;
}

// Zero counts as set: the head goes out alone and the whole body waits for releaseHeld().
ScriptedReply ScriptedReply::stalledAfter(qsizetype bytes) const
{
    ScriptedReply reply = *this;
    reply.stallAfter = bytes;
    return reply;
}

// A body that is not a JSON object or array, an empty one included, comes back as an empty array.
QJsonValue RecordedRequest::jsonBody() const
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent)
{
}

ScriptedHttpServer::~ScriptedHttpServer() = default;

bool ScriptedHttpServer::listen()
{
    return listenOn(std::make_unique<QTcpServer>());
}

bool ScriptedHttpServer::listenTls(const QSslConfiguration &configuration)
{
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    // Only affects the scheme that origin() reports; the encryption comes from the server object.
    m_tls = true;
    return listenOn(std::move(server));
}

bool ScriptedHttpServer::listenOn(std::unique_ptr<QTcpServer> server)
{
    // Taking over the new server destroys an earlier one. The signal is connected before listening
    // starts, so no connection can arrive unnoticed.
    m_server = std::move(server);
    // Over TLS a connection is pending only once its handshake is done.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &ScriptedHttpServer::onNewConnection);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString ScriptedHttpServer::origin() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_server->serverPort());
}

void ScriptedHttpServer::route(const QByteArray &method, const QString &path, const ScriptedReply &reply)
{
    routeSequence(method, path, {reply});
}

// Replaces the route's earlier script, even one partly used up.
void ScriptedHttpServer::routeSequence(const QByteArray &method, const QString &path, QList<ScriptedReply> replies)
{
    // nextReply() takes the first element without checking that there is one.
    Q_ASSERT(!replies.isEmpty());
    m_routes.insert(routeKey(method, path), std::move(replies));
}

// Paths are compared decoded and without the query: a request for /a%20b?x=1 is found under "/a
// b".
QList<RecordedRequest> ScriptedHttpServer::requestsTo(const QByteArray &method, const QString &path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : m_requests) {
        if (request.method == method.toUpper() && request.path == path)
            matching.append(request);
    }
    return matching;
}

void ScriptedHttpServer::releaseHeld()
{
    // The list is emptied before the loop because answer() can add to it: a reply both held and
    // stalled is parked again with the rest of its body and needs a second release.
    for (const Held &held : std::exchange(m_held, {})) {
        if (!held.socket)
            continue;
        if (held.reply)
            answer(held.socket, *held.reply);
        else
            send(held.socket, held.rest, held.closeAfter);
    }
}

void ScriptedHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The socket would otherwise belong to the listening server and be destroyed with it.
        socket->setParent(this);
        if (!m_reading) {
            // Qt fills a socket's buffer even when nobody reads from it. The limit of one byte
            // stops that, so the data backs up to the client.
            socket->setReadBufferSize(1);
            continue;
        }
        m_connections.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Deletion is deferred because the socket is still emitting this signal. Once it is gone,
        // the guarded pointers in m_held and in delayed answers become null.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

// One call may bring part of a request or several at once, so the bytes are collected first and
// the loop takes out each complete request.
void ScriptedHttpServer::onReadyRead(QTcpSocket *socket)
{
    m_connections[socket].buffer.append(socket->readAll());
    // Looked up anew each round: answering may close the connection and forget it.
    while (m_connections.contains(socket)) {
        QByteArray &buffer = m_connections[socket].buffer;
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Splitting at the line feed leaves a carriage return on the lines, which the trimming
        // below removes.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() < 2) {
            socket->abort();
            return;
        }
        RecordedRequest request;
        request.method = requestLine.at(0);
        const QUrl target(QString::fromLatin1(requestLine.at(1)));
        request.path = target.path();
        request.rawPath = target.path(QUrl::FullyEncoded);
        request.query = QUrlQuery(target);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        const qsizetype bodyLength = request.headers.value("content-length", "0").toLongLong();
        // With headerEnd at 20 and a body of 5 bytes, 29 bytes are needed. With fewer, nothing is
        // consumed and the headers are parsed again when more arrive.
        if (buffer.size() < headerEnd + 4 + bodyLength)
            return;
        request.body = buffer.mid(headerEnd + 4, bodyLength);
        // Must precede dispatch(), which can close the connection and remove the entry that buffer
        // refers to. What remains is the start of the next request.
        buffer.remove(0, headerEnd + 4 + bodyLength);
        dispatch(socket, std::move(request));
    }
}

void ScriptedHttpServer::dispatch(QTcpSocket *socket, RecordedRequest request)
{
    // Has to run before request is moved into the record below.
    const ScriptedReply reply = nextReply(request.method, request.path);
    m_requests.append(std::move(request));
    switch (reply.action) {
    case ScriptedReply::Action::Answer:
        if (reply.delayMs > 0) {
            // The client may disconnect during the delay, and the socket is then deleted.
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(reply.delayMs, this, [this, guarded, reply] {
                if (guarded)
                    answer(guarded, reply);
            });
        } else {
            answer(socket, reply);
        }
        break;
    case ScriptedReply::Action::Hold:
        m_held.append({socket, reply, {}, false});
        break;
    case ScriptedReply::Action::Hang:
        break;
    case ScriptedReply::Action::Close:
        // Emits disconnected at once, which removes the connection and ends the loop in
        // onReadyRead().
        socket->abort();
        break;
    }
    // Comes last, so a slot already finds the request recorded and a held reply counted.
    Q_EMIT requestReceived();
}

// Ignores the reply's action and delay, which dispatch() has dealt with; this lets releaseHeld()
// pass a held reply without it being held again.
void ScriptedHttpServer::answer(QTcpSocket *socket, const ScriptedReply &reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (reply.sendsLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    else
        head += "Connection: close\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    const bool closeAfter = !reply.sendsLength;
    // The length above is that of the full body. For "abcdef" stalled after 2, the client is
    // promised 6 bytes and gets "ab", while "cdef" waits in m_held with no reply set, which marks
    // it as a rest.
    if (reply.stallAfter) {
        socket->write(head + reply.body.left(*reply.stallAfter));
        m_held.append({socket, std::nullopt, reply.body.mid(*reply.stallAfter), closeAfter});
        return;
    }
    send(socket, head + reply.body, closeAfter);
}

void ScriptedHttpServer::send(QTcpSocket *socket, const QByteArray &bytes, bool closeAfter)
{
    socket->write(bytes);
    // Disconnecting waits until the written bytes have gone out, so the body is not cut short.
    if (closeAfter)
        socket->disconnectFromHost();
}

ScriptedReply ScriptedHttpServer::nextReply(const QByteArray &method, const QString &path)
{
    auto script = m_routes.find(routeKey(method, path));
    if (script == m_routes.end())
        return ScriptedReply::json(404, QJsonObject{{QStringLiteral("message"), QStringLiteral("Not found")}});
    // Replies are used up until one is left: A, B, C gives A, B, C, C and so on.
    if (script->size() > 1)
        return script->takeFirst();
    return script->first();
}
