/*
 * Compares the theme's text scale, fonts, colours and style sheet with fixed values, and on
 * request saves a picture of standard widgets. The theme is state of the whole application, so
 * tests that read it apply it themselves first and do not lean on an earlier test.
 */
#include "core/assets.h"
#include "ui/theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTest>
#include <QtWidgets>

class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textScaleIsCapped_data()
    {
        QTest::addColumn<qreal>("platform");
        QTest::addColumn<qreal>("applied");

        QTest::newRow("double") << 2.0 << 1.3;
        QTest::newRow("at the cap") << 1.3 << 1.3;
        QTest::newRow("slightly larger") << 1.1 << 1.1;
        // The cap works upwards only; a scale below 1 passes through unchanged.
        QTest::newRow("smaller") << 0.9 << 0.9;
    }
    void textScaleIsCapped()
    {
        QFETCH(qreal, platform);
        QFETCH(qreal, applied);
        QCOMPARE(limitTextScale(platform), applied);
    }

    void bundledFontLoadsWithRupeeSign()
    {
        QVERIFY(loadAppFonts());
        QVERIFY(QFontDatabase::families().contains(QString::fromLatin1(appFontFamily)));
        for (int weight : {400, 500, 600, 700}) {
            const QRawFont raw = QRawFont::fromFont(appFont(14, weight));
            // Qt quietly substitutes another font when a family is missing, so the family in use
            // is checked before its characters. Each weight is looked at separately, because a
            // sign present in one says nothing about the others.
            QCOMPARE(raw.familyName(), QString::fromLatin1(appFontFamily));
            QVERIFY2(raw.supportsCharacter(QChar(0x20B9)), qPrintable(QString::number(weight)));
            QVERIFY(raw.supportsCharacter(QLatin1Char('A')));
        }
    }

    void weightsAreDistinct()
    {
        // Loaded here too, so the test also works when run alone.
        loadAppFonts();
        const QString text = QStringLiteral("Quorvane ₹12,34,567");
        const qreal regular = QFontMetricsF(appFont(14, 400)).horizontalAdvance(text);
        const qreal bold = QFontMetricsF(appFont(14, 700)).horizontalAdvance(text);
        // If the bold weight were missing and the regular one stood in for it, both widths would
        // be equal.
        QVERIFY(bold > regular);
    }

    void textScaleSizesFonts()
    {
        applyAppTheme(*qApp, limitTextScale(2.0));
        QCOMPARE(appTextScale(), 1.3);
        // The requested 2.0 is capped at 1.3, and 30 x 1.3 = 39 pixels.
        QCOMPARE(textStyleFont(TextStyle::headlineLarge).pixelSize(), 39);
        // Besides checking the plain sizes, this puts the scale back for the tests that follow.
        applyAppTheme(*qApp, 1.0);
        QCOMPARE(textStyleFont(TextStyle::headlineLarge).pixelSize(), 30);
        QCOMPARE(textStyleFont(TextStyle::headlineLarge).weight(), QFont::Bold);
        QCOMPARE(textStyleFont(TextStyle::labelLarge).weight(), QFont::Medium);
    }

    void paletteCarriesTheRoles()
    {
        applyAppTheme(*qApp);
        const QPalette palette = qApp->palette();
        QCOMPARE(palette.color(QPalette::Window), QColor("#F8FAFB"));
        QCOMPARE(palette.color(QPalette::WindowText), QColor("#121A2B"));
        QCOMPARE(palette.color(QPalette::Highlight), QColor("#5B54BB"));
        QCOMPARE(palette.color(QPalette::PlaceholderText), QColor("#626E84"));
        // The search is case-sensitive, and the style sheet writes this colour in lower case,
        // unlike the constants above.
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#5b54bb")));
        QCOMPARE(textStyleColor(TextStyle::bodySmall), QColor("#626E84"));
        // The pictures the style sheet names are shipped.
        for (const char *picture : {"icons/chevron-down.png", "icons/check-white.png"}) {
            const QString path = assetPath(QString::fromLatin1(picture));
            QVERIFY2(qApp->styleSheet().contains(path), picture);
            // A QImage is null when its file is missing or cannot be read, which the path in the
            // style sheet alone would not reveal.
            QVERIFY2(!QImage(path).isNull(), picture);
        }
    }

    // Set QUORVANE_SCREENSHOT_DIR to keep a picture of the standard widgets in the theme.
    void standardWidgetsScreenshot()
    {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("no screenshot folder");
        applyAppTheme(*qApp);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new QLineEdit(QStringLiteral("Room 101"));
        auto *error = new QLineEdit(QStringLiteral("bad"));
        // Set before the window is shown, because property selectors in a style sheet are
        // evaluated when a widget is polished; a later change would need a new polish.
        error->setProperty("error", true);
        auto *empty = new QLineEdit;
        empty->setPlaceholderText(QStringLiteral("Hint"));
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("Restaurant"), QStringLiteral("Bar")});
        auto *check = new QCheckBox(QStringLiteral("Vegetarian"));
        check->setChecked(true);
        auto *tabs = new QTabBar;
        tabs->addTab(QStringLiteral("Orders"));
        tabs->addTab(QStringLiteral("Requests"));
        auto *progress = new QProgressBar;
        progress->setValue(40);
        auto *spin = new QSpinBox;
        auto *text = new QPlainTextEdit(QStringLiteral("A note"));
        text->setFixedHeight(80);
        // Adding the widgets to the layout makes the window their parent, so they are deleted with
        // it.
        for (QWidget *widget : QList<QWidget *>{field, error, empty, combo, spin, check, tabs, progress, text})
            layout->addWidget(widget);
        window.resize(420, 620);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Saving does not create the folder, so a folder that does not exist fails the test.
        QVERIFY(window.grab().save(QDir(folder).filePath(QStringLiteral("theme-widgets.png"))));
    }

    void opacityKeepsTheHue()
    {
        const QColor faded = AppColor::withOpacity(AppColor::brand, 0.1);
        // rgb() ignores the alpha, so this compares the colour alone.
        QCOMPARE(faded.rgb(), AppColor::brand.rgb());
        // 0.1 x 255 = 25.5, which is rounded up to 26.
        QCOMPARE(faded.alpha(), 26);
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
