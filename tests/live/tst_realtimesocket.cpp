/*
 * Drives a realtime socket through connecting, losing the connection, backing off and stopping,
 * without a network or real waiting. A test enables the socket, plays the server by feeding frames
 * to the newest fake transport or dropping it, and moves fake time forward. It then reads the
 * outcome from the number of transports opened, the timers still pending, the token calls and the
 * recorded events. Time stands still between advances, so waits can be checked to the millisecond.
 * Nothing connects before enable(), which is why it comes first in nearly all the cases.
 */
#include "core/live/realtimesocket.h"
#include "support/fakesockettransport.h"
#include "support/faketime.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The open packet that starts a session. Its two times add up to 45000 ms, the silence after which
// the socket gives the connection up.
const QString handshake = QStringLiteral("0{\"sid\":\"e\",\"pingInterval\":25000,\"pingTimeout\":20000}");

// A realtime socket on fake transports, fake time and scripted randomness, with a token
// getter the test steers: which token it gives, after how long, or that it throws.
struct Fixture
{
    // Declaration order matters: the socket is built from the timers, the randomness and the
    // transports, and the spy from the socket. They are destroyed in reverse, so the socket goes
    // before what it refers to.
    FakeTimerService timers;
    ScriptedRandom random;
    FakeSocketTransports transports;
    std::optional<QString> token = QStringLiteral("token-1");
    std::chrono::milliseconds tokenDelay{0};
    bool tokenThrows = false;
    int tokenCalls = 0;
    RealtimeSocket socket{QUrl("https://api.example.com"), [this] { return nextToken(); }, timers, random,
                          transports.factory()};
    QSignalSpy events{&socket, &RealtimeSocket::events};

    // The token is taken when asked for, and handed over after the delay.
    QCoro::Task<std::optional<QString>> nextToken()
    {
        ++tokenCalls;
        const std::optional<QString> given = token;
        if (tokenDelay > 0ms)
            co_await timers.sleep(tokenDelay);
        // The throw happens inside the coroutine, so it surfaces where the task is awaited and not
        // at the call that created it.
        if (tokenThrows)
            throw std::runtime_error("token store unavailable");
        co_return given;
    }

    FakeSocketTransport *last() const { return transports.last(); }
    void acceptLast()
    {
        // Order matters: the open packet makes the client send its CONNECT with the token, and the
        // 40 reply then accepts it. Only after the second frame does the socket count as
        // connected.
        last()->receive(handshake);
        last()->receive("40{\"sid\":\"s\"}");
    }
    // Dropping before any handshake is what a server that is down looks like to the socket.
    void refuseLast() { last()->drop(); }
    // The token the last connection sent in its CONNECT packet.
    QString sentToken() const
    {
        // value(0) gives an empty string when nothing was sent, so the token then reads as empty
        // instead of failing on an index. mid(2) cuts the 40 packet prefix and leaves the JSON
        // payload.
        const QString connect = last()->sent().value(0);
        return QJsonDocument::fromJson(connect.mid(2).toUtf8()).object().value("token").toString();
    }
    QList<RealtimeEvent> takeEvents()
    {
        QList<RealtimeEvent> taken;
        for (const QList<QVariant> &arguments : std::as_const(events))
            taken.append(arguments.first().value<RealtimeEvent>());
        // Clearing the spy lets the next call return only what happened since this one.
        events.clear();
        return taken;
    }
};

} // namespace

