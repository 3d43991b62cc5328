#pragma once

#include "core/live/realtimeevent.h"
#include "core/live/websockettransport.h"
#include "platform/random.h"
#include "platform/timerservice.h"

#include <QCoroTask>
#include <QUrl>

#include <optional>

class SocketIoClient;

// Gives the access token for the next connection attempt, refreshing it first when it is
// near its end; none when there is no session.
using SocketTokenGetter = std::function<QCoro::Task<std::optional<QString>>()>;

// The wait before reconnect number attempts + 1: half of min(1 s x 2^min(attempts, 5), 30 s)
// plus a random part from 0 to that half, both ends included.
std::chrono::milliseconds reconnectDelay(int attempts, Random &random);

// The one Socket.IO connection through which the backend signals that orders or service
// requests changed. It reconnects by itself with a backoff and asks for a fresh token for
// every attempt; the token travels only in the CONNECT payload.
class RealtimeSocket final : public QObject
{
    Q_OBJECT
public:
    RealtimeSocket(QUrl origin, SocketTokenGetter tokenGetter, TimerService &timers, Random &random,
                   SocketTransportFactory transports = webSocketTransportFactory(), QObject *parent = nullptr);
    ~RealtimeSocket() override;

    // The owner wants a connection: connects at once.
    void enable();
    // Replaces the current connection by a new one with a fresh token. A token getter that
    // throws ends the attempt without scheduling another; the failure reaches the caller.
    QCoro::Task<void> connect();
    // Reconnects at once with the backoff reset, unless connected.
    void ensureConnected();
    // Closes the connection and cancels any pending reconnect; nothing reconnects until enable().
    void stop();

    bool isConnected() const;

Q_SIGNALS:
    void events(RealtimeEvent event);

private:
    void connectInBackground();
    void watch(SocketIoClient *connection);
    void scheduleReconnect();
    void dropConnection();

    QUrl m_origin;
    SocketTokenGetter m_tokenGetter;
    TimerService &m_timers;
    Random &m_random;
    SocketTransportFactory m_transports;
    Timer m_reconnectTimer;
    SocketIoClient *m_connection = nullptr;
    int m_attempts = 0;
    bool m_enabled = false;
    // Bumped by every attempt and by stop(), so an attempt that waited for its token goes
    // on only while it is still the latest.
    quint64 m_generation = 0;
};
