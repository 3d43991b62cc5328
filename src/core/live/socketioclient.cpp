/*
 * Drives one connection through Idle, Opening, Joining, Connected and Closed. Text from the
 * transport enters handleFrame, which takes off the Engine.IO layer and hands an open packet to
 * handleHandshake and a message to handleMessage. Both check m_state before acting, so a packet
 * that comes in the wrong phase is dropped. Timeouts, a lost transport and a refusal by the server
 * meet in fail, which shares shutDown with close, and no path leads out of Closed.
 */
#include "core/live/socketioclient.h"

#include "core/live/socketioprotocol.h"

#include <QJsonArray>

using namespace socketio;

SocketIoClient::SocketIoClient(std::unique_ptr<SocketTransport> transport, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_transport(std::move(transport))
    , m_heartbeat(timers)
    , m_connectDeadline(timers)
{
    // Both connections name this as the receiver, which is what lets shutDown cut them with a
    // single disconnect call.
    connect(m_transport.get(), &SocketTransport::textReceived, this, &SocketIoClient::handleFrame);
    connect(m_transport.get(), &SocketTransport::closed, this, [this] { fail(QStringLiteral("transport closed")); });
}

SocketIoClient::~SocketIoClient()
{
    close();
}

void SocketIoClient::open(const QUrl &origin, QJsonObject auth)
{
    if (m_state != State::Idle)
        return;
    // State and deadline are set before the transport is opened: a closed() emitted from within
    // open() would be ignored by fail while the state is still Idle.
    m_state = State::Opening;
    m_auth = std::move(auth);
    m_connectDeadline.start(connectTimeout, [this] { fail(QStringLiteral("connection timed out")); });
    m_transport->open(endpointUrl(origin));
}

void SocketIoClient::close()
{
    if (m_state == State::Closed)
        return;
    // This goes out as "41": 4 for an Engine.IO message, 1 for a Socket.IO disconnect.
    if (m_state == State::Connected)
        m_transport->sendText(encodeSocketPacket({SocketType::Disconnect}));
    shutDown();
}

void SocketIoClient::handleFrame(const QString &frame)
{
    const std::optional<EnginePacket> packet = parseEnginePacket(frame);
    if (!packet)
        return;
    switch (packet->type) {
    case EngineType::Open:
        handleHandshake(packet->data);
        break;
    case EngineType::Ping:
        // Before the handshake m_heartbeatWindow is still zero, so an early ping must not arm the
        // timer with it.
        if (m_state == State::Joining || m_state == State::Connected) {
            m_transport->sendText(encodeEnginePacket(EngineType::Pong));
            armHeartbeat();
        }
        break;
    case EngineType::Message:
        handleMessage(packet->data);
        break;
    case EngineType::Close:
        fail(QStringLiteral("server closed the transport"));
        break;
    case EngineType::Pong:
    case EngineType::Upgrade:
    case EngineType::Noop:
        break;
    }
}

void SocketIoClient::handleHandshake(const QString &data)
{
    if (m_state != State::Opening)
        return;
    const std::optional<Handshake> handshake = parseHandshake(data);
    if (!handshake) {
        fail(QStringLiteral("malformed handshake"));
        return;
    }
    // An interval of 25000 ms and a timeout of 20000 ms allow 45000 ms of silence.
    m_heartbeatWindow = handshake->pingInterval + handshake->pingTimeout;
    armHeartbeat();
    m_state = State::Joining;
    const SocketPacket connect{SocketType::Connect, QStringLiteral("/"), std::nullopt, std::exchange(m_auth, {})};
    m_transport->sendText(encodeSocketPacket(connect));
}

void SocketIoClient::handleMessage(const QString &data)
{
    const std::optional<SocketPacket> packet = parseSocketPacket(data);
    if (!packet || packet->nsp != u"/")
        return;
    switch (packet->type) {
    case SocketType::Connect:
        if (m_state == State::Joining) {
            m_state = State::Connected;
            // The deadline is stopped and the state changed before the signal, since a receiver
            // may close or delete this client; no member is touched after it.
            m_connectDeadline.stop();
            Q_EMIT connected();
        }
        break;
    case SocketType::ConnectError:
        if (m_state == State::Joining)
            fail(packet->payload.toObject().value(QLatin1StringView("message")).toString());
        break;
    case SocketType::Disconnect:
        if (m_state == State::Joining || m_state == State::Connected)
            fail(QStringLiteral("server disconnect"));
        break;
    case SocketType::Event: {
        // The payload ["moved",1,2] becomes the name "moved" and the arguments [1,2]. An object
        // payload reads as an empty array and is dropped.
        QJsonArray arguments = packet->payload.toArray();
        if (m_state == State::Connected && !arguments.isEmpty() && arguments.first().isString()) {
            const QString name = arguments.takeAt(0).toString();
            Q_EMIT eventReceived(name, arguments);
        }
        break;
    }
    case SocketType::Ack:
    case SocketType::BinaryEvent:
    case SocketType::BinaryAck:
        break;
    }
}

// The server pings every pingInterval; when no ping comes within pingInterval +
// pingTimeout of the last one the connection is taken for dead.
void SocketIoClient::armHeartbeat()
{
    m_heartbeat.start(m_heartbeatWindow, [this] { fail(QStringLiteral("ping timeout")); });
}

// Emitting is the last thing done: a receiver may drop this client.
void SocketIoClient::fail(const QString &reason)
{
    if (m_state == State::Closed || m_state == State::Idle)
        return;
    // shutDown overwrites m_state, so the phase that picks the signal has to be read first.
    const bool wasConnected = m_state == State::Connected;
    shutDown();
    if (wasConnected)
        Q_EMIT disconnected();
    else
        Q_EMIT connectError(reason);
}

void SocketIoClient::shutDown()
{
    // Closed comes first and the disconnect precedes the close, so whatever the transport reports
    // while closing can no longer reach fail or start it again.
    m_state = State::Closed;
    m_auth = {};
    m_heartbeat.stop();
    m_connectDeadline.stop();
    m_transport->disconnect(this);
    m_transport->close();
}
