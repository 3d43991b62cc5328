/*
 * Feeds passwordRuleValidator() a table of passwords and compares the message it returns, where an
 * empty message means the password is accepted. QtTest runs passwordRule() once per row of
 * passwordRule_data().
 */
#include "core/formvalidators.h"

#include <QTest>

class TestFormValidators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passwordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        const QString mix = QStringLiteral("Include at least one letter and one number");
        QTest::newRow("empty") << "" << "Password is required";
        QTest::newRow("nine characters") << "abcde1234" << "Use at least 10 characters";
        // Two blanks, six characters and two blanks make exactly ten, so the row passes; a trimmed
        // text would have six and be refused as too short.
        QTest::newRow("blanks count and are not trimmed") << "  abc123  " << "";
        QTest::newRow("only blanks") << "          " << mix;
        QTest::newRow("letters only") << "abcdefghij" << mix;
        QTest::newRow("digits only") << "1234567890" << mix;
        QTest::newRow("accented letters are no A to Z") << "éééééé1234" << mix;
        QTest::newRow("other digits are no 0 to 9") << "abcdefghi٣" << mix;
        QTest::newRow("upper-case letter and digit") << "ABCDEFGHI1" << "";
        QTest::newRow("ten with both") << "seaview123" << "";
    }
    void passwordRule()
    {
        QFETCH(QString, password);
        QFETCH(QString, message);
        QCOMPARE(passwordRuleValidator(password), message);
    }
};

QTEST_GUILESS_MAIN(TestFormValidators)
#include "tst_formvalidators.moc"
