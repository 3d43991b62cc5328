#pragma once

#include "core/live/sockettransport.h"
#include "platform/timerservice.h"

#include <QJsonArray>
#include <QJsonObject>

// One Socket.IO connection to the default namespace over one transport: the Engine.IO
// handshake, answering the server's pings, the CONNECT with its auth payload and the
// events that follow. It does not reconnect: once it has failed or closed it is spent.
class SocketIoClient final : public QObject
{
    Q_OBJECT
public:
    // The time the server has to accept the CONNECT after the transport is asked to open.
    static constexpr std::chrono::milliseconds connectTimeout{20000};

    SocketIoClient(std::unique_ptr<SocketTransport> transport, TimerService &timers, QObject *parent = nullptr);
    ~SocketIoClient() override;

    // Opens the transport at the origin's Socket.IO endpoint; auth becomes the CONNECT
    // payload and is forgotten once sent.
    void open(const QUrl &origin, QJsonObject auth);
    // Leaves quietly: no signal follows.
    void close();
    bool isConnected() const { return m_state == State::Connected; }

Q_SIGNALS:
    void connected();
    // The connection was lost after connected().
    void disconnected();
    // The connection failed before connected(); reason is for the debug output.
    void connectError(const QString &reason);
    void eventReceived(const QString &name, const QJsonArray &arguments);

private:
    enum class State { Idle, Opening, Joining, Connected, Closed };

    void handleFrame(const QString &frame);
    void handleHandshake(const QString &data);
    void handleMessage(const QString &data);
    void armHeartbeat();
    void fail(const QString &reason);
    void shutDown();

    std::unique_ptr<SocketTransport> m_transport;
    Timer m_heartbeat;
    Timer m_connectDeadline;
    State m_state = State::Idle;
    QJsonObject m_auth;
    std::chrono::milliseconds m_heartbeatWindow{0};
};
