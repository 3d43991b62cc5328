/*
 * Checks the room QR card from its drawing to its ways out, the ZIP archive and the print grid,
 * and the loading of the hotel logo that goes on it. Cards are rendered to PNG, read back and
 * judged by their pixels or by decoding the QR code. The logo is fetched from a scripted local
 * server, while its time limit runs on fake timers that move only when a test advances them.
 * Archives are built in memory and opened again with QuaZip. The app fonts are loaded once before
 * the tests, as the cards carry text.
 */
#include "ui/theme.h"
#include "core/api/apiexception.h"
#include "features/rooms/hotellogo.h"
#include "features/rooms/roomqrcard.h"
#include "features/rooms/roomqrprint.h"
#include "features/rooms/roomqrzip.h"
#include "support/faketime.h"
#include "support/qrdecode.h"
#include "support/scriptedhttpserver.h"
#include "support/taskprobe.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace {

using namespace std::chrono_literals;

const QString roomLink = QStringLiteral("https://guest.example.com/menu/grand-palace?mode=guest&room=R101-7FQ2ZK");
// Has to differ from white and from AppColor::brand, because the tests tell logo, plate and QR
// modules apart by exact colour.
const QColor logoColour{0x22, 0x88, 0x44};

// PNG is lossless, so a colour put in here can be compared exactly after the picture has been
// loaded again.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Id and label are the same, so rooms given equal labels also share an id. The file name tests use
// such rooms.
RoomQr roomQr(const QString &label)
{
    RoomQr room;
    room.id = label;
    room.label = label;
    return room;
}

// Pixels on the card of the QR's centre and of a point right: in card coordinates, the QR
// square starts at (152, 160).
QPoint qrPoint(qreal x, qreal y)
{
    // The middle of the QR square, (360, 360), lands on card pixel (512, 520), which is half the
    // card's width of 1024. Fractions are cut off, not rounded.
    return QPoint(int(152 + x), int(160 + y));
}

} // namespace

class TestRoomQrCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the other slots and skips them if it fails, so no card is judged
    // with a fallback font.
    void initTestCase() { QVERIFY(loadAppFonts()); }

    // The long link has 71 + 5 + 300 = 376 characters, which needs a much denser code. With a logo
    // on top, the modules it hides have to be made up for by the code's error correction, so
    // smaller modules are the harder case.
    void cardIsAPngThatDecodesToItsLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("withLogo");
        QTest::newRow("room link") << roomLink << false;
        QTest::newRow("room link, logo") << roomLink << true;
        QTest::newRow("short") << QStringLiteral("R1") << true;
        QTest::newRow("long link, logo") << roomLink + QStringLiteral("&ref=") + QString(300, QLatin1Char('x')) << true;
    }

    void cardIsAPngThatDecodesToItsLink()
    {
        QFETCH(QString, link);
        QFETCH(bool, withLogo);
        const QImage logo = withLogo ? solid(QSize(64, 64), logoColour) : QImage();
        const QByteArray png = renderRoomQrCardPng(link, QStringLiteral("Grand Palace"), QStringLiteral("Room 101"), logo);
        // The eight bytes every PNG file starts with. Passing the format to fromData() below also
        // keeps another image type from being accepted.
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage card = QImage::fromData(png, "PNG");
        QCOMPARE(card.size(), QSize(1024, 1200));
        // The whole list is compared: exactly one code may be found on the card, and it must hold
        // the link unchanged.
        QCOMPARE(decodeQr(card), QStringList{link});
    }

    // The logo is twice as wide as high, yet has to fill a square. The points sampled run outwards
    // from the centre at 360: 60 to the left is still logo, 75 to the right is plate, 86 to the
    // right is ring. The point 64 up and 64 left is outside the rounded corner and so shows the
    // plate.
    void plateAndLogoOnlyWithALogo()
    {
        const QImage plain = QImage::fromData(renderRoomQrCardPng(roomLink, QStringLiteral("H"), QStringLiteral("R"), QImage()));
        const QImage logo = solid(QSize(40, 20), logoColour);
        const QImage marked = QImage::fromData(renderRoomQrCardPng(roomLink, QStringLiteral("H"), QStringLiteral("R"), logo));

        // The logo fills its rounded square (stretched), its corners cut by the clip.
        QCOMPARE(marked.pixelColor(qrPoint(360, 360)), logoColour);
        QCOMPARE(marked.pixelColor(qrPoint(300, 360)), logoColour);
        QCOMPARE(marked.pixelColor(qrPoint(296, 296)), QColor(Qt::white));
        // The plate between the logo and the ring is white, the ring in the brand colour.
        QCOMPARE(marked.pixelColor(qrPoint(435, 360)), QColor(Qt::white));
        QCOMPARE(marked.pixelColor(qrPoint(446, 360)), AppColor::brand);
        // Without a logo the code runs through the centre: no logo colour, modules there.
        int logoPixels = 0;
        int modules = 0;
        // Covers 86 pixels to each side of the centre, 274 to 445, which is where plate and ring
        // sit on a card with a logo. Of these 172 x 172 = 29584 pixels, more than 1000 must be in
        // the brand colour, so the middle was not left blank.
        for (int y = 274; y < 446; ++y) {
            for (int x = 274; x < 446; ++x) {
                const QColor colour = plain.pixelColor(qrPoint(x, y));
                logoPixels += colour == logoColour;
                modules += colour == AppColor::brand;
            }
        }
        QCOMPARE(logoPixels, 0);
        QVERIFY(modules > 1000);
    }

    // Long text comes with spaces, where lines could be broken, and without any, where only
    // shrinking or cutting helps. Wide letters such as W and M make the overflow as large as
    // possible.
    void textsAreCentredAndLongOnesStayInsideTheMargins_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::newRow("short") << QStringLiteral("Grand Palace") << QStringLiteral("Room 101");
        QTest::newRow("long") << QString(200, QLatin1Char('W')) << QStringLiteral("Presidential suite ").repeated(10);
        QTest::newRow("long without spaces") << QStringLiteral("Hôtel").repeated(60) << QString(150, QLatin1Char('M'));
    }

    void textsAreCentredAndLongOnesStayInsideTheMargins()
    {
        QFETCH(QString, title);
        QFETCH(QString, label);
        // RGB32 has no alpha channel, so pixel() reports full opacity and can be compared directly
        // with the QRgb of white.
        const QImage card = QImage::fromData(renderRoomQrCardPng(roomLink, title, label, QImage()))
                                .convertToFormat(QImage::Format_RGB32);
        const QRgb white = QColor(Qt::white).rgb();
        for (int y = 0; y < card.height(); ++y) {
            // Columns 45 and 978 mirror each other on a card 1024 wide (1023 - 45 = 978). Each of
            // these columns must be white over the full height, which holds the text and the QR
            // code inside the margins.
            for (int x : {0, 10, 30, 45, 978, 990, 1023}) {
                if (card.pixel(x, y) != white)
                    QFAIL(qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
            }
        }
        // Each text's ink is centred on the card.
        for (const auto &[top, bottom] : {std::pair{70, 130}, std::pair{920, 1010}, std::pair{1020, 1060}}) {
            // Starting values that any ink replaces. A band without ink keeps right at -1, below
            // left, and so fails the check that follows.
            int left = card.width();
            int right = -1;
            for (int y = top; y < bottom; ++y) {
                for (int x = 0; x < card.width(); ++x) {
                    if (card.pixel(x, y) != white) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            QVERIFY2(right > left, "a text line has no ink");
            // Allows 8 pixels, since the ink of a text rarely fills its box evenly. Ink from 300
            // to 730 has its middle at 515, 3 off, and passes; from 300 to 746 it is 523, 11 off,
            // and fails.
            QVERIFY2(std::abs((left + right) / 2 - 512) <= 8, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        }
    }

    // A QR code holds at most 2953 bytes, so 3000 can't fit at any size. The message must name the
    // room, so that the user can tell which one of a batch went wrong.
    void linkTooLongForAQrCodeFailsWithAMessage()
    {
        try {
            renderRoomQrCardPng(QString(3000, QLatin1Char('x')), QStringLiteral("H"), QStringLiteral("Room 7"), QImage());
            // Reached only when nothing was thrown; QFAIL then returns from the test.
            QFAIL("no failure");
        } catch (const ApiException &error) {
            QVERIFY2(error.message().contains(QStringLiteral("Room 7")), qPrintable(error.message()));
        }
    }

    void logoLoads()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("/logo.png"), ScriptedReply::text(200, pngOf(solid(QSize(30, 20), logoColour)), "image/png"));
        FakeTimerService timers;
        // The load uses a real local socket, so the waiting below has to keep the event loop
        // running.
        TaskProbe<QImage> probe(loadHotelLogo(server.origin() + QStringLiteral("/logo.png"), timers));
        QTRY_VERIFY(probe.isDone());
        QCOMPARE(probe.value().size(), QSize(30, 20));
        QCOMPARE(probe.value().pixelColor(5, 5), logoColour);
        // The logo is fetched as a public picture: the staff member's credentials must not go to
        // whatever host the address names.
        QVERIFY(!server.requests().first().headers.contains("authorization"));
        // A finished load has to take its time limit down with it, or the timer would fire later
        // for nothing.
        QCOMPARE(timers.pendingCount(), 0);
    }

    // Each row breaks the load at a different point: the status, the decoding, the connection, the
    // body size and the decoded size. All must end in a null image.
    void failingLogoGivesNone_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ScriptedReply>("reply");
        QTest::newRow("404") << QStringLiteral("/missing.png") << ScriptedReply{};
        QTest::newRow("garbage") << QStringLiteral("/logo.png") << ScriptedReply::text(200, "<html>not a picture</html>", "image/png");
        QTest::newRow("connection closed") << QStringLiteral("/logo.png") << ScriptedReply::close();
        // A valid PNG stands in front of the filler, and a decoder could read it and ignore the
        // rest. A null result therefore comes from the size limit and not from broken data.
        QTest::newRow("body over 10 MB") << QStringLiteral("/logo.png")
                                         << ScriptedReply::text(200, pngOf(solid(QSize(8, 8), Qt::red)) + QByteArray(11 * 1024 * 1024, 'x'), "image/png");
        // Without an announced length the limit can't be applied up front; it has to act on the
        // bytes as they arrive.
        QTest::newRow("body over 10 MB, its length not announced")
            << QStringLiteral("/logo.png")
            << ScriptedReply::text(200, pngOf(solid(QSize(8, 8), Qt::red)) + QByteArray(40 * 1024 * 1024, 'x'), "image/png")
                   .withoutLength();
        // 25 MB once decoded: over the logo's limit, though under Qt's own.
        QTest::newRow("picture too big to decode") << QStringLiteral("/logo.png")
                                                   << ScriptedReply::text(200, pngOf(solid(QSize(2500, 2500), Qt::white)), "image/png");
    }

    void failingLogoGivesNone()
    {
        QFETCH(QString, path);
        QFETCH(ScriptedReply, reply);
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        // The 404 row leaves the server without a route for its path, so the reply in its table
        // row goes unused.
        if (path != QLatin1String("/missing.png"))
            server.route("GET", path, reply);
        FakeTimerService timers;
        TaskProbe<QImage> probe(loadHotelLogo(server.origin() + path, timers));
        // This wait is in real time, longer than the default because tens of megabytes may pass
        // through the socket. The fake timers are not advanced, so the load's own time limit can't
        // be what ends it.
        QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), 20000);
        // A missing logo is not an error: the task finishes normally with a null image, which the
        // card renderer takes as "no logo".
        QVERIFY(!probe.failed());
        QVERIFY(probe.value().isNull());
        // Asked for (a closed connection is retried once by the network stack).
        QVERIFY(!server.requests().isEmpty());
    }

    void stalledLogoGivesNoneAfterTheTimeLimit()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("/logo.png"), ScriptedReply::hang());
        FakeTimerService timers;
        TaskProbe<QImage> probe(loadHotelLogo(server.origin() + QStringLiteral("/logo.png"), timers));
        // The clock is moved only after the request has reached the server, so the load is surely
        // under way. The limit is then pinned to the millisecond: at 19,999 ms it still waits, at
        // 20,000 ms it gives up.
        QTRY_COMPARE(server.requests().size(), 1);
        timers.advance(19'999ms);
        // Gives an early finish the chance to show before the check that the load is still
        // running.
        QCoreApplication::processEvents();
        QVERIFY(!probe.isDone());
        timers.advance(1ms);
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.value().isNull());
    }

    void addressesOtherThanHttpAreNotRead_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << QStringLiteral("file://%1");
        QTest::newRow("plain path") << QStringLiteral("%1");
        QTest::newRow("qrc") << QStringLiteral("qrc:/brand/logo-color.png");
        QTest::newRow("blank") << QStringLiteral("  ");
    }

    // The %1 rows get the path of a PNG that really exists and can be read. A null image thus
    // means that the address was turned down, not that the file was missing. No address at all
    // gives the same result.
    void addressesOtherThanHttpAreNotRead()
    {
        QFETCH(QString, address);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("logo.png"));
        QVERIFY(solid(QSize(8, 8), Qt::red).save(file));
        FakeTimerService timers;
        TaskProbe<QImage> probe(loadHotelLogo(address.contains(QLatin1String("%1")) ? address.arg(file) : address, timers));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.value().isNull());
        TaskProbe<QImage> none(loadHotelLogo(std::nullopt, timers));
        QTRY_VERIFY(none.isDone());
        QVERIFY(none.value().isNull());
    }

    // A name is the label's slug plus "-qr", and later rooms with the same slug get -2, -3 and so
    // on. Counting goes by slug across the whole list, so 102 in between doesn't reset 101. A
    // label with nothing usable takes "qr" as its slug. "A qr 2" ends in "-qr-2-qr", which keeps
    // it apart from the second "A", "a-qr-2".
    void zipEntryNames_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("clashing slugs") << QStringList{"Room 1", "room-1", "ROOM 1!"}
                                        << QStringList{"room-1-qr.png", "room-1-qr-2.png", "room-1-qr-3.png"};
        QTest::newRow("symbols only") << QStringList{"!!!"} << QStringList{"qr-qr.png"};
        QTest::newRow("clash after another name") << QStringList{"101", "102", "101", "101"}
                                                  << QStringList{"101-qr.png", "102-qr.png", "101-qr-2.png", "101-qr-3.png"};
        QTest::newRow("a label that looks numbered") << QStringList{"A qr 2", "A", "A"}
                                                     << QStringList{"a-qr-2-qr.png", "a-qr.png", "a-qr-2.png"};
    }

    void zipEntryNames()
    {
        QFETCH(QStringList, labels);
        QFETCH(QStringList, names);
        QList<RoomQr> rooms;
        for (const QString &label : labels)
            rooms.append(roomQr(label));
        QCOMPARE(roomQrZipEntryNames(rooms), names);
    }

    void zipReadsBackWithNamesModesAndBytes()
    {
        const QList<RoomQrCard> cards{{roomQr(QStringLiteral("Room 1")), QByteArray("first")},
                                      {roomQr(QStringLiteral("room-1")), QByteArray(5000, 'z')},
                                      {roomQr(QStringLiteral("Suite Ünder")), QByteArray("third")}};
        QByteArray archive = zipRoomQrCards(cards);
        // Not opened here: QuaZip opens the device itself in the mode it needs.
        QBuffer buffer(&archive);
        QuaZip zip(&buffer);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        QList<QuaZipFileInfo64> infos = zip.getFileInfoList64();
        QCOMPARE(infos.size(), 3);
        // The first two labels share the slug "room-1", so the second is numbered. In the third,
        // the Ü is dropped and together with the space leaves a single hyphen.
        const QStringList expected{"room-1-qr.png", "room-1-qr-2.png", "suite-nder-qr.png"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(infos[i].name, expected[i]);
            // The file mode sits in the upper 16 bits of the external attributes. Unzip tools read
            // it as a Unix mode only if the upper byte of versionCreated names Unix, so this check
            // and the next belong together.
            QCOMPARE(infos[i].externalAttr >> 16, 0100644u); // a regular file, rw-r--r--
            QCOMPARE(infos[i].versionCreated >> 8, 3); // Unix attributes
            QCOMPARE(infos[i].flags & 0x800, 0x800); // UTF-8 names
            QCOMPARE(infos[i].uncompressedSize, quint64(cards[i].png.size()));
            // QuaZipFile reads whichever entry is current in the archive, so the entry has to be
            // selected before it is opened.
            QVERIFY(zip.setCurrentFile(expected[i]));
            QuaZipFile entry(&zip);
            QVERIFY(entry.open(QIODevice::ReadOnly));
            QCOMPARE(entry.readAll(), cards[i].png);
        }
    }

    // Counts other than 1 and 4 get the grid for six; the row with 3 pins that fallback.
    void gridForCardsPerPage_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("4") << 4 << 2 << 2;
        QTest::newRow("6") << 6 << 2 << 3;
        QTest::newRow("anything else") << 3 << 2 << 3;
    }

    void gridForCardsPerPage()
    {
        QFETCH(int, perPage);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const QrCardGrid grid = QrCardGrid::forCardsPerPage(perPage);
        QCOMPARE(grid.columns, columns);
        QCOMPARE(grid.rows, rows);
    }

    void cardBoxesOnAnA4Page()
    {
        // A4 in points, 1/72 inch each.
        const QSizeF a4(595.28, 841.89);
        const QRectF whole = qrCardBox(a4, QrCardGrid{1, 1}, 0);
        // The 24 on each side is a page margin of 20 plus 4 around the cell, which takes 48 off
        // both width and height.
        QCOMPARE(whole, QRectF(24, 24, 595.28 - 48, 841.89 - 48));
        // Six to a page: row-major, cells of (555.28 / 2) x (801.89 / 3) less 4 on each side.
        const QRectF fourth = qrCardBox(a4, QrCardGrid{2, 3}, 3);
        // Index 3 in two columns is row 1, column 1, counted from 0. That puts the corner at about
        // (301.64, 291.30) and makes the box about 269.64 x 259.30.
        QCOMPARE(fourth.topLeft(), QPointF(20 + 555.28 / 2 + 4, 20 + 801.89 / 3 + 4));
        QCOMPARE(fourth.size(), QSizeF(555.28 / 2 - 8, 801.89 / 3 - 8));
    }
};

// Creates the application object before any slot runs; loading fonts and drawing text need one.
QTEST_MAIN(TestRoomQrCard)
#include "tst_roomqrcard.moc"
