/*
 * Checks small interface pieces against exact sizes, fonts, colours and texts. Most values are
 * read through getters; where the drawing itself matters, the widget is grabbed into an image and
 * its pixels are compared. Qt Test calls initTestCase once before the rest, so the widgets are
 * built under the app theme, the one thing the tests share.
 */
#include "core/assets.h"
#include "ui/applogo.h"
#include "ui/fieldlabel.h"
#include "ui/iconactionbutton.h"
#include "ui/infocard.h"
#include "ui/theme.h"

#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

class TestKitPieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void logoSizes_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("fontSize");
        QTest::newRow("small") << false << 28 << 17;
        QTest::newRow("large") << true << 44 << 27;
    }
    void logoSizes()
    {
        QFETCH(bool, large);
        QFETCH(int, height);
        QFETCH(int, fontSize);
        AppLogo logo(large);
        QCOMPARE(logo.markHeight(), height);
        QCOMPARE(logo.sizeHint().height(), height);
        QCOMPARE(logo.wordmarkFont().pixelSize(), fontSize);
        QCOMPARE(logo.wordmarkFont().weight(), QFont::Bold);
        QCOMPARE(logo.wordmarkColor(), QColor("#121A2B"));
        QCOMPARE(logo.accessibleName(), "Quorvane");
        QVERIFY(logo.hasPicture());
        // Picture, a quarter of the height, then the wordmark.
        QVERIFY(logo.sizeHint().width() > height + height / 4);
    }

    // The picture fills its h x h square, scaled from the source with a smoothing filter.
    void logoPictureIsTheSourceAtTheMarkHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("small") << 28;
        QTest::newRow("large") << 44;
    }
    void logoPictureIsTheSourceAtTheMarkHeight()
    {
        QFETCH(int, height);
        LogoMark logo(height);
        // A widget that was never shown or laid out has a default size, so it gets its hint before
        // the grab.
        logo.resize(logo.sizeHint());
        // Both images use one format, so their pixels can be compared channel by channel.
        const QImage drawn = logo.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);

        // Unparented, the mark is a window: its grab has the window's background under the picture.
        QImage expected(height, height, QImage::Format_ARGB32_Premultiplied);
        expected.fill(logo.palette().color(logo.backgroundRole()));
        // The temporary painter ends with this statement, so the drawing is finished before
        // expected is read.
        QPainter(&expected).drawImage(0, 0, QImageReader(assetPath(QStringLiteral("brand/logo-color.png")))
                                                .read()
                                                .scaled(height, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < height; ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                // A channel may differ by up to 2, which leaves room for rounding when the picture
                // is blended onto the background. A difference of 3 in one channel counts the
                // pixel as differing, and not one such pixel is accepted.
                if (qAbs(qAlpha(a) - qAlpha(b)) > 2 || qAbs(qRed(a) - qRed(b)) > 2 || qAbs(qGreen(a) - qGreen(b)) > 2
                    || qAbs(qBlue(a) - qBlue(b)) > 2)
                    ++differing;
            }
        }
        QCOMPARE(differing, 0);
    }

    void logoVariantsColourTheWordmark()
    {
        QCOMPARE(LogoMark(28, AppLogoVariant::white).wordmarkColor(), QColor(Qt::white));
        QCOMPARE(LogoMark(28, AppLogoVariant::black).wordmarkColor(), QColor(Qt::black));
    }

    void iconActionButton()
    {
        IconActionButton edit(Icons::edit, QStringLiteral("Edit"));
        QCOMPARE(edit.size(), QSize(34, 34));
        QCOMPARE(edit.toolTip(), "Edit");
        // Without a handler the button is disabled; giving it one enables it.
        QVERIFY(!edit.isEnabled());
        int presses = 0;
        edit.setOnPressed([&presses] { ++presses; });
        QVERIFY(edit.isEnabled());
        edit.click();
        QCOMPARE(presses, 1);
        // An empty handler takes the old one away. The click after it must neither reach the old
        // lambda nor call the empty function, so the count stays at 1.
        edit.setOnPressed({});
        edit.click();
        QCOMPARE(presses, 1);
    }

    void infoCardHidesAnEmptySubtitle()
    {
        InfoCard card(QStringLiteral("Spicy"));
        QCOMPARE(card.title(), "Spicy");
        // isHidden tells whether the label itself was hidden, which works on a card that is never
        // shown; isVisible would be false in both cases. The subtitle has to stay the first QLabel
        // found in the card.
        QVERIFY(card.findChildren<QLabel *>().first()->isHidden());
        card.setSubtitle(QStringLiteral("#E5484D"));
        QVERIFY(!card.findChildren<QLabel *>().first()->isHidden());
    }

    void infoCardSubtitleKeepsItsColourOncePlaced()
    {
        // As the pages build their cards: coloured first, then placed in the page.
        auto *card = new InfoCard(QStringLiteral("Spicy"), QStringLiteral("+₹40"));
        const QColor brand = AppColor::brand;
        card->setSubtitleColor(brand);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Gives the card a parent, at which point Qt resolves inherited palette and style again.
        // The colour set earlier has to survive that.
        layout->addWidget(card);
        window.resize(300, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel *subtitle = card->findChildren<QLabel *>().first();
        QCOMPARE(subtitle->text(), QStringLiteral("+₹40"));

        // Its darkest drawn pixel is in the brand colour, not the muted grey.
        const QImage drawn = subtitle->grab().toImage();
        // Smoothed text edges are mixtures with the background, so the darkest pixel comes nearest
        // to the true text colour. Starting from white lets a darker pixel replace it.
        QColor darkest = Qt::white;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                if (pixel.lightness() < darkest.lightness())
                    darkest = pixel;
            }
        }
        // The hue may be off by 6 for smoothing. The saturation bound rules out grey, and also a
        // label that drew nothing, since white has saturation 0.
        QVERIFY2(qAbs(darkest.hue() - brand.hue()) <= 6 && darkest.saturation() > 80, qPrintable(darkest.name()));
    }

    void fieldLabel()
    {
        FieldLabel label(QStringLiteral("Room Number"));
        // Plain text keeps markup characters in a label visible as typed.
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.font().pixelSize(), 14);
        QCOMPARE(label.font().weight(), QFont::Medium);
        QCOMPARE(label.contentsMargins().bottom(), 8);
    }
};

QTEST_MAIN(TestKitPieces)
#include "tst_kitwidgets.moc"
