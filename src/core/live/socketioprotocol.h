#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

// The text framing of Engine.IO 4 and Socket.IO 5 over a WebSocket. Every frame is one
// Engine.IO packet; a Socket.IO packet rides inside an Engine.IO "message". Parsing never
// throws: anything malformed gives none.
namespace socketio {

enum class EngineType { Open = 0, Close, Ping, Pong, Message, Upgrade, Noop };

struct EnginePacket
{
    EngineType type;
    QString data;
};

std::optional<EnginePacket> parseEnginePacket(QStringView frame);
QString encodeEnginePacket(EngineType type, const QString &data = {});

// The server's answer to a new transport: its heartbeat settings.
struct Handshake
{
    QString sid;
    std::chrono::milliseconds pingInterval;
    std::chrono::milliseconds pingTimeout;
};

std::optional<Handshake> parseHandshake(QStringView data);

enum class SocketType { Connect = 0, Disconnect, Event, Ack, ConnectError, BinaryEvent, BinaryAck };

struct SocketPacket
{
    SocketType type;
    QString nsp = QStringLiteral("/");
    std::optional<qint64> ackId = std::nullopt;
    // An object or an array; undefined when the packet carries none.
    QJsonValue payload = QJsonValue::Undefined;
};

// Binary packets are recognised by type only: their attachments are not read.
std::optional<SocketPacket> parseSocketPacket(QStringView data);
// The Engine.IO frame that carries the packet.
QString encodeSocketPacket(const SocketPacket &packet);

// wss:// for an https origin and ws:// for an http one, at "/socket.io/" of the origin with
// the WebSocket transport; an empty address for any other scheme.
QUrl endpointUrl(const QUrl &origin);

} // namespace socketio