class TestRealtimeSocket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLoggingCategory::setFilterRules("quorvane.live.debug=false"); }

    void eventNames_data()
    {
        QTest::addColumn<RealtimeEvent>("event");
        QTest::addColumn<QString>("name");
        QTest::newRow("connected") << RealtimeEvent::connected << "RealtimeEvent.connected";
        QTest::newRow("disconnected") << RealtimeEvent::disconnected << "RealtimeEvent.disconnected";
        QTest::newRow("ordersChanged") << RealtimeEvent::ordersChanged << "RealtimeEvent.ordersChanged";
        QTest::newRow("requestsChanged") << RealtimeEvent::requestsChanged << "RealtimeEvent.requestsChanged";
    }
    void eventNames()
    {
        QFETCH(RealtimeEvent, event);
        QFETCH(QString, name);
        QCOMPARE(realtimeEventName(event), name);
    }

    void backoffDelay_data()
    {
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        // The longest wait is 1000 ms doubled per earlier attempt and cut at 30000, and the
        // shortest is half of it. Four attempts give 16000 and 8000; five would give 32000, so the
        // cut makes it 30000 and 15000.
        QTest::newRow("first") << 0 << 500 << 1000;
        QTest::newRow("second") << 1 << 1000 << 2000;
        QTest::newRow("third") << 2 << 2000 << 4000;
        QTest::newRow("fourth") << 3 << 4000 << 8000;
        QTest::newRow("fifth") << 4 << 8000 << 16000;
        QTest::newRow("sixth, base cut to 30 s") << 5 << 15000 << 30000;
        QTest::newRow("seventh") << 6 << 15000 << 30000;
        // Doubling a thousand times would overflow an integer, so this row also holds the cap for
        // huge counts.
        QTest::newRow("after many") << 1000 << 15000 << 30000;
    }
    void backoffDelay()
    {
        QFETCH(int, attempts);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        // One draw for each call below, in this order: the low end, the high end and the middle of
        // the range.
        ScriptedRandom random({0.0, 0.999999, 0.5});
        QCOMPARE(reconnectDelay(attempts, random).count(), shortest);
        QCOMPARE(reconnectDelay(attempts, random).count(), longest);
        // Both ends of the range can be drawn, hence the + 1. For 500 to 1000 that is 501 values,
        // half of which rounds down to 250, so the delay is 750.
        QCOMPARE(reconnectDelay(attempts, random).count(), shortest + (longest - shortest + 1) / 2);
    }

    void connectsWithTheTokenInTheAuthPayload()
    {
        Fixture f;
        QCOMPARE(f.transports.count(), 0);
        f.socket.enable();
        QCOMPARE(f.transports.count(), 1);
        QCOMPARE(f.tokenCalls, 1);
        // The token must travel in the CONNECT packet only, as URLs tend to end up in logs. The
        // https origin turns into wss.
        QVERIFY(!f.last()->url().toString().contains("token"));
        QCOMPARE(f.last()->url().scheme(), "wss");
        // An open transport is not yet a connection; the server still has to accept the CONNECT.
        QVERIFY(!f.socket.isConnected());

        f.acceptLast();
        QCOMPARE(f.sentToken(), "token-1");
        QVERIFY(f.socket.isConnected());
        QCOMPARE(f.takeEvents(), QList<RealtimeEvent>{RealtimeEvent::connected});
    }

    void changeSignals_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QList<RealtimeEvent>>("expected");
        QTest::newRow("orders") << "42[\"orders:changed\",{\"id\":\"o1\"}]"
                                << QList<RealtimeEvent>{RealtimeEvent::ordersChanged};
        QTest::newRow("service requests") << "42[\"service-requests:changed\"]"
                                          << QList<RealtimeEvent>{RealtimeEvent::requestsChanged};
        QTest::newRow("unknown event") << "42[\"menu:changed\"]" << QList<RealtimeEvent>{};
        // The closing bracket is missing, so the frame does not parse. It must be dropped without
        // costing the connection, which is checked at the end.
        QTest::newRow("malformed") << "42[\"orders:changed\"" << QList<RealtimeEvent>{};
    }
    void changeSignals()
    {
        QFETCH(QString, frame);
        QFETCH(QList<RealtimeEvent>, expected);
        Fixture f;
        f.socket.enable();
        f.acceptLast();
        // Discards the connected event so that only the effect of the frame is compared.
        f.takeEvents();
        f.last()->receive(frame);
        QCOMPARE(f.takeEvents(), expected);
        QVERIFY(f.socket.isConnected());
    }

    void serverDownFollowsTheBackoff_data()
    {
        QTest::addColumn<double>("jitter");
        QTest::addColumn<QList<qint64>>("waits");
        QTest::newRow("no jitter") << 0.0 << QList<qint64>{500, 1000, 2000, 4000, 8000, 15000, 15000, 15000};
        QTest::newRow("full jitter") << 0.999999 << QList<qint64>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000};
    }
    void serverDownFollowsTheBackoff()
    {
        QFETCH(double, jitter);
        QFETCH(QList<qint64>, waits);
        Fixture f;
        // Each refusal draws once for its delay, so one value per wait is scripted.
        for (int i = 0; i < waits.size(); ++i)
            f.random.push(jitter);
        f.socket.enable();

        for (int i = 0; i < waits.size(); ++i) {
            QCOMPARE(f.transports.count(), i + 1);
            f.refuseLast();
            // A single timer is left after a refusal, the reconnect; the deadline of the failed
            // attempt must be gone.
            QCOMPARE(f.timers.pendingCount(), 1);
            QCOMPARE(f.timers.nextDueInMs(), waits.at(i));
            // Stopping one millisecond short proves the attempt does not come early; the last
            // millisecond then opens the next transport.
            f.timers.advance(std::chrono::milliseconds(waits.at(i) - 1));
            QCOMPARE(f.transports.count(), i + 1);
            f.timers.advance(1ms);
        }
        // The first attempt plus one after each of the eight waits makes nine token calls.
        QCOMPARE(f.tokenCalls, waits.size() + 1);
        QVERIFY2(f.takeEvents().isEmpty(), "a refused connection emits nothing");
    }

    void aSuccessfulConnectionResetsTheBackoff()
    {
        Fixture f;
        f.socket.enable();
        // Without scripted draws the waits are the shortest of each range: 500, 1000, 2000 and
        // 4000. A fifth failure would wait 8000, so the 500 at the end shows that the accepted
        // connection reset the count.
        for (int i = 0; i < 4; ++i) {
            f.refuseLast();
            f.timers.advance(std::chrono::milliseconds(f.timers.nextDueInMs()));
        }
        f.acceptLast();
        f.last()->receive("41");
        QCOMPARE(f.takeEvents(), (QList<RealtimeEvent>{RealtimeEvent::connected, RealtimeEvent::disconnected}));
        QCOMPARE(f.timers.nextDueInMs(), 500);
    }

    void aMissedPingReconnects()
    {
        Fixture f;
        f.socket.enable();
        f.acceptLast();
        // The interval of 25000 and the timeout of 20000 from the handshake pass without a ping
        // from the server.
        f.timers.advance(45000ms);
        QCOMPARE(f.takeEvents(), (QList<RealtimeEvent>{RealtimeEvent::connected, RealtimeEvent::disconnected}));
        // The server did not hang up here, so the socket itself has to close the silent transport.
        QVERIFY(f.last()->closedByClient());
        f.timers.advance(500ms);
        QCOMPARE(f.transports.count(), 2);
    }

    void onlyOneReconnectIsPending()
    {
        Fixture f;
        f.socket.enable();
        f.refuseLast();
        QCOMPARE(f.timers.nextDueInMs(), 500);
        // Leaves 300 of the 500 ms, which makes a moved or restarted timer visible below.
        f.timers.advance(200ms);

        // Another attempt fails meanwhile: the pending reconnect is neither replaced nor moved.
        f.socket.connect();
        QCOMPARE(f.transports.count(), 2);
        f.refuseLast();
        QCOMPARE(f.timers.pendingCount(), 1);
        QCOMPARE(f.timers.nextDueInMs(), 300);

        f.timers.advance(300ms);
        QCOMPARE(f.transports.count(), 3);
        f.refuseLast();
        // Three attempts have failed but the wait is only the second step. The failure that met a
        // pending reconnect did not raise the count, or this would be 2000.
        QCOMPARE(f.timers.nextDueInMs(), 1000);
    }

    void disconnectRightAfterAnErrorSchedulesOnce()
    {
        Fixture f;
        f.socket.enable();
        f.acceptLast();
        // The server says goodbye and the transport then drops as well.
        f.last()->receive("41");
        f.last()->drop();
        // The goodbye already ended the connection, so the drop adds neither a second timer nor a
        // second disconnected event.
        QCOMPARE(f.timers.pendingCount(), 1);
        QCOMPARE(f.takeEvents(), (QList<RealtimeEvent>{RealtimeEvent::connected, RealtimeEvent::disconnected}));
    }

    void ensureConnected_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("waiting to reconnect") << "waiting";
        QTest::newRow("connecting") << "connecting";
    }
    void ensureConnected()
    {
        QFETCH(QString, situation);
        Fixture f;
        f.socket.enable();
        if (situation == u"waiting") {
            // Three refusals with their waits run out, then a fourth, leave a 4000 ms reconnect
            // pending. In the other row the first transport is still in its handshake.
            for (int i = 0; i < 3; ++i) {
                f.refuseLast();
                f.timers.advance(std::chrono::milliseconds(f.timers.nextDueInMs()));
            }
            f.refuseLast();
            QCOMPARE(f.timers.nextDueInMs(), 4000);
        }
        const int before = f.transports.count();
        // Taken before the call, because last() moves on to the new transport.
        FakeSocketTransport *previous = f.last();

        f.socket.ensureConnected();
        QCOMPARE(f.transports.count(), before + 1);
        QVERIFY(previous->closedByClient());
        QCOMPARE(f.timers.pendingCount(), 1); // the new connection's deadline only
        // Asking for a connection starts the schedule afresh: the next wait is 500 even where 4000
        // was pending.
        f.refuseLast();
        QCOMPARE(f.timers.nextDueInMs(), 500);
    }

    void ensureConnectedLeavesAConnectedSocketAlone()
    {
        Fixture f;
        f.socket.enable();
        f.acceptLast();
        f.takeEvents();
        f.socket.ensureConnected();
        QCOMPARE(f.transports.count(), 1);
        QVERIFY(!f.last()->closedByClient());
        QVERIFY(f.takeEvents().isEmpty());
        QVERIFY(f.socket.isConnected());
    }

    void nothingConnectsUntilEnabled()
    {
        Fixture f;
        f.socket.ensureConnected();
        f.socket.connect();
        // Twice the longest backoff delay, so a reconnect scheduled by mistake would have fired.
        f.timers.advance(60000ms);
        QCOMPARE(f.tokenCalls, 0);
        QCOMPARE(f.transports.count(), 0);
    }

    void missingTokenWaitsAndAsksAgain_data()
    {
        QTest::addColumn<std::optional<QString>>("missing");
        QTest::newRow("none") << std::optional<QString>();
        // This optional holds a value, an empty string, unlike the row above; both must count as
        // no token.
        QTest::newRow("empty") << std::optional<QString>(QString());
    }
    void missingTokenWaitsAndAsksAgain()
    {
        QFETCH(std::optional<QString>, missing);
        Fixture f;
        f.token = missing;
        f.socket.enable();
        QCOMPARE(f.transports.count(), 0);
        // An attempt without a token opens no transport but counts as a failure, so the waits grow
        // from 500 to 1000.
        QCOMPARE(f.timers.nextDueInMs(), 500);
        f.timers.advance(500ms);
        QCOMPARE(f.tokenCalls, 2);
        QCOMPARE(f.timers.nextDueInMs(), 1000);

        f.token = QStringLiteral("token-2");
        f.timers.advance(1000ms);
        QCOMPARE(f.transports.count(), 1);
        f.acceptLast();
        QCOMPARE(f.sentToken(), "token-2");
    }

    void everyAttemptTakesAFreshToken()
    {
        Fixture f;
        f.socket.enable();
        f.acceptLast();
        QCOMPARE(f.sentToken(), "token-1");
        // The new token is in place before the drop, so a socket that cached the first one would
        // send token-1 again.
        f.token = QStringLiteral("token-2");
        f.last()->drop();
        f.timers.advance(500ms);
        f.acceptLast();
        QCOMPARE(f.sentToken(), "token-2");
        QCOMPARE(f.tokenCalls, 2);
    }

    void stopDuringTheTokenWaitLeavesNoConnection()
    {
        Fixture f;
        f.tokenDelay = 100ms;
        f.socket.enable();
        // Halfway through the getter's 100 ms. The getter still resumes after the stop, and its
        // late token must not open a connection.
        f.timers.advance(50ms);
        f.socket.stop();
        f.timers.advance(60000ms);
        QCOMPARE(f.transports.count(), 0);
        QCOMPARE(f.timers.pendingCount(), 0);
        QVERIFY(f.takeEvents().isEmpty());
    }

    void stopAndEnableDuringOneTokenWaitConnectOnce()
    {
        Fixture f;
        f.tokenDelay = 100ms;
        f.socket.enable();
        f.timers.advance(50ms);
        f.socket.stop();
        // The first call took token-1 and ends at 100 ms, the second takes token-2 and ends at
        // 150. Advancing to 150 finishes both, and only the later one may connect.
        f.token = QStringLiteral("token-2");
        f.socket.enable();
        f.timers.advance(100ms);
        QCOMPARE(f.transports.count(), 1);
        f.acceptLast();
        QCOMPARE(f.sentToken(), "token-2");
    }

    void overlappingAttemptsKeepTheLatest()
    {
        Fixture f;
        f.tokenDelay = 100ms;
        f.socket.enable();
        f.timers.advance(50ms);
        f.token = QStringLiteral("token-2");
        // No stop comes between the attempts this time; the newer attempt alone has to make the
        // older one give way.
        f.socket.ensureConnected();
        f.timers.advance(100ms);
        QCOMPARE(f.tokenCalls, 2);
        QCOMPARE(f.transports.count(), 1);
        f.acceptLast();
        QCOMPARE(f.sentToken(), "token-2");
    }

    void stopClosesTheConnection()
    {
        Fixture f;
        f.socket.enable();
        f.acceptLast();
        f.socket.stop();
        QVERIFY(f.last()->closedByClient());
        // 41 is the goodbye packet, sent before the transport is closed so that the server learns
        // of it at once.
        QCOMPARE(f.last()->sent().last(), "41");
        QVERIFY(!f.socket.isConnected());
        QCOMPARE(f.takeEvents(), (QList<RealtimeEvent>{RealtimeEvent::connected, RealtimeEvent::disconnected}));

        // Frames and a drop that arrive late from the closed transport must cause no event and no
        // reconnect.
        f.last()->receive("42[\"orders:changed\"]");
        f.last()->drop();
        f.timers.advance(60000ms);
        QCOMPARE(f.transports.count(), 1);
        QVERIFY(f.takeEvents().isEmpty());
    }

    void stopCancelsThePendingReconnect()
    {
        Fixture f;
        f.socket.enable();
        for (int i = 0; i < 3; ++i) {
            f.refuseLast();
            f.timers.advance(std::chrono::milliseconds(f.timers.nextDueInMs()));
        }
        // A 4000 ms reconnect is pending when the stop comes. It must vanish, and the 500 after
        // enabling again shows that the count was reset too.
        f.refuseLast();
        f.socket.stop();
        QCOMPARE(f.timers.pendingCount(), 0);

        f.socket.enable();
        f.refuseLast();
        QCOMPARE(f.timers.nextDueInMs(), 500);
    }

    void aThrowingTokenGetterEndsTheAttempt()
    {
        Fixture f;
        f.tokenThrows = true;
        // Must come before enable(): the getter has no delay, so it throws during that call. The
        // test also fails if the message does not appear.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[zone\\] token store unavailable$"));
        f.socket.enable();
        QCOMPARE(f.transports.count(), 0);
        // A throwing getter schedules no reconnect, unlike a missing token, so it takes a new call
        // such as ensureConnected() to try again.
        QCOMPARE(f.timers.pendingCount(), 0);

        f.tokenThrows = false;
        f.socket.ensureConnected();
        QCOMPARE(f.transports.count(), 1);
    }

    void aThrowingTokenGetterReachesWhoAwaitsConnect()
    {
        Fixture f;
        // Enabled while the getter still works, since connect() asks for no token before that.
        f.socket.enable();
        f.tokenThrows = true;
        bool thrown = false;
        // The lambda object dies at the end of this statement, so the coroutine takes its
        // references as parameters, which are copied into its frame. Without a delay it finishes
        // at once, and the flag is set before the check.
        [](Fixture &f, bool &thrown) -> QCoro::Task<void> {
            try {
                co_await f.socket.connect();
            } catch (const std::runtime_error &) {
                thrown = true;
            }
        }(f, thrown);
        QVERIFY(thrown);
    }

    void destroyedDuringTheTokenWait()
    {
        FakeTimerService timers;
        ScriptedRandom random;
        FakeSocketTransports transports;
        // Allocated by hand so that it can be deleted while the getter is asleep.
        auto *socket = new RealtimeSocket(
            QUrl("http://127.0.0.1:8787"),
            [&timers]() -> QCoro::Task<std::optional<QString>> {
                co_await timers.sleep(100ms);
                co_return QStringLiteral("token");
            },
            timers, random, transports.factory());
        socket->enable();
        delete socket;
        // Wakes the getter after its socket is gone; the rest of the attempt must neither touch
        // the deleted object nor open a transport.
        timers.advance(100ms);
        QCOMPARE(transports.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRealtimeSocket)
#include "tst_realtimesocket.moc"
