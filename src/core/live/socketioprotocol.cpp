/*
 * Translates between frame text and packet structs, with a parser and an encoder for each of the
 * two layers. A received frame goes through parseEnginePacket, and the data of a message goes on
 * to parseSocketPacket; encodeSocketPacket covers both layers in one call by ending in
 * encodeEnginePacket. A packet type is one leading digit equal to the enum's number, so reordering
 * the enums would change the wire format. The functions keep no state between calls.
 */
#include "core/live/socketioprotocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace socketio {

namespace {

// The value of a single decimal digit in [0, last], else -1.
int digitAt(QStringView text, qsizetype index, int last)
{
    if (index >= text.size())
        return -1;
    // The subtraction is done in int, so a character below '0' comes out negative instead of
    // wrapping and the range check catches it.
    const int digit = text.at(index).unicode() - u'0';
    return digit >= 0 && digit <= last ? digit : -1;
}

// Heartbeat settings above a day are refused so their sum stays well inside a timer's range.
std::optional<std::chrono::milliseconds> positiveMs(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // The range is checked on the double, before a cast that would be undefined for values too
    // large. A fraction is then cut off: 1500.7 gives 1500 ms.
    if (!value.isDouble() || value.toDouble() < 1 || value.toDouble() > 24 * 3600 * 1000.0)
        return std::nullopt;
    return std::chrono::milliseconds(qint64(value.toDouble()));
}

} // namespace

std::optional<EnginePacket> parseEnginePacket(QStringView frame)
{
    // Noop as the upper bound keeps the cast below inside the enum. The frame "42[]" gives Message
    // with the data "2[]".
    const int type = digitAt(frame, 0, int(EngineType::Noop));
    if (type < 0)
        return std::nullopt;
    return EnginePacket{EngineType(type), frame.mid(1).toString()};
}

QString encodeEnginePacket(EngineType type, const QString &data)
{
    return QString::number(int(type)) + data;
}

std::optional<Handshake> parseHandshake(QStringView data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto interval = positiveMs(object, QLatin1StringView("pingInterval"));
    const auto timeout = positiveMs(object, QLatin1StringView("pingTimeout"));
    const QJsonValue sid = object.value(QLatin1StringView("sid"));
    if (!interval || !timeout || !sid.isString())
        return std::nullopt;
    return Handshake{sid.toString(), *interval, *timeout};
}

std::optional<SocketPacket> parseSocketPacket(QStringView data)
{
    const int type = digitAt(data, 0, int(SocketType::BinaryAck));
    if (type < 0)
        return std::nullopt;
    SocketPacket packet{SocketType(type)};
    // A binary packet has its attachment count in front of the namespace, which the steps below
    // would misread as an ack id.
    if (packet.type == SocketType::BinaryEvent || packet.type == SocketType::BinaryAck)
        return packet;

    // For 2/admin,12["x"] the namespace is "/admin", at moves to 8 behind the comma, the ack id is
    // 12 and the JSON starts at index 10.
    qsizetype at = 1;
    if (at < data.size() && data.at(at) == u'/') {
        const qsizetype comma = data.indexOf(u',', at);
        const qsizetype end = comma < 0 ? data.size() : comma;
        packet.nsp = data.sliced(at, end - at).toString();
        at = comma < 0 ? end : end + 1;
    }

    const qsizetype digitsStart = at;
    while (at < data.size() && digitAt(data, at, 9) >= 0)
        ++at;
    if (at > digitsStart) {
        bool ok = false;
        packet.ackId = data.sliced(digitsStart, at - digitsStart).toLongLong(&ok);
        // A run of digits too long for a qint64 refuses the whole packet.
        if (!ok)
            return std::nullopt;
    }

    if (at < data.size()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(data.sliced(at).toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !(document.isArray() || document.isObject()))
            return std::nullopt;
        packet.payload = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    return packet;
}

QString encodeSocketPacket(const SocketPacket &packet)
{
    // The parts go out in the order parseSocketPacket reads them. A Connect to "/" with the
    // payload {"a":1} becomes 40{"a":1}.
    QString text = QString::number(int(packet.type));
    if (packet.nsp != u"/")
        text += packet.nsp + u',';
    if (packet.ackId)
        text += QString::number(*packet.ackId);
    if (packet.payload.isObject())
        text += QString::fromUtf8(QJsonDocument(packet.payload.toObject()).toJson(QJsonDocument::Compact));
    else if (packet.payload.isArray())
        text += QString::fromUtf8(QJsonDocument(packet.payload.toArray()).toJson(QJsonDocument::Compact));
    return encodeEnginePacket(EngineType::Message, text);
}

QUrl endpointUrl(const QUrl &origin)
{
    QUrl url;
    if (origin.scheme() == u"https")
        url.setScheme(QStringLiteral("wss"));
    else if (origin.scheme() == u"http")
        url.setScheme(QStringLiteral("ws"));
    else
        return {};
    // Only host and port are taken over, so a path or query of the origin is dropped. An origin
    // without a port gives -1, which leaves the port unset here too.
    url.setHost(origin.host());
    url.setPort(origin.port());
    url.setPath(QStringLiteral("/socket.io/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("transport"), QStringLiteral("websocket"));
    url.setQuery(query);
    return url;
}

} // namespace socketio
