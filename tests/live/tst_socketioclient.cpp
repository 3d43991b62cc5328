/*
 * Drives the client with scripted frames and a hand-moved clock, so the cases need no network and
 * no real waiting. A case builds a fresh fixture, takes it to one of three stages (opened,
 * handshaken, joined), then feeds text frames, drops the transport or advances the timers. The
 * outcome is read from the signal spies, the list of sent frames and closedByClient(). In the
 * frames the first digit is the engine type, and after a 4 (message) the second digit is the
 * Socket.IO packet type, so 42 is an event and 41 a disconnect. A loss before the join is expected
 * as connectError, a loss after it as disconnected.
 */
#include "core/live/socketioclient.h"
#include "support/fakesockettransport.h"
#include "support/faketime.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// These settings allow 25000 + 20000 = 45000 ms without a ping. That is longer than the 20000 ms
// after which an unanswered connect attempt is expected to fail, so in the connect tests the
// connect deadline is reached first.
const QString handshake = QStringLiteral(
    "0{\"sid\":\"eio1\",\"upgrades\":[],\"pingInterval\":25000,\"pingTimeout\":20000,\"maxPayload\":1000000}");
const QString accepted = QStringLiteral("40{\"sid\":\"sio1\"}");

// One client on a fake transport, with a spy on every signal it has.
struct Fixture
{
    // Member order matters: the client is built from the timers and the transport, so both must be
    // declared above it, and the timers are destroyed after it.
    FakeTimerService timers;
    // The client takes ownership through the unique_ptr on the next line. This raw pointer stays
    // behind to script the transport and must not be deleted here or used once the client is gone.
    FakeSocketTransport *transport = new FakeSocketTransport;
    SocketIoClient client{std::unique_ptr<SocketTransport>(transport), timers};
    // The spies attach while the client is being set up, before open() is called, so a signal
    // emitted during open() is counted too.
    QSignalSpy connected{&client, &SocketIoClient::connected};
    QSignalSpy disconnected{&client, &SocketIoClient::disconnected};
    QSignalSpy connectError{&client, &SocketIoClient::connectError};
    QSignalSpy events{&client, &SocketIoClient::eventReceived};

    void open() { client.open(QUrl("https://api.example.com"), QJsonObject{{"token", "secret-token"}}); }
    void openAndHandshake()
    {
        open();
        transport->receive(handshake);
    }
    void join()
    {
        openAndHandshake();
        transport->receive(accepted);
    }
    // Sums the four spies, so one comparison shows both that the expected signal came and that no
    // other did. A joined client starts at 1, because connected has already fired.
    int signalCount() const
    {
        return int(connected.size() + disconnected.size() + connectError.size() + events.size());
    }
};

} // namespace

class TestSocketIoClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Walks through the join one frame at a time. Opening sends nothing, the handshake triggers
    // the CONNECT packet (40) that carries the token, and connected waits for the server's own 40
    // answer.
    void tokenTravelsOnlyInTheConnectPacket()
    {
        Fixture f;
        f.open();
        QCOMPARE(f.transport->url(), QUrl("wss://api.example.com/socket.io/?EIO=4&transport=websocket"));
        QVERIFY(!f.transport->url().toString().contains("secret"));
        QVERIFY(f.transport->sent().isEmpty());

        f.transport->receive(handshake);
        QCOMPARE(f.transport->sent(), QStringList{"40{\"token\":\"secret-token\"}"});
        QCOMPARE(f.connected.size(), 0);
        QVERIFY(!f.client.isConnected());

        f.transport->receive(accepted);
        QCOMPARE(f.connected.size(), 1);
        QVERIFY(f.client.isConnected());
        // A second CONNECT answer is no second connection.
        f.transport->receive(accepted);
        QCOMPARE(f.connected.size(), 1);
    }

    // The reply to a ping depends on the handshake, not on the join. Of the three pings the first
    // gets no answer, the second is answered while the CONNECT answer is still due, and the third
    // after it, which gives one CONNECT packet followed by two pongs (3).
    void answersEveryPing()
    {
        Fixture f;
        f.open();
        f.transport->receive("2");
        QVERIFY2(f.transport->sent().isEmpty(), "no pong before the handshake");

        f.transport->receive(handshake);
        f.transport->receive("2");
        f.transport->receive(accepted);
        f.transport->receive("2");
        QCOMPARE(f.transport->sent(), (QStringList{"40{\"token\":\"secret-token\"}", "3", "3"}));
    }

    void heartbeat_data()
    {
        QTest::addColumn<bool>("joined");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("timeout");
        QTest::newRow("connected") << true << 25000 << 20000;
        // The short heartbeat keeps this row clear of the connect deadline: five pings at 300 ms
        // plus the final 500 ms make 2000 ms, far below 20000. With 25000 and 20000 the attempt
        // would time out before the heartbeat could be tested.
        QTest::newRow("waiting for the CONNECT answer") << false << 300 << 200;
    }
    void heartbeat()
    {
        QFETCH(bool, joined);
        QFETCH(int, interval);
        QFETCH(int, timeout);
        Fixture f;
        f.open();
        const QString settings = QString("0{\"sid\":\"e\",\"pingInterval\":%1,\"pingTimeout\":%2}");
        f.transport->receive(settings.arg(interval).arg(timeout));
        if (joined)
            f.transport->receive(accepted);

        // Pings on time keep the connection however long it lives.
        for (int i = 0; i < 5; ++i) {
            // Each ping must start the silence window again. In the connected row the loop covers
            // 125000 ms, well past a single window of 45000 ms, so a window counted from the
            // handshake alone would end the connection here.
            f.timers.advance(std::chrono::milliseconds(interval));
            f.transport->receive("2");
        }
        // Stops one millisecond short of the window that began with the last ping: 44999 ms in the
        // connected row, 499 ms in the other.
        f.timers.advance(std::chrono::milliseconds(interval + timeout - 1));
        QCOMPARE(f.disconnected.size() + f.connectError.size(), 0);
        QVERIFY(!f.transport->closedByClient());

        // No ping within pingInterval + pingTimeout of the last one: the link is dead.
        f.timers.advance(1ms);
        // The same dead link is reported by a different signal depending on whether the join was
        // complete, and just one of the two may fire.
        QCOMPARE(f.disconnected.size(), joined ? 1 : 0);
        QCOMPARE(f.connectError.size(), joined ? 0 : 1);
        QVERIFY(f.transport->closedByClient());
        QVERIFY(!f.client.isConnected());
        // Neither the heartbeat nor the connect deadline may stay armed after the end, or it could
        // report the same loss again later.
        QCOMPARE(f.timers.pendingCount(), 0);
    }

    // The frame 44 is a message holding a CONNECT_ERROR. Its message text has to arrive as the
    // first argument of connectError, and the client closes the transport itself instead of
    // waiting for the server.
    void connectErrorEndsTheAttempt()
    {
        Fixture f;
        f.openAndHandshake();
        f.transport->receive("44{\"message\":\"invalid token\"}");
        QCOMPARE(f.connectError.size(), 1);
        QCOMPARE(f.connectError.first().first().toString(), "invalid token");
        QCOMPARE(f.connected.size(), 0);
        QCOMPARE(f.disconnected.size(), 0);
        QVERIFY(f.transport->closedByClient());

        // The spent connection ignores whatever still arrives.
        f.transport->receive(accepted);
        f.transport->drop();
        QCOMPARE(f.signalCount(), 1);
        QVERIFY(!f.client.isConnected());
    }

    void connectionLost_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("joined");

        QTest::newRow("server DISCONNECT") << "41" << true;
        QTest::newRow("engine close") << "1" << true;
        // An empty frame column stands for a dropped transport here, not for an empty message. The
        // test body makes that choice.
        QTest::newRow("transport dropped") << "" << true;
        QTest::newRow("server DISCONNECT while joining") << "41" << false;
        QTest::newRow("engine close while joining") << "1" << false;
        QTest::newRow("transport dropped while joining") << "" << false;
    }
    void connectionLost()
    {
        QFETCH(QString, frame);
        QFETCH(bool, joined);
        Fixture f;
        joined ? f.join() : f.openAndHandshake();

        frame.isEmpty() ? f.transport->drop() : f.transport->receive(frame);
        QCOMPARE(f.disconnected.size(), joined ? 1 : 0);
        QCOMPARE(f.connectError.size(), joined ? 0 : 1);
        QVERIFY(!f.client.isConnected());

        // A late drop and 60000 ms, which is beyond both the connect deadline and the 45000 ms
        // heartbeat window, must add nothing. The joined rows end at 2 signals (connected and
        // disconnected), the joining rows at 1 (connectError).
        f.transport->drop();
        f.timers.advance(60000ms);
        QCOMPARE(f.signalCount(), joined ? 2 : 1);
    }

    void transportNeverOpens()
    {
        Fixture f;
        f.open();
        f.transport->drop();
        QCOMPARE(f.connectError.size(), 1);
        QCOMPARE(f.signalCount(), 1);
    }

    void connectTimesOut_data()
    {
        QTest::addColumn<bool>("handshaken");
        QTest::newRow("no handshake") << false;
        QTest::newRow("no answer to CONNECT") << true;
    }
    void connectTimesOut()
    {
        QFETCH(bool, handshaken);
        Fixture f;
        f.open();
        if (handshaken) {
            f.transport->receive(handshake);
            // The ping late in the attempt shows that heartbeat traffic does not extend the
            // connect deadline: 19000 + 999 leaves the clock at 19999 ms after open(), and the
            // next millisecond must end the attempt.
            f.timers.advance(19000ms);
            f.transport->receive("2");
            f.timers.advance(999ms);
        } else {
            f.timers.advance(19999ms);
        }
        QCOMPARE(f.connectError.size(), 0);
        f.timers.advance(1ms);
        QCOMPARE(f.connectError.size(), 1);
        QVERIFY(f.transport->closedByClient());
    }

    void connectedStaysWithoutDeadline()
    {
        Fixture f;
        f.join();
        // The clock reaches 40000 ms in total, twice the connect deadline, so a deadline left
        // running after the join would show up as a second signal. The ping in the middle keeps
        // the silence at 20000 ms, inside the heartbeat window.
        f.timers.advance(20000ms);
        f.transport->receive("2");
        f.timers.advance(20000ms);
        QCOMPARE(f.signalCount(), 1);
        QVERIFY(f.client.isConnected());
    }

    void events()
    {
        Fixture f;
        f.openAndHandshake();
        f.transport->receive("42[\"orders:changed\"]");
        QVERIFY2(f.events.isEmpty(), "no event before the namespace is joined");

        f.transport->receive(accepted);
        f.transport->receive("42[\"orders:changed\",{\"id\":\"o1\"},2]");
        // Read as 4 (message), 2 (event) and ack id 17. The event is delivered like one without an
        // id, and the id does not appear among the arguments.
        f.transport->receive("4217[\"service-requests:changed\"]");
        QCOMPARE(f.events.size(), 2);
        QCOMPARE(f.events.at(0).at(0).toString(), "orders:changed");
        // The first array element becomes the event name and the rest stay together as the
        // arguments, here an object and the number 2.
        QCOMPARE(f.events.at(0).at(1).toJsonArray(), (QJsonArray{QJsonObject{{"id", "o1"}}, 2}));
        QCOMPARE(f.events.at(1).at(0).toString(), "service-requests:changed");
        QVERIFY(f.events.at(1).at(1).toJsonArray().isEmpty());
    }

    void malformedFramesAreIgnored_data()
    {
        QTest::addColumn<QString>("frame");

        QTest::newRow("empty") << "";
        QTest::newRow("not a packet") << "hello";
        QTest::newRow("engine type out of range") << "8";
        QTest::newRow("message without packet") << "4";
        QTest::newRow("socket type out of range") << "49";
        QTest::newRow("event without payload") << "42";
        QTest::newRow("truncated json") << "42[\"orders:changed\"";
        QTest::newRow("event with empty array") << "42[]";
        QTest::newRow("event name not text") << "42[7,\"orders:changed\"]";
        QTest::newRow("event as object") << "42{\"name\":\"orders:changed\"}";
        QTest::newRow("event in another namespace") << "42/admin,[\"orders:changed\"]";
        QTest::newRow("DISCONNECT of another namespace") << "41/admin,";
        QTest::newRow("binary event") << "451-[\"orders:changed\",{\"_placeholder\":true,\"num\":0}]";
        // A repeated handshake must not make the client send its CONNECT packet again. The
        // comparison of sent frames in the test body would catch that.
        QTest::newRow("second handshake") << handshake;
        QTest::newRow("broken handshake after joining") << "0{";
        QTest::newRow("CONNECT_ERROR after joining") << "44{\"message\":\"late\"}";
        QTest::newRow("ack") << "431[]";
        QTest::newRow("pong") << "3";
        QTest::newRow("upgrade") << "5";
        QTest::newRow("noop") << "6";
        QTest::newRow("control characters") << QString::fromLatin1("4\x01\x02\x7f");
        // The digits after 42 do not fit in 64 bits. The whole frame is dropped, rather than the
        // event being delivered with a cut-off id.
        QTest::newRow("huge ack id") << "4299999999999999999999999999[\"orders:changed\"]";
    }
    void malformedFramesAreIgnored()
    {
        QFETCH(QString, frame);
        Fixture f;
        f.join();
        // Already contains the CONNECT packet from the join, so comparing the full list afterwards
        // reveals any reply to the bad frame.
        const QStringList sentBefore = f.transport->sent();

        f.transport->receive(frame);
        QCOMPARE(f.signalCount(), 1);
        QVERIFY(f.client.isConnected());
        QCOMPARE(f.transport->sent(), sentBefore);
        // Still working: events and pings go on.
        f.transport->receive("42[\"orders:changed\"]");
        QCOMPARE(f.events.size(), 1);
    }

    // Before the join a broken handshake ends the attempt, while the same kind of frame on a
    // joined client is ignored. The second row is valid JSON but lacks the ping settings, without
    // which no heartbeat window can be computed.
    void malformedHandshakeFails_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::newRow("not json") << "0sid";
        QTest::newRow("no heartbeat") << "0{\"sid\":\"x\"}";
        QTest::newRow("empty") << "0";
    }
    void malformedHandshakeFails()
    {
        QFETCH(QString, frame);
        Fixture f;
        f.open();
        f.transport->receive(frame);
        QCOMPARE(f.connectError.size(), 1);
        QVERIFY(f.transport->closedByClient());
        QVERIFY2(f.transport->sent().isEmpty(), "the token is not sent to a server that failed its handshake");
    }

    void closeIsQuiet_data()
    {
        QTest::addColumn<bool>("joined");
        QTest::addColumn<QStringList>("sentAfterHandshake");
        QTest::newRow("connected says goodbye") << true << QStringList{"41"};
        QTest::newRow("joining just leaves") << false << QStringList{};
    }
    // A close requested by the caller emits no signal, neither at once nor later. The frame and
    // the 60000 ms that follow check that input and timers are both cut off.
    void closeIsQuiet()
    {
        QFETCH(bool, joined);
        QFETCH(QStringList, sentAfterHandshake);
        Fixture f;
        joined ? f.join() : f.openAndHandshake();
        const int signalsBefore = f.signalCount();

        f.client.close();
        QVERIFY(f.transport->closedByClient());
        // Index 0 is the CONNECT packet in both rows, so mid(1) leaves what close() itself sent: a
        // 41 if joined, nothing if the join was still open.
        QCOMPARE(f.transport->sent().mid(1), sentAfterHandshake);
        f.transport->receive("42[\"orders:changed\"]");
        f.timers.advance(60000ms);
        QCOMPARE(f.signalCount(), signalsBefore);
        QVERIFY(!f.client.isConnected());
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it. The guiless main supplies a QCoreApplication without needing a display.
QTEST_GUILESS_MAIN(TestSocketIoClient)
#include "tst_socketioclient.moc"
