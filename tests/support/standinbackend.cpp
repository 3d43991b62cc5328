/*
 * Runs the Node server script as a child process and talks to it over HTTP. start() learns the
 * port from the first line the server prints, and the URLs of later requests are built from that
 * port, so it must succeed before other calls. Requests go through call(), which waits in a local
 * event loop, and the test controls reach it through control(). The process is killed when the
 * object is destroyed or when start() gives up on its output.
 */
#include "support/standinbackend.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

#ifndef QUORVANE_SOURCE_DIR
#error "QUORVANE_SOURCE_DIR must name the source tree"
#endif

namespace {

// In milliseconds. A request that hits this limit finishes with an error, which ends the wait in
// call(); an injected delay of 20000 would therefore give status 0.
constexpr int requestTimeoutMs = 15000;

// Some systems install the program as nodejs. The result is empty when neither name is found,
// which start() checks.
QString nodeProgram()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    return node.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("nodejs")) : node;
}

// Bytes that are not a JSON object or array, an empty body included, give a JSON null, which
// Reply::object() turns into an empty object.
QJsonValue decodeBody(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QJsonValue();
}

} // namespace

// start() also hands both passwords to the server through its environment, so tests and server
// share one definition.
QString StandInBackend::ownerEmail() { return QStringLiteral("owner@seaview.example"); }
QString StandInBackend::ownerPassword() { return QStringLiteral("SeaviewOwner2026"); }
QString StandInBackend::staffEmail() { return QStringLiteral("kitchen@seaview.example"); }
QString StandInBackend::staffPassword() { return QStringLiteral("SeaviewKitchen2026"); }

StandInBackend::StandInBackend(QStringList extraArguments)
    : m_extraArguments(std::move(extraArguments))
{
    // Requests to the loopback address must not be sent to a proxy set up for the application or
    // system.
    m_network.setProxy(QNetworkProxy::NoProxy);
}

StandInBackend::~StandInBackend()
{
    // m_output is declared after m_process and so is destroyed before it. Stopping here ends the
    // process and its output handler while both still exist.
    stop();
}

bool StandInBackend::start(std::chrono::milliseconds timeout)
{
    const QString node = nodeProgram();
    if (node.isEmpty()) {
        m_error = QStringLiteral("node is not installed (scripts/install-deps installs it)");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVANE_DEMO_OWNER_PASSWORD"), ownerPassword());
    environment.insert(QStringLiteral("QUORVANE_DEMO_STAFF_PASSWORD"), staffPassword());
    // Values set in the caller's shell would otherwise be inherited by the server and change how
    // it runs.
    environment.remove(QStringLiteral("QUORVANE_ACCESS_TTL"));
    environment.remove(QStringLiteral("QUORVANE_CODE_COOLDOWN"));
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(node);
    // Port 0 leaves the choice of a free port to the system, so the number is known only from the
    // server's output. The extra arguments follow the fixed ones.
    m_process.setArguments(QStringList{QStringLiteral(QUORVANE_SOURCE_DIR "/tests/backend/server.js"),
                                       QStringLiteral("--port"), QStringLiteral("0"),
                                       QStringLiteral("--exit-with-stdin")}
                           + m_extraArguments);
    // Errors of the server show in the test's own log.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs during the waits below and later from the event loop, so output() keeps growing after
    // start() returns. Reads that follow it may find nothing left, which does no harm.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { m_output += m_process.readAllStandardOutput(); });

    // One deadline covers all the waits: if launching takes 3 of 20 seconds, 17 remain for the
    // port line.
    const QDeadlineTimer deadline(timeout);
    m_process.start();
    if (!m_process.waitForStarted(int(deadline.remainingTime()))) {
        m_error = QStringLiteral("could not run %1: %2").arg(node, m_process.errorString());
        return false;
    }
    while (!m_output.contains('\n')) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime()))) {
            // The wait also fails when the process ends, and its last output may still be unread.
            // A complete line found here is handled like any other.
            m_output += m_process.readAllStandardOutput();
            if (m_output.contains('\n'))
                break;
            // The state and exit code are read before stop(), which would kill a server that is
            // merely slow and make the two cases look alike.
            m_error = m_process.state() == QProcess::Running
                          ? QStringLiteral("the stand-in backend did not report its port in time")
                          : QStringLiteral("the stand-in backend exited (code %1); is tests/backend/node_modules "
                                           "installed? Run scripts/install-deps")
                                .arg(m_process.exitCode());
            stop();
            return false;
        }
        m_output += m_process.readAllStandardOutput();
    }
    // More lines may have arrived already; only the first one carries the port.
    const QByteArray firstLine = m_output.left(m_output.indexOf('\n')).trimmed();
    const QByteArray prefix = "listening on ";
    bool isNumber = false;
    // For "listening on 40123" the 13 characters of the prefix are skipped and 40123 is parsed.
    // With another prefix, or a number above 65535, isNumber stays or becomes false.
    m_port = firstLine.startsWith(prefix) ? firstLine.mid(prefix.size()).toUShort(&isNumber) : 0;
    if (!isNumber || m_port == 0) {
        m_error = QStringLiteral("unexpected first line from the stand-in backend: ") + QString::fromUtf8(firstLine);
        stop();
        return false;
    }
    return true;
}

