/*
 * Renders a QR code view into an image, without showing it, and reads the picture back with a
 * decoder or pixel by pixel. Logos come from a scripted HTTP server through a RemoteImageLoader
 * and arrive while the event loop runs, so those tests wait before they judge. The loader is
 * created before the view in each test, so it outlives the view that was given a pointer to it.
 */
#include "support/qrdecode.h"
#include "support/scriptedhttpserver.h"
#include "ui/qrcodeview.h"
#include "ui/remoteimageloader.h"

#include <QBuffer>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <qrcodegen.hpp>

namespace {

// The view drawn on a light page with room around it, as a scanner sees a screen.
QImage shot(QrCodeView &view, int border = 20)
{
    const QImage drawn = view.grab().toImage();
    // The border is added on both sides: a view of 220 becomes a page of 260. The format has no
    // alpha, so what is drawn lies on solid white.
    QImage page(drawn.size() + QSize(2 * border, 2 * border), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(border, border, drawn);
    return page;
}

// One flat colour in a lossless format, so the colour stays exact after the logo is loaded and
// scaled, and a single pixel is enough to recognise it.
QByteArray pngOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before the image is saved into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QString roomLink = QStringLiteral("https://guest.example.com/menu/grand-palace?mode=guest&room=R101-7FQ2ZK");

} // namespace

class TestQrCodeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawnCodeDecodesBack_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("size");
        QTest::newRow("room link at 220") << roomLink << 220;
        QTest::newRow("room link at 160") << roomLink << 160;
        QTest::newRow("short text") << QStringLiteral("R101") << 120;
        // More text needs more modules, so this row also gets a larger size to keep them big
        // enough to read.
        QTest::newRow("long link at 300") << roomLink + QStringLiteral("&utm=") + QString(120, QLatin1Char('x')) << 300;
        QTest::newRow("odd size") << roomLink << 237;
    }

    void drawnCodeDecodesBack()
    {
        QFETCH(QString, data);
        QFETCH(int, size);
        RemoteImageLoader loader;
        QrCodeView view(data, size, {}, AppColor::brand, nullptr, &loader);
        QCOMPARE(view.size(), QSize(size, size));
        // Compared as a list, so the picture must hold exactly one code with exactly this text.
        QCOMPARE(decodeQr(shot(view)), QStringList{data});
    }

    void modulesAreSolidSquaresInTheColour()
    {
        RemoteImageLoader loader;
        QrCodeView view(roomLink, 220, {}, AppColor::brand, nullptr, &loader);
        // In this format pixels are opaque, so their values can be compared directly with rgb() of
        // the two colours.
        const QImage drawn = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // No smoothing: only the code's colour and white.
        QSet<QRgb> colours;
        // Every pixel is visited, since a single blended one on a module's edge would add a third
        // colour to the set.
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                colours.insert(drawn.pixel(x, y));
        }
        QCOMPARE(colours, (QSet<QRgb>{AppColor::brand.rgb(), QColor(Qt::white).rgb()}));
        // The quiet margin of 4% (8.8 px) is white, the finder pattern starts right after it.
        QCOMPARE(drawn.pixelColor(8, 8), QColor(Qt::white));
        // The margin ends inside pixel 8, so pixel 10 is clear of that edge and lies in the dark
        // outer ring of the finder pattern.
        QCOMPARE(drawn.pixelColor(10, 10), AppColor::brand);
    }

    void codeUsesLevelHAndTheSmallestVersion()
    {
        const std::optional<qrcodegen::QrCode> code = encodeQrCode(QStringLiteral("R101"));
        QVERIFY(code);
        QCOMPARE(code->getErrorCorrectionLevel(), qrcodegen::QrCode::Ecc::HIGH);
        // Four characters fit in version 1, the smallest code, even at the highest correction
        // level.
        QCOMPARE(code->getVersion(), 1);
        // 4000 characters are more than the largest code can hold at this level; the result is
        // then empty instead of an exception.
        QVERIFY(!encodeQrCode(QString(4000, QLatin1Char('x'))));
    }

    void metrics_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("margin");
        QTest::addColumn<qreal>("plate");
        QTest::addColumn<qreal>("ring");
        // Margin and plate scale with the size, at 4% and 24%: 220 gives 8.8 and 52.8. The ring
        // does not keep to one ratio: in proportion to the 500 row it would be 1.76 at 220 and 9.6
        // at 1200, but it is 2 and 8.
        QTest::newRow("220") << 220.0 << 8.8 << 52.8 << 2.0;
        QTest::newRow("500") << 500.0 << 20.0 << 120.0 << 4.0;
        QTest::newRow("1200") << 1200.0 << 48.0 << 288.0 << 8.0;
    }

    void metrics()
    {
        QFETCH(qreal, size);
        QFETCH(qreal, margin);
        QFETCH(qreal, plate);
        QFETCH(qreal, ring);
        const QrViewMetrics metrics = QrViewMetrics::forSize(size);
        // Products such as 220 * 0.04 need not be exact in floating point, so they are compared
        // with a relative tolerance. That works here because no expected value is zero.
        QVERIFY(qFuzzyCompare(metrics.margin, margin));
        QVERIFY(qFuzzyCompare(metrics.plateSide, plate));
        QVERIFY(qFuzzyCompare(metrics.ringWidth, ring));
    }

    void noLogoMeansNoPlate_data()
    {
        QTest::addColumn<QString>("logo");
        QTest::newRow("none") << QString();
        // A logo of spaces counts as no logo and must not lead to a request.
        QTest::newRow("blank") << QStringLiteral("  ");
    }

    void noLogoMeansNoPlate()
    {
        QFETCH(QString, logo);
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        RemoteImageLoader loader;
        QrCodeView view(roomLink, 220, logo, AppColor::brand, nullptr, &loader);
        // Gives the event loop time to bring in a request, so that finding none afterwards means
        // something.
        QTest::qWait(20);
        QVERIFY(!view.hasPlate());
        QVERIFY(server.requests().isEmpty());
    }

    void logoPlateArrivesAndTheCodeStillReads()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("/logo.png"), ScriptedReply::text(200, pngOf(QSize(64, 64), QColor(0x22, 0x88, 0x44)), "image/png"));
        RemoteImageLoader loader;
        QrCodeView view(roomLink, 260, server.origin() + QStringLiteral("/logo.png"), AppColor::brand, nullptr, &loader);
        // Loading takes a turn of the event loop, so the code is drawn without a plate first and
        // the plate comes when the image is there.
        QVERIFY(!view.hasPlate());
        QTRY_VERIFY(view.hasPlate());
        const QImage drawn = view.grab().toImage();
        // The centre of a view of 260 is 130, which the logo covers.
        QCOMPARE(drawn.pixelColor(130, 130), QColor(0x22, 0x88, 0x44));
        // The plate hides part of the modules, and the high correction level is what lets the code
        // still be read.
        QCOMPARE(decodeQr(shot(view)), QStringList{roomLink});
        // The logo's address may belong to any host, so its request must not carry the app's
        // credentials.
        QVERIFY(!server.requests().first().headers.contains("authorization"));
    }

    void failingLogoLeavesTheCodeWithoutPlate()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        RemoteImageLoader loader;
        QrCodeView view(roomLink, 220, server.origin() + QStringLiteral("/missing.png"), AppColor::brand, nullptr, &loader);
        // First waits until the request was really made, then gives the reply time to arrive.
        // Without both, the check could pass before the failure had happened.
        QTRY_COMPARE(server.requests().size(), 1);
        QTest::qWait(50);
        QVERIFY(!view.hasPlate());
        QCOMPARE(decodeQr(shot(view)), QStringList{roomLink});
    }

    void newLogoReplacesTheOld()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("/a.png"), ScriptedReply::text(200, pngOf(QSize(8, 8), Qt::red), "image/png"));
        server.route("GET", QStringLiteral("/b.png"), ScriptedReply::text(200, pngOf(QSize(8, 8), Qt::green), "image/png"));
        RemoteImageLoader loader;
        QrCodeView view(roomLink, 220, server.origin() + QStringLiteral("/a.png"), AppColor::brand, nullptr, &loader);
        QTRY_VERIFY(view.hasPlate());
        view.setLogo(server.origin() + QStringLiteral("/b.png"));
        // The old plate goes as soon as the logo changes, so the red one is not left standing
        // while the green one loads.
        QVERIFY(!view.hasPlate());
        QTRY_VERIFY(view.hasPlate());
        QCOMPARE(view.grab().toImage().pixelColor(110, 110), QColor(Qt::green));
        view.setLogo(QString());
        // Clearing the logo takes effect at once, with no load to wait for.
        QVERIFY(!view.hasPlate());
    }
};

QTEST_MAIN(TestQrCodeView)
#include "tst_qrcodeview.moc"
