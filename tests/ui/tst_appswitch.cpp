#include "ui/appswitch.h"

#include <QTest>

// The switch shows its owner's value: a tap asks for the other one and waits to be told.
class TestAppSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTapReportsTheOtherValueAndWaits()
    {
        AppSwitch toggle(true);
        QList<bool> reported;
        toggle.setOnChanged([&reported](bool on) { reported.append(on); });
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(reported, QList<bool>{false});
        QVERIFY(toggle.isOn());

        toggle.setOn(false);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(reported, (QList<bool>{false, true}));
    }

    void withoutAnActionItIsDisabled()
    {
        AppSwitch toggle;
        QVERIFY(!toggle.isEnabled());
        toggle.setOnChanged([](bool) {});
        QVERIFY(toggle.isEnabled());
        toggle.setOnChanged(nullptr);
        QVERIFY(!toggle.isEnabled());
    }
};

QTEST_MAIN(TestAppSwitch)
#include "tst_appswitch.moc"
