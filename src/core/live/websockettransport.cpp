/*
 * Puts a QWebSocket behind the SocketTransport interface. Received text passes straight on, while
 * a disconnect and an error both lead to lose. The flag m_done, set by lose and close, keeps
 * closed() from being emitted twice or after a close.
 */
#include "core/live/websockettransport.h"

WebSocketTransport::WebSocketTransport(QObject *parent)
    : SocketTransport(parent)
{
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, this, &SocketTransport::textReceived);
    QObject::connect(&m_socket, &QWebSocket::disconnected, this, &WebSocketTransport::lose);
    // Some failures (refused, TLS) report an error without a disconnect.
    QObject::connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     &WebSocketTransport::lose);
}

void WebSocketTransport::open(const QUrl &url)
{
    m_socket.open(url);
}

void WebSocketTransport::sendText(const QString &text)
{
    m_socket.sendTextMessage(text);
}

void WebSocketTransport::close()
{
    // Set before the socket closes, or the disconnect that follows would be reported as a loss.
    m_done = true;
    m_socket.close();
}

void WebSocketTransport::lose()
{
    if (m_done)
        return;
    m_done = true;
    Q_EMIT closed();
}

SocketTransportFactory webSocketTransportFactory()
{
    return [] { return std::make_unique<WebSocketTransport>(); };
}
