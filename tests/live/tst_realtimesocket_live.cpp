#include "core/live/realtimesocket.h"
#include "support/faketime.h"
#include "support/standinbackend.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Bound of every wait on a real round trip to the stand-in backend.
constexpr int peerTimeoutMs = 10000;

// A realtime socket on the real WebSocket transport against the stand-in backend. The
// reconnect schedule and the heartbeat run on fake time, so only the protocol is real.
struct Fixture
{
    // Leaving out the transport factory selects the socket's default, the real WebSocket
    // transport.
    explicit Fixture(const QUrl &origin, QString firstToken)
        : token(std::move(firstToken))
        , socket(origin, [this] { return nextToken(); }, timers, random)
    {
    }

    // Declared before the socket, which is built from them and has to be destroyed first.
    FakeTimerService timers;
    ScriptedRandom random;
    QString token;
    int tokenCalls = 0;
    RealtimeSocket socket;
    QSignalSpy events{&socket, &RealtimeSocket::events};

    QCoro::Task<std::optional<QString>> nextToken()
    {
        ++tokenCalls;
        const QString given = token;
        co_return given;
    }

    // The spy is not cleared, so tests compare the whole history of a connection, including its
    // first connected event.
    QList<RealtimeEvent> received() const
    {
        QList<RealtimeEvent> all;
        for (const QList<QVariant> &arguments : events)
            all.append(arguments.first().value<RealtimeEvent>());
        return all;
    }
};

// The token with one fully significant character of its signature changed.
QString tampered(QString token)
{
    // Ten places past the last dot is the tenth character of the signature, which must be at least
    // that long. The very last character would not do, as some of its bits may be padding that a
    // decoder ignores.
    const qsizetype at = token.lastIndexOf(u'.') + 10;
    // An A becomes B and anything else becomes A, so the character is sure to change.
    token[at] = token.at(at) == u'A' ? u'B' : u'A';
    return token;
}

} // namespace

class TestRealtimeSocketLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules("quorvane.live.debug=false");
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        const StandInBackend::Reply login =
            m_backend.signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword());
        QVERIFY(login.ok());
        m_token = login.object().value("token").toString();
        m_refreshToken = login.object().value("refreshToken").toString();
        QVERIFY(!m_token.isEmpty());
    }

    void cleanup()
    {
        // Lifts a refusal that a failed test may have left behind, which would otherwise make the
        // next tests fail as well.
        QVERIFY(m_backend.refuseSockets(0ms));
        // Repeats until the backend has no socket left to drop, so the counts of 1 in later tests
        // refer to their own connection.
        QTRY_COMPARE_WITH_TIMEOUT(m_backend.dropSockets(), 0, peerTimeoutMs);
    }

    void connectsWithAValidToken()
    {
        Fixture f(m_backend.origin(), m_token);
        f.socket.enable();
        QTRY_VERIFY_WITH_TIMEOUT(f.socket.isConnected(), peerTimeoutMs);
        QCOMPARE(f.received(), QList<RealtimeEvent>{RealtimeEvent::connected});
        QCOMPARE(f.tokenCalls, 1);
    }

    void refusedWithABadToken_data()
    {
        QTest::addColumn<QString>("badToken");
        QTest::newRow("not a token") << "not-a-token";
        // Rows are built after initTestCase(), so both tokens are already filled in. This one is
        // genuine but of the wrong kind.
        QTest::newRow("refresh token") << m_refreshToken;
        QTest::newRow("tampered signature") << tampered(m_token);
    }
    void refusedWithABadToken()
    {
        QFETCH(QString, badToken);
        Fixture f(m_backend.origin(), badToken);
        f.socket.enable();
        // Refused: the connection's deadline gives way to the first reconnect.
        QTRY_COMPARE_WITH_TIMEOUT(f.timers.nextDueInMs(), 500, peerTimeoutMs);
        QVERIFY(!f.socket.isConnected());
        QVERIFY(f.received().isEmpty());

        // The next attempt asks for a token again and gets a good one.
        f.token = m_token;
        f.timers.advance(500ms);
        QTRY_VERIFY_WITH_TIMEOUT(f.socket.isConnected(), peerTimeoutMs);
        QCOMPARE(f.tokenCalls, 2);
        QCOMPARE(f.received(), QList<RealtimeEvent>{RealtimeEvent::connected});
    }

    void changeSignalsArrive_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<RealtimeEvent>("expected");
        // The word after emit is the event name handed to the backend. The causes without it
        // change real data, and the backend has to announce that by itself.
        QTest::newRow("orders event") << "emit orders:changed" << RealtimeEvent::ordersChanged;
        QTest::newRow("requests event") << "emit service-requests:changed" << RealtimeEvent::requestsChanged;
        QTest::newRow("a guest orders") << "order" << RealtimeEvent::ordersChanged;
        QTest::newRow("a guest asks for service") << "request" << RealtimeEvent::requestsChanged;
    }
    void changeSignalsArrive()
    {
        QFETCH(QString, cause);
        QFETCH(RealtimeEvent, expected);
        Fixture f(m_backend.origin(), m_token);
        f.socket.enable();
        QTRY_VERIFY_WITH_TIMEOUT(f.socket.isConnected(), peerTimeoutMs);

        if (cause == u"order")
            QVERIFY(!m_backend.createOrder().isEmpty());
        else if (cause == u"request")
            QVERIFY(!m_backend.createServiceRequest().isEmpty());
        else
            QVERIFY(m_backend.emitEvent(cause.section(' ', 1)));
        QTRY_COMPARE_WITH_TIMEOUT(f.received(), (QList<RealtimeEvent>{RealtimeEvent::connected, expected}),
                                  peerTimeoutMs);
    }

    void serverDropLeadsToAReconnect()
    {
        Fixture f(m_backend.origin(), m_token);
        f.socket.enable();
        QTRY_VERIFY_WITH_TIMEOUT(f.socket.isConnected(), peerTimeoutMs);

        // The returned count also confirms that the server saw exactly one socket.
        QCOMPARE(m_backend.dropSockets(), 1);
        const QList<RealtimeEvent> lost{RealtimeEvent::connected, RealtimeEvent::disconnected};
        QTRY_COMPARE_WITH_TIMEOUT(f.received(), lost, peerTimeoutMs);
        QVERIFY(!f.socket.isConnected());
        // The fake clock stood still during the real wait, so the full 500 ms are left.
        QCOMPARE(f.timers.nextDueInMs(), 500);

        f.timers.advance(500ms);
        QTRY_VERIFY_WITH_TIMEOUT(f.socket.isConnected(), peerTimeoutMs);
        QCOMPARE(f.tokenCalls, 2);
        QVERIFY(m_backend.emitEvent("orders:changed"));
        // Connected, disconnected, connected again, and then the orders signal, which proves that
        // the new connection carries events.
        QTRY_COMPARE_WITH_TIMEOUT(f.received().size(), 4, peerTimeoutMs);
        QCOMPARE(f.received().last(), RealtimeEvent::ordersChanged);
    }

    void refusalsFollowTheBackoffUntilTheServerAcceptsAgain()
    {
        // Far longer than the test takes, so that the refusal ends by the explicit call below and
        // not by running out.
        QVERIFY(m_backend.refuseSockets(600s));
        Fixture f(m_backend.origin(), m_token);
        f.socket.enable();
        for (const int wait : {500, 1000, 2000}) {
            // A refusal takes a real round trip. Advancing before its reconnect timer exists would
            // move the clock without starting the next attempt.
            QTRY_COMPARE_WITH_TIMEOUT(f.timers.nextDueInMs(), wait, peerTimeoutMs);
            f.timers.advance(std::chrono::milliseconds(wait));
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.timers.nextDueInMs(), 4000, peerTimeoutMs);
        QVERIFY(f.received().isEmpty());

        QVERIFY(m_backend.refuseSockets(0ms));
        f.timers.advance(4000ms);
        QTRY_VERIFY_WITH_TIMEOUT(f.socket.isConnected(), peerTimeoutMs);
        // The first attempt and one after each of the waits of 500, 1000, 2000 and 4000 ms.
        QCOMPARE(f.tokenCalls, 5);

        // A lost connection after that success starts the schedule from the beginning.
        QCOMPARE(m_backend.dropSockets(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(f.received().contains(RealtimeEvent::disconnected), peerTimeoutMs);
        QCOMPARE(f.timers.nextDueInMs(), 500);
    }

    void stopLeavesNoConnectionOnTheServer()
    {
        Fixture f(m_backend.origin(), m_token);
        f.socket.enable();
        QTRY_VERIFY_WITH_TIMEOUT(f.socket.isConnected(), peerTimeoutMs);
        f.socket.stop();
        // Checked without polling: stop() has to cancel the heartbeat timer before it returns, and
        // no reconnect may take its place.
        QCOMPARE(f.timers.pendingCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_backend.dropSockets(), 0, peerTimeoutMs);
        QCOMPARE(f.received(), (QList<RealtimeEvent>{RealtimeEvent::connected, RealtimeEvent::disconnected}));
    }

private:
    // Shared by all tests, as are the tokens; initTestCase() fills them once.
    StandInBackend m_backend;
    QString m_token;
    QString m_refreshToken;
};

QTEST_GUILESS_MAIN(TestRealtimeSocketLive)
#include "tst_realtimesocket_live.moc"
