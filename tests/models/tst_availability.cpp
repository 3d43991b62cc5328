/*
 * Pins how AvailabilitySchedule is read from JSON, written back and shown. Reading is lenient: a
 * field of the wrong type is converted or left unset, and the rest of the record is still read.
 * Writing leaves out what is unset, so a record in the written form survives a round trip
 * unchanged. The last two tables cover the end of the day, which is stored as "24:00" but shown
 * and picked as "23:59".
 */
#include "core/models/availability.h"

#include "support/jsonfixture.h"

#include <QJsonArray>
#include <QTest>

class TestAvailability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFullSchedule()
    {
        const AvailabilitySchedule schedule = AvailabilitySchedule::fromJson(jsonObject(R"({
            "type": "weekly", "startDate": "2026-03-01", "endDate": "2026-03-31", "daysOfWeek": [1, 3, 5],
            "startTime": "09:00", "endTime": "24:00", "isAvailable": false})"));
        QCOMPARE(schedule.type, QStringLiteral("weekly"));
        QCOMPARE(schedule.startDate, QStringLiteral("2026-03-01"));
        QCOMPARE(schedule.endDate, QStringLiteral("2026-03-31"));
        QCOMPARE(schedule.daysOfWeek, QList<qint64>({1, 3, 5}));
        QCOMPARE(schedule.startTime, QStringLiteral("09:00"));
        QCOMPARE(schedule.endTime, QStringLiteral("24:00"));
        // Compared with a set optional, because false and unset mean different things: the label
        // reads "Paused" for false alone.
        QCOMPARE(schedule.isAvailable, std::optional(false));
    }

    void emptyObjectIsAlways()
    {
        const AvailabilitySchedule schedule = AvailabilitySchedule::fromJson(QJsonObject());
        QCOMPARE(schedule.type, QStringLiteral("always"));
        QVERIFY(!schedule.startDate);
        QVERIFY(!schedule.endDate);
        QVERIFY(schedule.daysOfWeek.isEmpty());
        QVERIFY(!schedule.startTime);
        QVERIFY(!schedule.endTime);
        QVERIFY(!schedule.isAvailable);
        // The type is written even when the input had none, so {} comes back as {"type":
        // "always"}.
        QCOMPARE(schedule.toJson(), QJsonObject({{QStringLiteral("type"), QStringLiteral("always")}}));
    }

    void days_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<qint64>>("days");
        // JSON has a single number type, so 3.0 counts as 3, while the text "5" and the null are
        // skipped one by one: the four entries leave {1, 3}.
        QTest::newRow("numbers only") << QByteArray(R"({"daysOfWeek": [1, 3.0, "5", null]})") << QList<qint64>{1, 3};
        // Fractions are cut towards zero, neither rounded nor floored: 2.9 gives 2 and -0.5 gives
        // 0.
        QTest::newRow("reals truncate") << QByteArray(R"({"daysOfWeek": [2.9, -0.5]})") << QList<qint64>{2, 0};
        // Reading neither sorts nor drops anything here, so 9 stays in the list; scheduleSummary
        // is what skips days out of range.
        QTest::newRow("stored order, range unchecked") << QByteArray(R"({"daysOfWeek": [6, 0, 9]})")
                                                       << QList<qint64>{6, 0, 9};
        QTest::newRow("null") << QByteArray(R"({"daysOfWeek": null})") << QList<qint64>{};
        // A mistyped list must not fail the record, nor the answer it came in.
        QTest::newRow("text") << QByteArray(R"({"daysOfWeek": "1,2,3"})") << QList<qint64>{};
        // A lone number is not taken as a list of one day.
        QTest::newRow("number") << QByteArray(R"({"daysOfWeek": 3})") << QList<qint64>{};
        QTest::newRow("object") << QByteArray(R"({"daysOfWeek": {"1": true}})") << QList<qint64>{};
    }
    void days()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, days);
        QCOMPARE(AvailabilitySchedule::fromJson(jsonObject(json.constData())).daysOfWeek, days);
    }

    // Empty text and null leave a date or time unset, and a null type falls back to "always". A
    // number becomes its digits, so the endDate 20260331 is kept as text without any check that it
    // is a date.
    void mistypedFields()
    {
        const AvailabilitySchedule schedule = AvailabilitySchedule::fromJson(jsonObject(R"({
            "type": null, "startDate": "", "endDate": 20260331, "startTime": "", "endTime": null,
            "isAvailable": "false"})"));
        QCOMPARE(schedule.type, QStringLiteral("always"));
        QVERIFY(!schedule.startDate);
        QCOMPARE(schedule.endDate, QStringLiteral("20260331"));
        QVERIFY(!schedule.startTime);
        QVERIFY(!schedule.endTime);
        QVERIFY(!schedule.isAvailable); // only a genuine boolean sets the switch
    }

    // The type is stored as it came, so writing the record back does not lose it, even though the
    // summary shows an unknown type as "Always".
    void unknownTypeIsKept()
    {
        QCOMPARE(AvailabilitySchedule::fromJson(jsonObject(R"({"type": "seasonal"})")).type,
                 QStringLiteral("seasonal"));
    }

    // The whole object is compared, so a stray key such as an empty daysOfWeek or a null startDate
    // would fail the test.
    void toJsonWritesOnlySetKeys()
    {
        AvailabilitySchedule schedule;
        schedule.type = QStringLiteral("daily");
        schedule.startTime = QStringLiteral("00:00");
        schedule.endTime = QStringLiteral("24:00");
        schedule.isAvailable = true;
        const QJsonObject expected{{QStringLiteral("type"), QStringLiteral("daily")},
                                   {QStringLiteral("startTime"), QStringLiteral("00:00")},
                                   {QStringLiteral("endTime"), QStringLiteral("24:00")},
                                   {QStringLiteral("isAvailable"), true}};
        QCOMPARE(schedule.toJson(), expected);
    }

    // Each row is already in the form toJson() writes: a type is present, there are no nulls and
    // the days are whole numbers. A row without a type would come back with one added and fail.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("always") << QByteArray(R"({"type": "always"})");
        QTest::newRow("once") << QByteArray(
            R"({"type": "once", "startDate": "2026-03-05", "endDate": "2026-03-05", "startTime": "00:00", "endTime": "24:00"})");
        QTest::newRow("weekly paused") << QByteArray(
            R"({"type": "weekly", "daysOfWeek": [1, 2, 3, 4, 5], "startTime": "10:00", "endTime": "22:30", "isAvailable": false})");
        QTest::newRow("switch on") << QByteArray(R"({"type": "always", "isAvailable": true})");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, json);
        const QJsonObject sent = jsonObject(json.constData());
        const AvailabilitySchedule schedule = AvailabilitySchedule::fromJson(sent);
        // Catches keys that are lost or added on the way; the line after it checks that reading
        // the written form again gives an equal schedule.
        QCOMPARE(schedule.toJson(), sent);
        QCOMPARE(AvailabilitySchedule::fromJson(schedule.toJson()), schedule);
    }

    void daysAreWrittenAsIntegers()
    {
        AvailabilitySchedule schedule;
        schedule.type = QStringLiteral("weekly");
        schedule.daysOfWeek = {0, 6};
        const QJsonArray days = schedule.toJson().value(QStringLiteral("daysOfWeek")).toArray();
        QCOMPARE(days.size(), 2);
        // Qt reports every JSON number as a double, so this just rules out text. The whole value
        // is checked by toInteger(), which would give 0 for anything that is not an integer.
        QVERIFY(days.at(1).isDouble());
        QCOMPARE(days.at(1).toInteger(), 6);
    }

    // "24:00" and an unset end both show as "23:59", so the stored value cannot be told from the
    // shown one.
    void endOfDay_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("end of day") << std::optional<QString>(QStringLiteral("24:00")) << "23:59";
        QTest::newRow("none") << std::optional<QString>() << "23:59";
        QTest::newRow("evening") << std::optional<QString>(QStringLiteral("22:00")) << "22:00";
        QTest::newRow("last minute as stored") << std::optional<QString>(QStringLiteral("23:59")) << "23:59";
    }
    void endOfDay()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, shown);
        QCOMPARE(AvailabilitySchedule::shownEndTime(stored), shown);
    }

    // The reverse direction: picking "23:59" means the end of the day and is stored as "24:00".
    // Only that one minute is mapped, so "23:58" stays as it is.
    void pickedEndTime_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("last minute") << "23:59" << "24:00";
        QTest::newRow("a minute earlier") << "23:58" << "23:58";
        // Midnight is kept as the start of a day and is not turned into "24:00".
        QTest::newRow("midnight") << "00:00" << "00:00";
    }
    void pickedEndTime()
    {
        QFETCH(QString, picked);
        QFETCH(QString, stored);
        QCOMPARE(AvailabilitySchedule::storedEndTime(picked), stored);
    }
};

QTEST_GUILESS_MAIN(TestAvailability)
#include "tst_availability.moc"
