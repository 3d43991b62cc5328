#pragma once

#include "core/live/sockettransport.h"

#include <QWebSocket>

// The real transport. TLS errors are never ignored: a wss connection with an untrusted
// certificate fails like any other.
class WebSocketTransport final : public SocketTransport
{
    Q_OBJECT
public:
    explicit WebSocketTransport(QObject *parent = nullptr);

    void open(const QUrl &url) override;
    void sendText(const QString &text) override;
    void close() override;

private:
    void lose();

    QWebSocket m_socket;
    bool m_done = false;
};

SocketTransportFactory webSocketTransportFactory();