// Does nothing to a process that is not running, so the destructor may call it again after a
// failed start().
void StandInBackend::stop()
{
    // Comes first so that output arriving while the process is being killed no longer reaches the
    // handler.
    QObject::disconnect(&m_process, nullptr, nullptr, nullptr);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// The port in it is 0 until start() has read one.
QUrl StandInBackend::origin() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl StandInBackend::url(const QString &path) const
{
    // The path is parsed as a relative URL, so a "?" in it begins a query; lastEmailCode() relies
    // on this.
    return origin().resolved(QUrl(path));
}

// Other events are handled during the wait, so a test's own timers and slots can run before this
// returns.
StandInBackend::Reply StandInBackend::call(const QByteArray &method, const QString &path,
                                           const QJsonObject &body, const QString &bearer)
{
    QNetworkRequest request(url(path));
    request.setTransferTimeout(requestTimeoutMs);
    request.setRawHeader("Accept", "application/json");
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    QByteArray payload;
    // An empty object means no body at all: neither a content type nor "{}" is sent.
    if (!body.isEmpty()) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    }
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, payload);
    // A reply that has already finished will not emit the signal again, and the loop would never
    // end.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    Reply result;
    // Without an answer the attribute is unset and converts to 0, for which ok() is false.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = decodeBody(reply->readAll());
    result.retryAfter = reply->rawHeader("Retry-After");
    // The network manager leaves finished replies to the caller, so each call has to delete its
    // own.
    delete reply;
    return result;
}

// The tokens are not kept here; a test takes them from the reply and passes the access token to
// call() as bearer.
StandInBackend::Reply StandInBackend::signIn(const QString &email, const QString &password)
{
    return call("POST", QStringLiteral("/api/auth/login"),
                QJsonObject{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
}

// Puts the prefix of the test controls before path and sends no bearer token.
StandInBackend::Reply StandInBackend::control(const QByteArray &method, const QString &path, const QJsonObject &body)
{
    return call(method, QStringLiteral("/__test") + path, body);
}

bool StandInBackend::reset()
{
    return control("POST", QStringLiteral("/reset")).ok();
}

bool StandInBackend::injectFault(const Fault &fault)
{
    // Path and count are sent in every case, other fields only when they differ from their
    // defaults. A fault on /api/orders with status 503 becomes path, count 1 and status 503.
    QJsonObject shape{{QStringLiteral("path"), fault.path}, {QStringLiteral("count"), fault.count}};
    if (!fault.method.isEmpty())
        shape.insert(QStringLiteral("method"), fault.method);
    if (fault.status != 0)
        shape.insert(QStringLiteral("status"), fault.status);
    if (fault.delayMs != 0)
        shape.insert(QStringLiteral("delayMs"), fault.delayMs);
    if (fault.drop)
        shape.insert(QStringLiteral("drop"), true);
    if (!fault.retryAfter.isEmpty())
        shape.insert(QStringLiteral("retryAfter"), fault.retryAfter);
    // Tests whether a body was given, not what it holds, so an explicit JSON null is sent as well.
    if (fault.body)
        shape.insert(QStringLiteral("body"), *fault.body);
    return control("POST", QStringLiteral("/faults"), shape).ok();
}

bool StandInBackend::clearFaults()
{
    return control("DELETE", QStringLiteral("/faults")).ok();
}

// Gives an empty object when no answer came or the answer holds no JSON object.
QJsonObject StandInBackend::createOrder(const QJsonObject &fields)
{
    return control("POST", QStringLiteral("/orders"), fields).object();
}

QJsonObject StandInBackend::createServiceRequest(const QJsonObject &fields)
{
    return control("POST", QStringLiteral("/service-requests"), fields).object();
}

// The payload is nested in an object, so it can be a plain string or number too.
bool StandInBackend::emitEvent(const QString &event, const QJsonValue &payload)
{
    return control("POST", QStringLiteral("/emit"),
                   QJsonObject{{QStringLiteral("event"), event}, {QStringLiteral("payload"), payload}})
        .ok();
}

int StandInBackend::dropSockets()
{
    const Reply reply = control("POST", QStringLiteral("/sockets/drop"));
    // The -1 keeps a failed call apart from a successful one that found no open sockets.
    return reply.ok() ? reply.object().value(QStringLiteral("dropped")).toInt() : -1;
}

bool StandInBackend::refuseSockets(std::chrono::milliseconds duration)
{
    // The control takes seconds. Converting to double before dividing keeps fractions: 1500 ms is
    // sent as 1.5.
    return control("POST", QStringLiteral("/sockets/refuse"),
                   QJsonObject{{QStringLiteral("seconds"), double(duration.count()) / 1000.0}})
        .ok();
}

bool StandInBackend::revokeRefreshTokens(const QString &email)
{
    // Stays empty without an address, and call() then sends no body.
    QJsonObject body;
    if (!email.isEmpty())
        body.insert(QStringLiteral("email"), email);
    return control("POST", QStringLiteral("/refresh-tokens/revoke"), body).ok();
}

bool StandInBackend::setNextEmailCode(const QString &email, const QString &purpose, const QString &code)
{
    return control("POST", QStringLiteral("/codes"),
                   {{QStringLiteral("email"), email}, {QStringLiteral("purpose"), purpose}, {QStringLiteral("code"), code}})
        .ok();
}

QString StandInBackend::lastEmailCode(const QString &email, const QString &purpose)
{
    // Encoding keeps characters such as "&" and "+" inside their value. Both values go into one
    // arg() call because an encoded "+" is "%2B", and a second, chained call would take its "%2"
    // for the placeholder.
    const QString path = QStringLiteral("/codes/last?email=%1&purpose=%2")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(email)),
                                  QString::fromLatin1(QUrl::toPercentEncoding(purpose)));
    // The result is an empty string when the call fails or the answer has no code.
    return control("GET", path).object().value(QStringLiteral("code")).toString();
}
