/*
 * Runs the real transport against a Qt WebSocket server in the same process, over loopback. Both
 * ends depend on the one event loop, so the tests wait with the QTRY macros, which keep it turning
 * until a condition holds. The usual order is to let the peer listen, attach the spies, open the
 * transport and wait for the peer to accept. The rule under test is that an end not caused by us
 * is reported as closed exactly once, and an end we asked for is not reported.
 */
#include "core/live/websockettransport.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

namespace {

// An upper limit, not a delay: the QTRY macros return as soon as their condition is met, so a
// generous value costs time only when a test fails.
constexpr int peerTimeoutMs = 10000;

// A WebSocket peer on a free loopback port that keeps the connection it accepts.
class Peer
{
public:
    explicit Peer(QWebSocketServer::SslMode mode = QWebSocketServer::NonSecureMode)
        : m_server(QStringLiteral("peer"), mode)
    {
        // The lambda keeps a pointer to this Peer, so the object must stay at its address. A later
        // connection replaces the earlier one and deletes its socket.
        QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server,
                         [this] { m_accepted.reset(m_server.nextPendingConnection()); });
    }

    // Port 0 lets the system choose a free port, so url() is meaningful only after this call has
    // succeeded.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl url(const QString &scheme) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/socket.io/").arg(scheme).arg(m_server.serverPort()));
    }
    QWebSocketServer &server() { return m_server; }
    QWebSocket *accepted() const { return m_accepted.get(); }

private:
    QWebSocketServer m_server;
    // The server is also the QObject parent of the sockets it hands out. Declared after m_server,
    // this pointer is destroyed first and the socket leaves its parent, so it is not deleted
    // twice.
    std::unique_ptr<QWebSocket> m_accepted;
};

// Has to be created before open(), or a failure that comes early could be missed.
struct Spies
{
    explicit Spies(SocketTransport &transport)
        : received(&transport, &SocketTransport::textReceived)
        , closed(&transport, &SocketTransport::closed)
    {
    }
    QSignalSpy received;
    QSignalSpy closed;
};

} // namespace

class TestWebSocketTransport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void talksToAPeer()
    {
        Peer peer;
        QVERIFY(peer.listen());
        WebSocketTransport transport;
        Spies spies(transport);

        transport.open(peer.url("ws"));
        QTRY_VERIFY_WITH_TIMEOUT(peer.accepted(), peerTimeoutMs);
        // This spy can be attached only now, because accepted() is null until the server has taken
        // the connection.
        QSignalSpy peerReceived(peer.accepted(), &QWebSocket::textMessageReceived);

        // The peer speaks first, as a Socket.IO server does; only then is the link up on our side.
        peer.accepted()->sendTextMessage("0{\"sid\":\"s\"}");
        QTRY_COMPARE_WITH_TIMEOUT(spies.received.size(), 1, peerTimeoutMs);
        QCOMPARE(spies.received.first().first().toString(), "0{\"sid\":\"s\"}");
        transport.sendText("40{\"token\":\"t\"}");
        QTRY_COMPARE_WITH_TIMEOUT(peerReceived.size(), 1, peerTimeoutMs);
        QCOMPARE(peerReceived.first().first().toString(), "40{\"token\":\"t\"}");

        peer.accepted()->close();
        QTRY_COMPARE_WITH_TIMEOUT(spies.closed.size(), 1, peerTimeoutMs);
        // Gives the event loop one more turn, so that a second closed signal still in the queue
        // would be counted below.
        QCoreApplication::processEvents();
        QCOMPARE(spies.closed.size(), 1);
    }

    void refusedPortReportsClosedOnce()
    {
        // Binding to a free port and releasing it again yields a port number on which nothing is
        // listening at that moment, so the connection attempt is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();

        WebSocketTransport transport;
        Spies spies(transport);
        transport.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/socket.io/").arg(port)));
        QTRY_COMPARE_WITH_TIMEOUT(spies.closed.size(), 1, peerTimeoutMs);
        QCoreApplication::processEvents();
        QCOMPARE(spies.closed.size(), 1);
    }

    void ourOwnCloseIsQuiet()
    {
        Peer peer;
        QVERIFY(peer.listen());
        WebSocketTransport transport;
        Spies spies(transport);
        transport.open(peer.url("ws"));
        QTRY_VERIFY_WITH_TIMEOUT(peer.accepted(), peerTimeoutMs);
        QSignalSpy peerDisconnected(peer.accepted(), &QWebSocket::disconnected);
        // Acceptance by the peer does not yet mean that our side is connected. Waiting for a
        // message to arrive makes sure that close() below acts on an established link and not on a
        // pending attempt.
        peer.accepted()->sendTextMessage("0{}");
        QTRY_COMPARE_WITH_TIMEOUT(spies.received.size(), 1, peerTimeoutMs);

        transport.close();
        // The zero count below means something only once the closing has run its course, and the
        // peer's disconnected signal shows that it has.
        QTRY_COMPARE_WITH_TIMEOUT(peerDisconnected.size(), 1, peerTimeoutMs);
        QCOMPARE(spies.closed.size(), 0);
    }

    void untrustedCertificateIsNeverAccepted()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        // A certificate made for this test only, valid for 127.0.0.1, signed by nobody.
        QFile certificateFile(QStringLiteral(QUORVANE_TLS_TEST_DATA "/selfsigned.crt"));
        QFile keyFile(QStringLiteral(QUORVANE_TLS_TEST_DATA "/selfsigned.key"));
        QVERIFY(certificateFile.open(QIODevice::ReadOnly));
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(&certificateFile, QSsl::Pem));
        // The key is read as RSA in PEM form, so a replacement test key of another kind would need
        // a change here too.
        tls.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
        Peer peer(QWebSocketServer::SecureMode);
        peer.server().setSslConfiguration(tls);
        QVERIFY(peer.listen());

        // A client that waives the check gets through, so the peer itself works.
        QWebSocket waiving;
        QObject::connect(&waiving, &QWebSocket::sslErrors, &waiving,
                         [&waiving](const QList<QSslError> &errors) { waiving.ignoreSslErrors(errors); });
        QSignalSpy waivingConnected(&waiving, &QWebSocket::connected);
        waiving.open(peer.url("wss"));
        QTRY_COMPARE_WITH_TIMEOUT(waivingConnected.size(), 1, peerTimeoutMs);
        waiving.close();

        // Attached after the waiving client has got through, so its connection is not counted and
        // a single entry would have to come from the transport.
        QSignalSpy newConnections(&peer.server(), &QWebSocketServer::newConnection);
        WebSocketTransport transport;
        Spies spies(transport);
        transport.open(peer.url("wss"));
        // The refusal has to surface as an ordinary closed signal, so the owner of the transport
        // learns of it in the same way as of any other failed connection.
        QTRY_COMPARE_WITH_TIMEOUT(spies.closed.size(), 1, peerTimeoutMs);
        QCoreApplication::processEvents();
        QVERIFY2(newConnections.isEmpty(), "no WebSocket got through to the peer");
    }
};

QTEST_GUILESS_MAIN(TestWebSocketTransport)
#include "tst_websockettransport.moc"
