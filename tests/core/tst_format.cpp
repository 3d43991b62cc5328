/*
 * Runs the formatting helpers of core/format.h over tables of input and expected output. Qt Test
 * pairs each slot with the slot of the same name ending in _data, calls that one first to fill the
 * table, then runs the test once per row. The names and types given to addColumn must match those
 * in QFETCH, or the row fails when it runs. The rows share no state, so new ones can go in
 * anywhere.
 */
#include "core/format.h"

#include <QTest>

#include <limits>

class TestFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");

        // A whole amount shows no decimals, while any fraction brings exactly two: 1234.5 becomes
        // 1,234.50.
        QTest::newRow("whole") << 1234.0 << QStringLiteral("₹1,234");
        QTest::newRow("fraction") << 1234.5 << QStringLiteral("₹1,234.50");
        // Indian grouping: the last three digits stand together and those before them go in pairs,
        // so 1234567 splits into 12, 34 and 567.
        QTest::newRow("lakhs") << 1234567.0 << QStringLiteral("₹12,34,567");
        QTest::newRow("crores") << 123456789.25 << QStringLiteral("₹12,34,56,789.25");
        QTest::newRow("zero") << 0.0 << QStringLiteral("₹0");
        // Whether decimals show depends on the amount before rounding. 99.999 is not whole, so it
        // gives 100.00 and not 100.
        QTest::newRow("rounds up") << 99.999 << QStringLiteral("₹100.00");
        QTest::newRow("small fraction") << 0.5 << QStringLiteral("₹0.50");
        QTest::newRow("negative") << -50.0 << QStringLiteral("-₹50");
        QTest::newRow("negative fraction") << -1234.75 << QStringLiteral("-₹1,234.75");
        // The sign follows the rounded value: -0.001 rounds to 0.00 and loses its minus, but keeps
        // the decimals.
        QTest::newRow("negative that rounds to zero") << -0.001 << QStringLiteral("₹0.00");
        // Fifteen digits is the longest amount written in groups. One more makes 1e15, which
        // switches to an exponent with two decimals.
        QTest::newRow("the largest grouped amount")
            << 999'999'999'999'999.0 << QStringLiteral("₹99,99,99,99,99,99,999");
        QTest::newRow("past any real total: an exponent") << 1e15 << QStringLiteral("₹1.00e+15");
        QTest::newRow("the largest number") << std::numeric_limits<double>::max() << QStringLiteral("₹1.80e+308");
        QTest::newRow("a huge fraction") << 1.2345e20 << QStringLiteral("₹1.23e+20");
        QTest::newRow("a huge negative") << -1e308 << QStringLiteral("-₹1.00e+308");
    }
    void money()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(formatMoney(amount), text);
    }

    void moneyNeverFails()
    {
        // Only some text is required for values that are not finite; its wording is left open.
        QVERIFY(!formatMoney(std::numeric_limits<double>::quiet_NaN()).isEmpty());
        QVERIFY(!formatMoney(std::numeric_limits<double>::infinity()).isEmpty());
    }

    void dateTime_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 5), QTime(14, 7)) << "05 Mar, 02:07 PM";
        // On the twelve-hour clock hour 0 is written as 12 AM and hour 12 as 12 PM.
        QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 31), QTime(0, 5)) << "31 Dec, 12:05 AM";
        QTest::newRow("noon") << QDateTime(QDate(2026, 9, 1), QTime(12, 0)) << "01 Sep, 12:00 PM";
        // The value's own zone is used, without conversion to local time.
        QTest::newRow("utc kept") << QDateTime(QDate(2026, 3, 5), QTime(23, 30), Qt::UTC) << "05 Mar, 11:30 PM";
    }
    void dateTime()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, text);
        QCOMPARE(formatDateTime(value), text);
    }

    void countLabels_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");

        // The cast is needed because a row value must have exactly the column's type, and a bare 1
        // is an int.
        QTest::newRow("one") << qint64(1) << "1 room";
        QTest::newRow("several") << qint64(3) << "3 rooms";
        QTest::newRow("none") << qint64(0) << "0 rooms";
        // Only exactly 1 takes the singular, so -1 reads as a plural.
        QTest::newRow("negative") << qint64(-1) << "-1 rooms";
    }
    void countLabels()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(countLabel(count, QStringLiteral("room")), text);
    }

    void categoryLabels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");

        QTest::newRow("housekeeping") << "housekeeping" << "Housekeeping";
        QTest::newRow("maintenance") << "maintenance" << "Maintenance";
        // This key has no separator to split at, so its two words come from a match on the whole
        // key. The match is case-sensitive: "Frontdesk" below misses it and gets the general rule.
        QTest::newRow("frontdesk") << "frontdesk" << "Front Desk";
        QTest::newRow("concierge") << "concierge" << "Concierge";
        QTest::newRow("underscore") << "room_service" << "Room Service";
        QTest::newRow("single word") << "spa" << "Spa";
        QTest::newRow("known key in another case") << "Frontdesk" << "Frontdesk";
        QTest::newRow("mixed separators") << "  laundry--and__dry cleaning " << "Laundry And Dry Cleaning";
        // Only the first letter of each word is raised; the others keep their case.
        QTest::newRow("rest unchanged") << "vip_pickUP" << "Vip PickUP";
        QTest::newRow("only separators") << "-_ " << "";
        QTest::newRow("empty") << "" << "";
    }
    void categoryLabels()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(serviceCategoryLabel(key), label);
    }

    void hexColors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");

        // Also the fallback expected below for text that holds no readable colour.
        const QColor brand(0x5B, 0x54, 0xBB);
        QTest::newRow("with hash") << "#5B54BB" << brand;
        QTest::newRow("without hash") << "5B54BB" << brand;
        // With eight digits the alpha comes first; with six the colour is opaque.
        QTest::newRow("explicit alpha") << "FF5B54BB" << brand;
        QTest::newRow("lower case") << "#ff8800" << QColor(0xFF, 0x88, 0x00);
        QTest::newRow("half-transparent red") << "#80FF0000" << QColor(0xFF, 0, 0, 0x80);
        QTest::newRow("hash elsewhere") << "12#3456" << QColor(0x12, 0x34, 0x56);
        // No shorthand for FFFFFF: the digits are read as the number 0x00000FFF, which gives alpha
        // 0, red 0, green 0x0F and blue 0xFF.
        QTest::newRow("three digits") << "#FFF" << QColor(0, 0x0F, 0xFF, 0);
        QTest::newRow("empty") << "" << brand;
        QTest::newRow("not hexadecimal") << "#GGHHII" << brand;
        QTest::newRow("only a hash") << "#" << brand;
    }
    void hexColors()
    {
        QFETCH(QString, text);
        QFETCH(QColor, color);
        // rgba() compares the four 8-bit channels, alpha included, however each QColor stores
        // them.
        QCOMPARE(parseHexColor(text).rgba(), color.rgba());
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");

        QTest::newRow("two words with extra blanks") << "  asha   mehta  " << "AM";
        QTest::newRow("three words") << "Ravi Kumar Shah" << "RK";
        QTest::newRow("single word") << "priya" << "P";
        QTest::newRow("blank") << "   " << "?";
        QTest::newRow("empty") << "" << "?";
        QTest::newRow("tab and newline") << "anil\t\nrao" << "AR";
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(initialsOf(name), initials);
    }

    void slugs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slug");

        QTest::newRow("plain") << "Room 101" << "room-101";
        QTest::newRow("runs collapse") << "Suite  #12 / East" << "suite-12-east";
        QTest::newRow("edges trimmed") << "--Lobby!!" << "lobby";
        // Letters outside ASCII act as separators. The é and the blank after it form one run, so
        // they leave a single hyphen.
        QTest::newRow("non-ascii letters") << "Café Délice" << "caf-d-lice";
        // A text with nothing usable still yields a name.
        QTest::newRow("nothing left") << "!!!" << "qr";
        QTest::newRow("empty") << "" << "qr";
        QTest::newRow("already a slug") << "the-grand-hotel" << "the-grand-hotel";
    }
    void slugs()
    {
        QFETCH(QString, text);
        QFETCH(QString, slug);
        QCOMPARE(fileSlug(text), slug);
    }
};

QTEST_MAIN(TestFormat)
#include "tst_format.moc"
