/*
 * Table-driven tests of AppVersion: parse() turns text into an optional version, toString() gives
 * back its cleaned form, and the operators order two versions. Qt Test runs each _data function
 * first and then the function of the same name once per row, where QFETCH reads the row's columns.
 */
#include "core/update/appversion.h"

#include <QTest>

class TestAppVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");

        QTest::newRow("three parts") << "1.4.2" << true << "1.4.2";
        QTest::newRow("build metadata is dropped") << "1.4.2+17" << true << "1.4.2";
        QTest::newRow("pre-release tag is dropped") << "1.4.2-beta" << true << "1.4.2";
        // The tag has a dot of its own; the result 1.5.0 shows that neither "rc" nor its "1"
        // counts as a part.
        QTest::newRow("metadata cut before the tag") << "1.5.0-rc.1+3" << true << "1.5.0";
        QTest::newRow("blanks around are trimmed") << "  2.0 \n" << true << "2.0";
        QTest::newRow("one part") << "7" << true << "7";
        QTest::newRow("leading zeros read as numbers") << "01.002" << true << "1.2";
        QTest::newRow("letters in a part") << "1.4a" << false << "";
        QTest::newRow("empty part") << "1..2" << false << "";
        QTest::newRow("trailing dot") << "1.2." << false << "";
        QTest::newRow("empty text") << "" << false << "";
        QTest::newRow("only metadata") << "+5" << false << "";
        QTest::newRow("blank inside a part") << "1. 2" << false << "";
        // Even if the plus were read as the start of metadata, "1." would be left, which is
        // invalid for its empty last part.
        QTest::newRow("signed part") << "1.+2" << false << "";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, shown);

        const std::optional<AppVersion> version = AppVersion::parse(text);
        QCOMPARE(version.has_value(), valid);
        if (version)
            QCOMPARE(version->toString(), shown);
    }

    void compare_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // Only the sign matters: negative means left is lower, zero equal, positive higher.
        QTest::addColumn<int>("order");

        QTest::newRow("missing parts count as zero") << "1.2" << "1.2.0" << 0;
        QTest::newRow("metadata makes no difference") << "1.4.2+17" << "1.4.2" << 0;
        QTest::newRow("numbers, not text: 1.10 above 1.9") << "1.10" << "1.9" << 1;
        QTest::newRow("first differing part decides") << "1.2.9" << "1.3" << -1;
        QTest::newRow("longer and higher") << "1.2.0.1" << "1.2" << 1;
        QTest::newRow("major beats minor") << "2.0" << "1.99.99" << 1;
    }

    void compare()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, order);

        // Both results are dereferenced unchecked, so each text in the table must be one that
        // parse() accepts.
        const AppVersion a = *AppVersion::parse(left);
        const AppVersion b = *AppVersion::parse(right);
        QCOMPARE(a == b, order == 0);
        QCOMPARE(a < b, order < 0);
        QCOMPARE(a > b, order > 0);
        // The comparison is the same read from the other side.
        QCOMPARE(b > a, order < 0);
    }
};

QTEST_GUILESS_MAIN(TestAppVersion)
#include "tst_appversion.moc"
