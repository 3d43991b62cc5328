/*
 * Drives a password field through its inner line edit and its eye action, then reads back the echo
 * mode, tooltip, error and signal. No window is shown, since key clicks and actions are sent to
 * the objects directly. Every test makes its own field, so no state carries over.
 */
#include "ui/passwordfield.h"
#include "ui/theme.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

class TestPasswordField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void eyeTogglesTheTextAndItsTooltip()
    {
        PasswordField field(QStringLiteral("Password"), QStringLiteral("Enter your password"));
        QVERIFY(field.isObscured());
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(field.toggleAction()->toolTip(), QStringLiteral("Show password"));
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("Enter your password"));

        // trigger() does what a click on the icon does. Three things must change together: the
        // obscured flag, the echo mode and the tooltip, which names what the next click will do.
        field.toggleAction()->trigger();
        QVERIFY(!field.isObscured());
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(field.toggleAction()->toolTip(), QStringLiteral("Hide password"));

        field.toggleAction()->trigger();
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(field.toggleAction()->toolTip(), QStringLiteral("Show password"));
    }

    // The hints ask an on-screen keyboard or input method not to suggest words from a password or
    // to store it.
    void typedTextIsNeverPredicted()
    {
        PasswordField field;
        QVERIFY(field.lineEdit()->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
        QVERIFY(field.lineEdit()->inputMethodHints().testFlag(Qt::ImhSensitiveData));
    }

    void validatorRunsOnValidateOnly()
    {
        PasswordField field;
        int runs = 0;
        // The validator returns the error message, and an empty result means the text is accepted.
        field.setValidator([&runs](const QString &text) {
            ++runs;
            return text.size() < 8 ? QStringLiteral("At least 8 characters") : QString();
        });
        QTest::keyClicks(field.lineEdit(), QStringLiteral("short"));
        // Five keys were typed without a call, so an error does not appear while the user is still
        // typing.
        QCOMPARE(runs, 0);
        QVERIFY(!field.validate());
        QCOMPARE(field.errorText(), QStringLiteral("At least 8 characters"));
        // The flag on the line edit goes with the message, so both must be set here and both
        // cleared after a successful validation.
        QVERIFY(field.lineEdit()->property("error").toBool());

        // Typed on after the first word, which gives "shortenough": 11 characters, past the limit
        // of 8.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("enough"));
        QVERIFY(field.validate());
        QVERIFY(field.errorText().isEmpty());
        QVERIFY(!field.lineEdit()->property("error").toBool());
    }

    void returnSubmitsTheText()
    {
        PasswordField field;
        QSignalSpy submitted(&field, &PasswordField::submitted);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("s3cret!"));
        QTest::keyClick(field.lineEdit(), Qt::Key_Return);
        // Return makes a line edit emit both returnPressed and editingFinished, yet the field must
        // submit once. The text also stays in the field afterwards.
        QCOMPARE(submitted.size(), 1);
        QCOMPARE(submitted.first().first().toString(), QStringLiteral("s3cret!"));
        QCOMPARE(field.text(), QStringLiteral("s3cret!"));
    }
};

QTEST_MAIN(TestPasswordField)
#include "tst_passwordfield.moc"
