/*
 * Clicks and key presses go to a real AppSwitch while a lambda records what it asks for, so the
 * value asked for and the value shown are compared separately.
 */
#include "ui/appswitch.h"

#include <QTest>

// The switch shows its owner's value: a press asks for the other one and waits to be told.
class TestAppSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPressAsksForTheOtherValueAndWaitsToBeSet_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void aPressAsksForTheOtherValueAndWaitsToBeSet()
    {
        QFETCH(bool, on);
        AppSwitch toggle(QStringLiteral("Active"));
        toggle.setOn(on);
        QList<bool> reported;
        toggle.setOnChanged([&reported](bool wanted) { reported.append(wanted); });

        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(reported, QList<bool>{!on});
        QCOMPARE(toggle.isOn(), on);

        // Here the test plays the owner and sets the value asked for. With on = true the click
        // reported false, so Space now asks for true and the list ends as {false, true}.
        toggle.setOn(!on);
        QTest::keyClick(&toggle, Qt::Key_Space);
        QCOMPARE(reported, (QList<bool>{!on, on}));
        QCOMPARE(toggle.isOn(), !on);
        QCOMPARE(toggle.accessibleName(), QStringLiteral("Active"));
    }

    void withoutAnActionItIsDisabled()
    {
        AppSwitch toggle(QStringLiteral("Active"));
        QVERIFY(!toggle.isEnabled());
        toggle.setOnChanged([](bool) {});
        QVERIFY(toggle.isEnabled());
        toggle.setOnChanged(nullptr);
        QVERIFY(!toggle.isEnabled());
        // The callback is empty again, so this press has nothing to call and must simply return.
        toggle.click();
    }
};

QTEST_MAIN(TestAppSwitch)
#include "tst_appswitch.moc"
