/*
 * Checks the functions that turn frames into packets and back, without a client, a transport or
 * state kept between cases. Text passes through two layers: the engine parser takes off the first
 * digit, and the socket parser reads the data that is left. Most cases are tables, where a slot
 * ending in _data fills the rows for the slot of the same name without that ending. The parsers
 * return an optional, and a row marked invalid stops after the has_value() check, so its remaining
 * columns are mere fillers.
 */
#include "core/live/socketioprotocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

using namespace socketio;

// Lets addColumn() and QFETCH carry this type through the test tables. The macro has to stand at
// global scope, ahead of the first use.
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestSocketIoProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enginePackets_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");

        QTest::newRow("open") << "0{\"sid\":\"a\"}" << true << int(EngineType::Open) << "{\"sid\":\"a\"}";
        QTest::newRow("close") << "1" << true << int(EngineType::Close) << "";
        QTest::newRow("ping") << "2" << true << int(EngineType::Ping) << "";
        // Everything after the type digit is data and is kept as it came, even for a packet type
        // that usually has none.
        QTest::newRow("ping with probe") << "2probe" << true << int(EngineType::Ping) << "probe";
        QTest::newRow("message") << "42[\"x\"]" << true << int(EngineType::Message) << "2[\"x\"]";
        QTest::newRow("noop") << "6" << true << int(EngineType::Noop) << "";
        QTest::newRow("empty") << "" << false << 0 << "";
        // The first digit past Noop (6), so it checks the upper bound of the type range.
        QTest::newRow("type out of range") << "7" << false << 0 << "";
        QTest::newRow("not a digit") << "x2" << false << 0 << "";
        // The slash is the character just before '0', so subtracting '0' gives -1. A check of the
        // upper bound alone would let it through.
        QTest::newRow("below the digits") << "/2" << false << 0 << "";
        // A single character outside Latin-1, which must be rejected and not narrowed into
        // something that resembles a digit.
        QTest::newRow("non-latin") << QString::fromUtf8("\xe2\x82\xb9") << false << 0 << "";
    }
    void enginePackets()
    {
        QFETCH(QString, frame);
        QFETCH(bool, valid);

        const std::optional<EnginePacket> packet = parseEnginePacket(frame);
        QCOMPARE(packet.has_value(), valid);
        if (!valid)
            return;
        QFETCH(int, type);
        QFETCH(QString, data);
        QCOMPARE(int(packet->type), type);
        QCOMPARE(packet->data, data);
        // Encoding the parsed packet must give back the exact input, which ties the encoder to the
        // parser for each valid row.
        QCOMPARE(encodeEnginePacket(packet->type, packet->data), frame);
    }

    void handshake_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<qint64>("timeout");

        // Carries keys the heartbeat does not need. The next row leaves them out and is valid as
        // well, so the parser may neither reject nor require them.
        QTest::newRow("server default")
            << R"({"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":20000,)"
               R"("maxPayload":1000000})"
            << true << qint64(25000) << qint64(20000);
        QTest::newRow("short heartbeat") << R"({"sid":"s","pingInterval":300,"pingTimeout":200})" << true << qint64(300)
                                         << qint64(200);
        // A missing sid invalidates the handshake even though both heartbeat values are good.
        QTest::newRow("no sid") << R"({"pingInterval":300,"pingTimeout":200})" << false << qint64(0) << qint64(0);
        // Numbers given as text are refused, not converted.
        QTest::newRow("interval as text") << R"({"sid":"s","pingInterval":"300","pingTimeout":200})" << false
                                          << qint64(0) << qint64(0);
        // Zero and negative times are refused, since a heartbeat window built from them would
        // expire at once or lie in the past.
        QTest::newRow("zero timeout") << R"({"sid":"s","pingInterval":300,"pingTimeout":0})" << false << qint64(0)
                                      << qint64(0);
        QTest::newRow("negative interval") << R"({"sid":"s","pingInterval":-5,"pingTimeout":200})" << false
                                           << qint64(0) << qint64(0);
        // This is a proper JSON number but far beyond a 64-bit integer. It needs a range check
        // before the conversion, because converting an out-of-range double to an integer is
        // undefined in C++.
        QTest::newRow("absurd interval") << R"({"sid":"s","pingInterval":1e300,"pingTimeout":200})" << false
                                         << qint64(0) << qint64(0);
        QTest::newRow("array") << "[1,2]" << false << qint64(0) << qint64(0);
        QTest::newRow("truncated") << R"({"sid":"s","pingInterval":3)" << false << qint64(0) << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0) << qint64(0);
    }
    void handshake()
    {
        QFETCH(QString, data);
        QFETCH(bool, valid);

        const std::optional<Handshake> parsed = parseHandshake(data);
        QCOMPARE(parsed.has_value(), valid);
        if (!valid)
            return;
        QFETCH(qint64, interval);
        QFETCH(qint64, timeout);
        QCOMPARE(parsed->pingInterval.count(), interval);
        QCOMPARE(parsed->pingTimeout.count(), timeout);
    }

    // The data is read from left to right: a type digit, an optional namespace that starts with a
    // slash and ends at a comma, an optional ack id in digits, then optional JSON. For example
    // 2/admin,7["x"] gives an event in /admin with ack id 7 and the payload ["x"]. Without a
    // namespace the packet belongs to "/".
    void socketPackets_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("nsp");
        QTest::addColumn<std::optional<qint64>>("ackId");
        QTest::addColumn<QByteArray>("payload");

        const std::optional<qint64> none;
        QTest::newRow("connect accepted") << R"(0{"sid":"abc"})" << true << int(SocketType::Connect) << "/" << none
                                          << QByteArray(R"({"sid":"abc"})");
        QTest::newRow("connect error")
            << R"(4{"message":"unauthorized"})" << true << int(SocketType::ConnectError) << "/" << none
            << QByteArray(R"({"message":"unauthorized"})");
        QTest::newRow("disconnect") << "1" << true << int(SocketType::Disconnect) << "/" << none << QByteArray();
        QTest::newRow("event") << R"(2["orders:changed",{"id":7}])" << true << int(SocketType::Event) << "/" << none
                               << QByteArray(R"(["orders:changed",{"id":7}])");
        // The type is a single digit, so 212 means type 2 with ack id 12, not type 21 or 212.
        QTest::newRow("event with ack id")
            << R"(212["service-requests:changed"])" << true << int(SocketType::Event) << "/"
            << std::optional<qint64>(12) << QByteArray(R"(["service-requests:changed"])");
        QTest::newRow("other namespace") << R"(2/admin,["x"])" << true << int(SocketType::Event) << "/admin"
                                         << none << QByteArray(R"(["x"])");
        QTest::newRow("namespace and ack id")
            << R"(2/admin,7["x"])" << true << int(SocketType::Event) << "/admin" << std::optional<qint64>(7)
            << QByteArray(R"(["x"])");
        // With no comma the namespace runs to the end of the data, which leaves no payload.
        QTest::newRow("namespace alone") << "0/admin" << true << int(SocketType::Connect) << "/admin" << none
                                         << QByteArray();
        // A binary event is recognised by its type, but its payload stays undefined although JSON
        // follows. The 1 before the dash must not be taken for an ack id.
        QTest::newRow("binary event") << R"(51-["upload",{"_placeholder":true,"num":0}])" << true
                                      << int(SocketType::BinaryEvent) << "/" << none << QByteArray();
        QTest::newRow("empty") << "" << false << 0 << "/" << none << QByteArray();
        QTest::newRow("type out of range") << "9" << false << 0 << "/" << none << QByteArray();
        QTest::newRow("broken json") << R"(2["orders:changed")" << false << 0 << "/" << none << QByteArray();
        // The JSON must use up the rest of the data. A valid array followed by extra brackets is
        // an error, not an array with a tail to ignore.
        QTest::newRow("trailing garbage") << R"(2["x"]]])" << false << 0 << "/" << none << QByteArray();
        // A payload has to be an array or an object, so a bare string is refused even though it is
        // valid JSON on its own.
        QTest::newRow("scalar payload") << R"(4"unauthorized")" << false << 0 << "/" << none << QByteArray();
        // An id that overflows 64 bits invalidates the whole packet, instead of yielding a packet
        // without an id.
        QTest::newRow("ack id too long") << R"(299999999999999999999999["x"])" << false << 0 << "/" << none
                                         << QByteArray();
    }
    void socketPackets()
    {
        QFETCH(QString, data);
        QFETCH(bool, valid);

        const std::optional<SocketPacket> packet = parseSocketPacket(data);
        QCOMPARE(packet.has_value(), valid);
        if (!valid)
            return;
        QFETCH(int, type);
        QFETCH(QString, nsp);
        QFETCH(std::optional<qint64>, ackId);
        QFETCH(QByteArray, payload);
        QCOMPARE(int(packet->type), type);
        QCOMPARE(packet->nsp, nsp);
        QCOMPARE(packet->ackId, ackId);
        // An empty payload column means that no JSON was present. The parser must report that as
        // undefined, which QJsonValue keeps distinct from null.
        if (payload.isEmpty()) {
            QVERIFY(packet->payload.isUndefined());
        } else {
            // The comparison is made on parsed values, so key order and spacing cannot affect the
            // result.
            const QJsonDocument expected = QJsonDocument::fromJson(payload);
            const QJsonValue value = expected.isArray() ? QJsonValue(expected.array()) : QJsonValue(expected.object());
            QCOMPARE(packet->payload, value);
        }
    }

    // The quote inside the token checks that the text is escaped as JSON and not pasted into the
    // frame. Reading the frame back through both parsers must restore the original token.
    void encodesConnectWithAuth()
    {
        const QString frame = encodeSocketPacket(
            {SocketType::Connect, QStringLiteral("/"), std::nullopt, QJsonObject{{"token", "t\"ok"}}});
        QCOMPARE(frame, "40{\"token\":\"t\\\"ok\"}");
        const auto packet = parseSocketPacket(parseEnginePacket(frame)->data);
        QVERIFY(packet);
        QCOMPARE(packet->payload.toObject().value("token").toString(), "t\"ok");
    }

    // The default namespace is left out of the frame, so a disconnect from "/" is just 41. Another
    // namespace is written with its comma, followed by the ack id, as in 43/admin,3.
    void encodesTheRest_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("nsp");
        QTest::addColumn<std::optional<qint64>>("ackId");
        QTest::addColumn<QString>("frame");

        QTest::newRow("disconnect") << int(SocketType::Disconnect) << "/" << std::optional<qint64>() << "41";
        QTest::newRow("namespace and ack id")
            << int(SocketType::Ack) << "/admin" << std::optional<qint64>(3) << "43/admin,3";
    }
    void encodesTheRest()
    {
        QFETCH(int, type);
        QFETCH(QString, nsp);
        QFETCH(std::optional<qint64>, ackId);
        QFETCH(QString, frame);
        // No payload is given, so the frame must end after the namespace and ack id, with no JSON
        // text such as null behind it.
        QCOMPARE(encodeSocketPacket({SocketType(type), nsp, ackId}), frame);
    }

    // The scheme is mapped from https to wss and from http to ws, and host and port are kept. The
    // path is replaced, so /api does not end up in front of /socket.io/.
    void endpoint_data()
    {
        QTest::addColumn<QUrl>("origin");
        QTest::addColumn<QString>("expected");

        QTest::newRow("https origin uses TLS")
            << QUrl("https://api.example.com") << "wss://api.example.com/socket.io/?EIO=4&transport=websocket";
        QTest::newRow("loopback with port")
            << QUrl("http://127.0.0.1:8787") << "ws://127.0.0.1:8787/socket.io/?EIO=4&transport=websocket";
        QTest::newRow("path of the origin is not kept")
            << QUrl("https://api.example.com:8443/api")
            << "wss://api.example.com:8443/socket.io/?EIO=4&transport=websocket";
        // A scheme with no WebSocket counterpart gives an empty URL, which toString() turns into
        // the empty string expected here.
        QTest::newRow("other scheme") << QUrl("ftp://example.com") << "";
    }
    void endpoint()
    {
        QFETCH(QUrl, origin);
        QFETCH(QString, expected);
        QCOMPARE(endpointUrl(origin).toString(), expected);
    }
};

QTEST_GUILESS_MAIN(TestSocketIoProtocol)
#include "tst_socketioprotocol.moc"
