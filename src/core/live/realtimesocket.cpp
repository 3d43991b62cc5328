/*
 * Keeps one Socket.IO connection alive while enabled and translates its signals into RealtimeEvent
 * values. An attempt drops the old connection, awaits a token, then opens a new client whose
 * signals are wired by watch. A lost or refused connection, or a missing token, leads to
 * scheduleReconnect, whose timer starts the next attempt. The enabled flag and the generation
 * counter decide whether an attempt resumed after its wait may still go on.
 */
#include "core/live/realtimesocket.h"

#include "core/attach.h"
#include "core/live/socketioclient.h"
#include "core/logcategories.h"

#include <QPointer>

std::chrono::milliseconds reconnectDelay(int attempts, Random &random)
{
    // The clamp bounds the shift: attempts 2 gives 4000 ms, attempts 5 gives 32000, cut to 30000.
    // The waits are then 2000 to 4000 ms and 15000 to 30000 ms.
    const int base = std::min(1000 << std::clamp(attempts, 0, 5), 30000);
    const int half = base / 2;
    return std::chrono::milliseconds(half + random.nextInt(half + 1));
}

RealtimeSocket::RealtimeSocket(QUrl origin, SocketTokenGetter tokenGetter, TimerService &timers, Random &random,
                               SocketTransportFactory transports, QObject *parent)
    : QObject(parent)
    , m_origin(std::move(origin))
    , m_tokenGetter(std::move(tokenGetter))
    , m_timers(timers)
    , m_random(random)
    , m_transports(std::move(transports))
    , m_reconnectTimer(timers)
{
}

RealtimeSocket::~RealtimeSocket()
{
    if (m_connection) {
        // Disconnected before closing, so that close cannot signal into an object being destroyed.
        m_connection->disconnect(this);
        m_connection->close();
    }
}

void RealtimeSocket::enable()
{
    m_enabled = true;
    connectInBackground();
}

QCoro::Task<void> RealtimeSocket::connect()
{
    if (!m_enabled)
        co_return;
    dropConnection();
    const quint64 generation = ++m_generation;
    QPointer<RealtimeSocket> self(this);
    // A copy, so the getter outlives this socket while its task runs.
    const SocketTokenGetter tokenGetter = m_tokenGetter;
    auto gotToken = tokenGetter();
    const std::optional<QString> token = co_await gotToken;
    // The socket may have been destroyed, stopped or overtaken by a newer attempt during the wait;
    // self must be tested first, before any member is read.
    if (!self || !m_enabled || generation != m_generation)
        co_return;
    if (!token || token->isEmpty()) {
        scheduleReconnect();
        co_return;
    }
    auto *connection = new SocketIoClient(m_transports(), m_timers, this);
    // Wired before open, so no signal raised while opening is missed.
    watch(connection);
    m_connection = connection;
    connection->open(m_origin, QJsonObject{{QStringLiteral("token"), *token}});
}

void RealtimeSocket::ensureConnected()
{
    if (!m_enabled || isConnected())
        return;
    // A timer left running would fire later and replace the connection made here.
    m_reconnectTimer.stop();
    m_attempts = 0;
    connectInBackground();
}

void RealtimeSocket::stop()
{
    m_enabled = false;
    ++m_generation;
    m_reconnectTimer.stop();
    m_attempts = 0;
    dropConnection();
}

bool RealtimeSocket::isConnected() const
{
    return m_connection && m_connection->isConnected();
}

// Nobody waits for these attempts: a failure goes to the log of unhandled errors.
void RealtimeSocket::connectInBackground()
{
    attach(this, connect(), [] {});
}

// QObject::connect is spelled out here: connect() is this class's own attempt.
void RealtimeSocket::watch(SocketIoClient *connection)
{
    QObject::connect(connection, &SocketIoClient::connected, this, [this] {
        // The backoff restarts only once a connection is up, so repeated refusals keep lengthening
        // the wait.
        m_attempts = 0;
        m_reconnectTimer.stop();
        Q_EMIT events(RealtimeEvent::connected);
    });
    QObject::connect(connection, &SocketIoClient::eventReceived, this, [this](const QString &name) {
        if (name == u"orders:changed")
            Q_EMIT events(RealtimeEvent::ordersChanged);
        else if (name == u"service-requests:changed")
            Q_EMIT events(RealtimeEvent::requestsChanged);
    });
    QObject::connect(connection, &SocketIoClient::disconnected, this, [this] {
        Q_EMIT events(RealtimeEvent::disconnected);
        scheduleReconnect();
    });
    QObject::connect(connection, &SocketIoClient::connectError, this, [this](const QString &reason) {
        qCDebug(lcLive) << "connection refused or failed:" << reason;
        scheduleReconnect();
    });
}

// A reconnect already pending is never replaced or shortened.
void RealtimeSocket::scheduleReconnect()
{
    if (!m_enabled || m_reconnectTimer.isActive())
        return;
    // The delay uses the count before it is raised, so the first wait is 500 to 1000 ms.
    m_reconnectTimer.start(reconnectDelay(m_attempts, m_random), [this] { connectInBackground(); });
    ++m_attempts;
}

// Our own close raises no reconnect; a connection that was up still reports its end so
// the owner's view of the link stays true.
void RealtimeSocket::dropConnection()
{
    // Cleared first, so isConnected() is already false for whoever handles the disconnected event
    // below.
    SocketIoClient *connection = std::exchange(m_connection, nullptr);
    if (!connection)
        return;
    const bool wasConnected = connection->isConnected();
    connection->disconnect(this);
    connection->close();
    // Deletion waits for the event loop, since a drop may be reached from a handler of this
    // connection's own signals.
    connection->deleteLater();
    if (wasConnected)
        Q_EMIT events(RealtimeEvent::disconnected);
}
