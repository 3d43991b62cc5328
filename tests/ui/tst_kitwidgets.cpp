#include "ui/applogo.h"
#include "ui/fieldlabel.h"
#include "ui/iconactionbutton.h"
#include "ui/infocard.h"
#include "ui/theme.h"

#include <QTest>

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
        QVERIFY(!edit.isEnabled());
        int presses = 0;
        edit.setOnPressed([&presses] { ++presses; });
        QVERIFY(edit.isEnabled());
        edit.click();
        QCOMPARE(presses, 1);
        edit.setOnPressed({});
        edit.click();
        QCOMPARE(presses, 1);
    }

    void infoCardHidesAnEmptySubtitle()
    {
        InfoCard card(QStringLiteral("Spicy"));
        QCOMPARE(card.title(), "Spicy");
        QVERIFY(card.findChildren<QLabel *>().first()->isHidden());
        card.setSubtitle(QStringLiteral("#E5484D"));
        QVERIFY(!card.findChildren<QLabel *>().first()->isHidden());
    }

    void fieldLabel()
    {
        FieldLabel label(QStringLiteral("Room Number"));
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.font().pixelSize(), 14);
        QCOMPARE(label.font().weight(), QFont::Medium);
        QCOMPARE(label.contentsMargins().bottom(), 8);
    }
};

QTEST_MAIN(TestKitPieces)
#include "tst_kitwidgets.moc"
