/*
 * Follows a source string from setSource() to a decoded picture, or to the placeholder and a debug
 * line. Inline data goes through a cache of parsed bytes, other addresses through a
 * RemoteImageLoader with a picture cache of its own, and the small parsing, sizing and message
 * helpers are also tested alone. Network replies need the event loop, so those results are awaited
 * with the QTRY macros, while inline and cached pictures are checked straight after the call.
 * DebugLines collects what is printed while it lives, so it is created before the source is set.
 */
#include "support/debuglines.h"
#include "support/scriptedhttpserver.h"
#include "ui/datauricache.h"
#include "ui/lrucache.h"
#include "ui/remoteimage.h"
#include "ui/remoteimageloader.h"

#include <QBuffer>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes a one-colour picture in memory. PNG is lossless, so tests can compare decoded pixels
// with the exact colour they passed in.
QByteArray pngOf(QSize size, QColor colour = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QBuffer writes into bytes through the pointer it was given, so the array must outlive the
    // buffer; here both are locals and the buffer is destroyed first.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The content type is image/png whatever the body or status, so a test that expects a failure gets
// it from the bytes or the status and not from the header.
ScriptedReply answerWith(const QByteArray &body, int status = 200)
{
    return ScriptedReply::text(status, body, "image/png");
}

QString dataUriOf(const QByteArray &bytes)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// An image view with its own loader, so no test sees another's cache.
struct View
{
    // The loader must stay declared before the image: members are built in this order, so the
    // image receives the address of a finished loader, and they are destroyed in reverse, so the
    // image goes while its loader still exists.
    RemoteImageLoader loader;
    RemoteImage image{new QLabel(QStringLiteral("placeholder")), 40, nullptr, &loader};

    View() { image.setBoxSize(40, 40); }
};

} // namespace

class TestRemoteImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three forms of nothing to load: no value at all, a value holding a null string, and a value
    // holding only spaces. Each must leave the placeholder up without a debug line.
    void blankSourceShowsThePlaceholderQuietly_data()
    {
        QTest::addColumn<std::optional<QString>>("source");
        QTest::newRow("none") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("blanks") << std::optional<QString>(QStringLiteral("  "));
    }

    void blankSourceShowsThePlaceholderQuietly()
    {
        QFETCH(std::optional<QString>, source);
        DebugLines debug;
        View view;
        view.image.setSource(source);
        QVERIFY(view.image.isShowingPlaceholder());
        QVERIFY(!view.image.placeholder()->isHidden());
        QVERIFY(debug.lines().isEmpty());
    }

    void inlinePictureIsDecodedAtTheDecodeWidth()
    {
        View view;
        // The leading space and the trailing newline must not stop the text from being recognised
        // as a data URI.
        view.image.setSource(QStringLiteral(" ") + dataUriOf(pngOf(QSize(200, 100))) + QStringLiteral("\n"));
        QVERIFY(!view.image.isShowingPlaceholder());
        QVERIFY(view.image.placeholder()->isHidden());
        // The view decodes 40 pixels wide and keeps the proportions: a 200 by 100 picture becomes
        // 40 by 100 * 40 / 200 = 20.
        QCOMPARE(view.image.image().size(), QSize(40, 20));
        QCOMPARE(view.image.image().pixelColor(5, 5), QColor(Qt::red));
    }

    // Two kinds of failure are told apart. Text that cannot be parsed as a data URI stays silent
    // and is not cached. Text that parses but whose bytes are no picture, here "hello there",
    // prints one line, and its source stays in the cache because the parsing itself worked.
    void inlineTextThatIsNoPictureFails_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("cached");
        QTest::newRow("bad base64") << "data:image/png;base64,@@@@" << false << false;
        QTest::newRow("no comma") << "data:image/png;base64" << false << false;
        QTest::newRow("text, not a picture") << "data:text/plain,hello%20there" << true << true;
    }

    void inlineTextThatIsNoPictureFails()
    {
        QFETCH(QString, source);
        QFETCH(bool, printed);
        QFETCH(bool, cached);
        DebugLines debug;
        View view;
        view.image.setSource(source);
        QVERIFY(view.image.isShowingPlaceholder());
        QCOMPARE(debug.lines().size(), printed ? 1 : 0);
        if (printed) {
            QVERIFY(debug.lines().first().startsWith(QStringLiteral("Image failed to load (") + source + QStringLiteral("): ")));
            QCOMPARE(debug.categories().first(), QStringLiteral("quorvane.ui"));
        }
        // Inline sources go to the shared cache of the process, not to the view's own loader, so
        // entries outlive a test. The rows use different sources and therefore cannot see each
        // other's entry.
        QCOMPARE(DataUriImageCache::shared().contains(source), cached);
    }

    void dataUriParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QByteArray>>("bytes");
        QTest::newRow("base64") << "data:image/png;base64,aGVsbG8=" << std::optional<QByteArray>("hello");
        // The percent escapes are undone before the base64 step: %0A turns into a line break,
        // which the base64 step skips, and what is left decodes to "hello".
        QTest::newRow("base64 with line breaks") << "data:;base64,aGVs%0AbG8=" << std::optional<QByteArray>("hello");
        QTest::newRow("percent-encoded") << "data:,a%20b" << std::optional<QByteArray>("a b");
        QTest::newRow("media type parameters") << "data:text/plain;charset=utf-8,x" << std::optional<QByteArray>("x");
        // A character outside the base64 alphabet fails the whole text, unlike the line break
        // above. The result is no value, which differs from an empty byte array.
        QTest::newRow("broken base64") << "data:;base64,a$b" << std::optional<QByteArray>();
        // The text has a comma and something after it, so only the missing data: prefix can be the
        // reason for the refusal.
        QTest::newRow("no data scheme") << "http://x/,y" << std::optional<QByteArray>();
    }

    void dataUriParsing()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QByteArray>, bytes);
        QCOMPARE(parseDataUri(text), bytes);
    }

    void sameInlinePictureIsParsedOnce()
    {
        DataUriImageCache cache;
        const QString uri = dataUriOf(pngOf(QSize(4, 4)));
        // The first lookup parses and the other 99 are hits, which is why the count below stays at
        // 1.
        for (int i = 0; i < 100; ++i)
            QVERIFY(cache.lookup(uri));
        QCOMPARE(cache.parseCount(), 1);
    }

    void inlineCacheForgetsTheLeastRecentlyUsed()
    {
        // Plain text is enough here, since the cache keeps parsed bytes and lookup() does not need
        // them to be a picture.
        const auto uri = [](int i) { return QStringLiteral("data:,picture-%1").arg(i); };
        DataUriImageCache inOrder;
        for (int i = 1; i <= 65; ++i)
            inOrder.lookup(uri(i));
        // 65 different sources were looked up and 64 are kept, so the 65th pushed out the first
        // and nothing more.
        QCOMPARE(inOrder.size(), 64);
        QVERIFY(!inOrder.contains(uri(1)));
        QVERIFY(inOrder.contains(uri(2)));

        DataUriImageCache touched;
        for (int i = 1; i <= 64; ++i)
            touched.lookup(uri(i));
        // This lookup is a hit: it marks entry 2 as just used and does not parse. Entry 1 is then
        // the oldest when 65 arrives, and the parse count ends at 64 + 1 = 65.
        touched.lookup(uri(2));
        touched.lookup(uri(65));
        QVERIFY(touched.contains(uri(2)));
        QVERIFY(!touched.contains(uri(1)));
        QVERIFY(touched.contains(uri(3)));
        QCOMPARE(touched.parseCount(), 65);
    }

    void lruCacheHoldsCountAndCost()
    {
        // The loop bound is inclusive, so keys 0 to 300 make 301 inserts into a cache limited to
        // 300, and key 0, the oldest, has to go.
        LruCache<int> byCount(RemoteImageLoader::maxCachedImages);
        for (int i = 0; i <= RemoteImageLoader::maxCachedImages; ++i)
            byCount.insert(QString::number(i), i);
        QCOMPARE(byCount.size(), 300);
        QVERIFY(!byCount.contains(QStringLiteral("0")));

        // Here the cost limit of 100 decides, far below the 300 entries. "a" and "b" cost 60 + 30
        // = 90 together; reading "a" makes "b" the older one; "c" would bring the sum to 120, so
        // "b" is dropped and 60 + 30 = 90 remain.
        LruCache<int> byCost(300, 100);
        byCost.insert(QStringLiteral("a"), 1, 60);
        byCost.insert(QStringLiteral("b"), 2, 30);
        QCOMPARE(byCost.get(QStringLiteral("a")), std::optional<int>(1));
        byCost.insert(QStringLiteral("c"), 3, 30);
        // "b" was used least recently.
        QVERIFY(!byCost.contains(QStringLiteral("b")));
        QCOMPARE(byCost.totalCost(), 90);
    }

    // Up to 80 characters are shown whole. From 81 on the first 80 are kept and the ellipsis comes
    // on top, so a shortened source is 81 characters long.
    void failureLineShortensLongSources_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("shown");
        QTest::newRow("80 characters") << 80 << QString(80, QLatin1Char('x'));
        QTest::newRow("81 characters") << 81 << QString(80, QLatin1Char('x')) + QStringLiteral("…");
        QTest::newRow("200 characters") << 200 << QString(80, QLatin1Char('x')) + QStringLiteral("…");
    }

    void failureLineShortensLongSources()
    {
        QFETCH(int, length);
        QFETCH(QString, shown);
        QCOMPARE(imageFailureLine(QString(length, QLatin1Char('x')), QStringLiteral("boom")),
                 QStringLiteral("Image failed to load (") + shown + QStringLiteral("): boom"));
    }

    void decodeWidthFollowsThePixelRatio()
    {
        QCOMPARE(decodePixelWidthFor(420, 1.5), 630);
        // 101 * 1.25 is 126.25 and gives 126, so a fraction this small must not be rounded up to
        // another pixel.
        QCOMPARE(decodePixelWidthFor(101, 1.25), 126);
        QCOMPARE(decodePixelWidthFor(40, 1.0), 40);
    }

    void networkPictureLoadsWithoutCredentials()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("/logo.png"), answerWith(pngOf(QSize(80, 80), Qt::blue)));
        View view;
        view.image.setSource(server.origin() + QStringLiteral("/logo.png"));
        // Still the placeholder: the reply can only be handled once events run, which happens in
        // the wait on the next line.
        QVERIFY(view.image.isShowingPlaceholder());
        QTRY_VERIFY(!view.image.isShowingPlaceholder());
        QCOMPARE(view.image.image().size(), QSize(40, 40));
        QCOMPARE(view.image.image().pixelColor(1, 1), QColor(Qt::blue));
        QCOMPARE(server.requests().size(), 1);
        const RecordedRequest request = server.requests().first();
        QVERIFY(!request.headers.contains("authorization"));
        QVERIFY(!request.headers.contains("cookie"));
        QVERIFY(!request.headers.contains("proxy-authorization"));

        // A second view of the same picture is served from the cache at once.
        RemoteImage again(nullptr, 40, nullptr, &view.loader);
        // The hit depends on handing this image the loader of the first view. There is no wait
        // before the next check, so a cached picture has to be in place by the time setSource()
        // returns.
        again.setSource(server.origin() + QStringLiteral("/logo.png"));
        QVERIFY(!again.isShowingPlaceholder());
        QCOMPARE(server.requests().size(), 1);
    }

    void loadsOfOnePictureShareOneRequest()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("/a.png"), answerWith(pngOf(QSize(10, 10))));
        RemoteImageLoader loader;
        RemoteImage first(nullptr, 40, nullptr, &loader);
        RemoteImage second(nullptr, 40, nullptr, &loader);
        // No events run between the two calls, so the second image asks while the first request is
        // still open. It has to join that request, because the cache cannot hold the picture yet.
        first.setSource(server.origin() + QStringLiteral("/a.png"));
        second.setSource(server.origin() + QStringLiteral("/a.png"));
        QTRY_VERIFY(!first.isShowingPlaceholder() && !second.isShowingPlaceholder());
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(loader.cachedCount(), 1);
    }

    // The local file is a real, readable picture, so the file address and the bare path cannot
    // fail for want of a file; they fail because of the kind of address.
    void otherSchemesAreRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("local.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOf(QSize(8, 8)));
        // Closing flushes the bytes to disk, so the complete picture is there before any view is
        // pointed at it.
        file.close();

        for (const QString &source : {QUrl::fromLocalFile(path).toString(), QStringLiteral("qrc:/brand/logo.png"),
                                      QStringLiteral("ftp://127.0.0.1/x.png"), path}) {
            DebugLines debug;
            View view;
            view.image.setSource(source);
            // The line may be printed after setSource() has returned, so it is awaited. The
            // placeholder is checked only after that, when the load has reached its end.
            QTRY_COMPARE(debug.lines().size(), 1);
            QVERIFY2(debug.lines().first().startsWith(QStringLiteral("Image failed to load (") + source), qPrintable(source));
            QVERIFY(view.image.isShowingPlaceholder());
        }
    }

    // The check for inline data is case-sensitive. An upper-case prefix sends the text to the
    // network side, where it fails with one line, and the inline cache never gets to hold it
    // although the bytes are a proper picture.
    void upperCaseDataIsANetworkAddress()
    {
        DebugLines debug;
        View view;
        const QString source = QStringLiteral("DATA:image/png;base64,") + QString::fromLatin1(pngOf(QSize(4, 4)).toBase64());
        view.image.setSource(source);
        QTRY_COMPARE(debug.lines().size(), 1);
        QVERIFY(view.image.isShowingPlaceholder());
        QVERIFY(!DataUriImageCache::shared().contains(source));
    }

    void redirectToALocalFileIsNotFollowed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOf(QSize(8, 8)));
        file.close();
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        // The target exists and would decode, so if the redirect were followed the placeholder
        // would give way to the picture and the check at the end would fail.
        server.route("GET", QStringLiteral("/moved"),
                     ScriptedReply::text(302, {}).withHeader("Location", QUrl::fromLocalFile(path).toEncoded()));
        DebugLines debug;
        View view;
        view.image.setSource(server.origin() + QStringLiteral("/moved"));
        QTRY_COMPARE(debug.lines().size(), 1);
        QVERIFY(view.image.isShowingPlaceholder());
    }

    // One row fails by status, the other by content: a 200 reply announced as image/png whose body
    // is HTML.
    void failuresPrintOneLine_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found") << 404 << QByteArray("missing");
        QTest::newRow("not a picture") << 200 << QByteArray("<html>hello</html>");
    }

    void failuresPrintOneLine()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("/x"), answerWith(body, status));
        DebugLines debug;
        View view;
        view.image.setSource(server.origin() + QStringLiteral("/x"));
        QTRY_COMPARE(debug.lines().size(), 1);
        QVERIFY(debug.lines().first().startsWith(QStringLiteral("Image failed to load (") + server.origin() + QStringLiteral("/x") + QStringLiteral("): ")));
        QVERIFY(view.image.isShowingPlaceholder());
        // A failed load leaves no entry, so the cache does not answer a later request for this
        // address with the failure.
        QCOMPARE(view.loader.cachedCount(), 0);
    }

    void picturesOverTheSizeCapAreDropped()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        QByteArray big = pngOf(QSize(300, 300));
        // The padding alone is twice the cap of 10000 bytes, so the reply is too large however
        // well the one-colour picture compresses.
        big.append(QByteArray(20000, '\0')); // still a valid PNG followed by padding
        server.route("GET", QStringLiteral("/big.png"), answerWith(big));
        server.route("GET", QStringLiteral("/small.png"), answerWith(pngOf(QSize(4, 4))));
        DebugLines debug;
        View view;
        view.loader.setMaxDownloadBytes(10000);
        view.image.setSource(server.origin() + QStringLiteral("/big.png"));
        QTRY_COMPARE(debug.lines().size(), 1);
        QVERIFY(debug.lines().first().contains(QStringLiteral("larger than 10000 bytes")));
        QVERIFY(view.image.isShowingPlaceholder());

        // The same view and loader are used again to show that a dropped download does not block
        // the next one and that the cap lets smaller pictures through.
        view.image.setSource(server.origin() + QStringLiteral("/small.png"));
        QTRY_VERIFY(!view.image.isShowingPlaceholder());
    }

    void picturesOfUnannouncedSizeAreCutOffAtTheCap()
    {
        // A server that sends no length, only the body until it closes: the shared test server
        // always announces the length, so this one is a bare socket.
        QTcpServer endless;
        // Port 0 lets the system pick a free port; serverPort() gives the real one for the address
        // below.
        QVERIFY(endless.listen(QHostAddress::LocalHost, 0));
        int written = 0;
        connect(&endless, &QTcpServer::newConnection, &endless, [&endless, &written] {
            QTcpSocket *socket = endless.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, &written] {
                socket->readAll();
                // Without a Content-Length the body ends when the connection closes, so the loader
                // cannot refuse by header and has to count the bytes as they arrive.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n");
                socket->write(pngOf(QSize(2, 2)));
                // 64 blocks of 4096 bytes are 262144, about 26 times the cap. The body begins with
                // a valid picture, so being undecodable is not what makes it fail.
                for (int i = 0; i < 64; ++i)
                    written += int(socket->write(QByteArray(4096, '\0')));
                // disconnectFromHost() sends what is still queued before it closes; aborting would
                // throw away the bytes the test counts on.
                socket->disconnectFromHost();
            });
        });
        DebugLines debug;
        View view;
        view.loader.setMaxDownloadBytes(10000);
        view.image.setSource(QStringLiteral("http://127.0.0.1:%1/stream.png").arg(endless.serverPort()));
        QTRY_COMPARE(debug.lines().size(), 1);
        // Shows that the server really offered more than the cap, so the failure was not caused by
        // a body that ended early.
        QVERIFY(written > 10000);
        QVERIFY(debug.lines().first().contains(QStringLiteral("larger than 10000 bytes")));
        QVERIFY(view.image.isShowingPlaceholder());
    }

    void newSourceDropsThePreviousLoad()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("/first.png"), answerWith(pngOf(QSize(4, 4), Qt::red)));
        server.route("GET", QStringLiteral("/second.png"), answerWith(pngOf(QSize(4, 4), Qt::green)));
        View view;
        view.image.setSource(server.origin() + QStringLiteral("/first.png"));
        // Replaces the source before any event has run, so the first load is still open when the
        // second starts.
        view.image.setSource(server.origin() + QStringLiteral("/second.png"));
        QTRY_VERIFY(!view.image.isShowingPlaceholder());
        // The wait gives a late first reply time to arrive. If it were still applied, the pixel
        // would turn red after green was shown.
        QTest::qWait(50);
        QCOMPARE(view.image.image().pixelColor(0, 0), QColor(Qt::green));
    }
};

QTEST_MAIN(TestRemoteImage)
#include "tst_remoteimage.moc"
