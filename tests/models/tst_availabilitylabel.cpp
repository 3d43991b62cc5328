/*
 * Pins the texts that describe when something is available. scheduleSummary() words the type, days
 * and times; availabilityLabel() gives the same text unless the manual switch is off, when it says
 * "Paused". defaultScheduleOf() chooses the schedule of the first service, or the always-open one
 * when there is none. The helpers at the top build schedules and services with just the fields a
 * row needs.
 */
#include "core/models/availabilitylabel.h"
#include "core/models/services.h"

#include <QTest>

namespace {

// Leaves the dates and the manual switch unset; once() and switched() fill those in.
AvailabilitySchedule schedule(const QString &type, QList<qint64> days = {}, std::optional<QString> start = {},
                              std::optional<QString> end = {})
{
    AvailabilitySchedule s;
    s.type = type;
    s.daysOfWeek = std::move(days);
    s.startTime = std::move(start);
    s.endTime = std::move(end);
    return s;
}

AvailabilitySchedule once(std::optional<QString> startDate, std::optional<QString> endDate)
{
    AvailabilitySchedule s;
    s.type = QStringLiteral("once");
    s.startDate = std::move(startDate);
    s.endDate = std::move(endDate);
    s.startTime = QStringLiteral("09:00"); // never shown for one-off dates
    return s;
}

// Works on its own copy, so labels_data() can derive several rows from the same daily schedule.
AvailabilitySchedule switched(AvailabilitySchedule s, std::optional<bool> isAvailable)
{
    s.isAvailable = isAvailable;
    return s;
}

// Passing {} gives a service that has no schedule of its own.
ServiceType serviceWith(std::optional<AvailabilitySchedule> categoryAvailability)
{
    ServiceType service;
    service.categoryAvailability = std::move(categoryAvailability);
    return service;
}

} // namespace

// Needed for schedules to travel through QTest's data columns.
Q_DECLARE_METATYPE(AvailabilitySchedule)

class TestAvailabilityLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summaries_data()
    {
        QTest::addColumn<AvailabilitySchedule>("schedule");
        QTest::addColumn<QString>("summary");
        const QString h = QStringLiteral("09:00"), e = QStringLiteral("17:00");
        QTest::newRow("always") << schedule("always") << "Always";
        // The day and the times are set, yet none of them may show: a type that is not recognised
        // falls back as a whole.
        QTest::newRow("an unknown type reads always") << schedule("sometimes", {1}, h, e) << "Always";
        QTest::newRow("types are case-sensitive") << schedule("Weekly", {1}, h, e) << "Always";
        QTest::newRow("DAILY is no daily") << schedule("DAILY", {}, h, e) << "Always";
        // Everything from the first T on is dropped, so "2025-03-01T00:00:00.000Z" shows as
        // "2025-03-01", with no time zone conversion. The second date has no T and stays whole.
        QTest::newRow("once cuts dates at T")
            << once(QStringLiteral("2025-03-01T00:00:00.000Z"), QStringLiteral("2025-03-05")) << "2025-03-01 → 2025-03-05";
        // Missing dates become empty text while the arrow and its two spaces remain.
        QTest::newRow("once without dates") << once({}, {}) << " → ";
        QTest::newRow("once with only a start") << once(QStringLiteral("2025-03-01"), {}) << "2025-03-01 → ";
        // The T stands at position 0, so nothing is left in front of it.
        QTest::newRow("a date beginning with T shows empty") << once(QStringLiteral("T10:00"), QStringLiteral("2025-03-05"))
                                                             << " → 2025-03-05";
        QTest::newRow("daily") << schedule("daily", {}, QStringLiteral("07:00"), QStringLiteral("10:30")) << "Daily 07:00–10:30";
        // As with the dates, the separator stays when both times are missing.
        QTest::newRow("daily without times") << schedule("daily") << "Daily –";
        QTest::newRow("daily ignores days") << schedule("daily", {1, 2}, h, e) << "Daily 09:00–17:00";
        QTest::newRow("weekly") << schedule("weekly", {1, 3, 5}, QStringLiteral("18:00"), QStringLiteral("23:00"))
                                << "Mon, Wed, Fri 18:00–23:00";
        // Days count from 0 for Sunday to 6 for Saturday and are not sorted, so {6, 0} reads "Sat,
        // Sun".
        QTest::newRow("weekly keeps the stored order") << schedule("weekly", {6, 0}, h, e) << "Sat, Sun 09:00–17:00";
        QTest::newRow("weekly keeps repeats") << schedule("weekly", {0, 0}, h, e) << "Sun, Sun 09:00–17:00";
        // Of 7, 2 and -1 only 2 lies within 0 to 6, which leaves "Tue".
        QTest::newRow("weekly skips days out of range") << schedule("weekly", {7, 2, -1}, h, e) << "Tue 09:00–17:00";
        // With every day skipped the day part is empty, but the space before the times is still
        // written.
        QTest::newRow("weekly without a valid day") << schedule("weekly", {7, -1}, h, e) << " 09:00–17:00";
        QTest::newRow("weekly without days or times") << schedule("weekly") << " –";
        // The pause belongs to availabilityLabel(), so the same schedule gives "Paused" there and
        // its times here.
        QTest::newRow("the manual switch is ignored") << switched(schedule("daily", {}, h, e), false) << "Daily 09:00–17:00";
    }
    void summaries()
    {
        // Inside this function the fetched value hides the helper of the same name.
        QFETCH(AvailabilitySchedule, schedule);
        QFETCH(QString, summary);
        QCOMPARE(scheduleSummary(schedule), summary);
    }

    void labels_data()
    {
        QTest::addColumn<AvailabilitySchedule>("schedule");
        QTest::addColumn<QString>("label");
        const auto daily = schedule("daily", {}, QStringLiteral("07:00"), QStringLiteral("10:30"));
        // A switch set to false wins over any type, including "always" and one that is unknown, as
        // the next two rows show.
        QTest::newRow("switched off") << switched(daily, false) << "Paused";
        QTest::newRow("switched off while always open") << switched(schedule("always"), false) << "Paused";
        QTest::newRow("switched off while unknown") << switched(schedule("odd"), false) << "Paused";
        QTest::newRow("switched on") << switched(daily, true) << "Daily 07:00–10:30";
        // Unset and true give the same text; only an explicit false pauses.
        QTest::newRow("switch unset") << daily << "Daily 07:00–10:30";
    }
    void labels()
    {
        QFETCH(AvailabilitySchedule, schedule);
        QFETCH(QString, label);
        QCOMPARE(availabilityLabel(schedule), label);
    }

    void defaultScheduleLooksAtTheFirstServiceOnly_data()
    {
        QTest::addColumn<QList<ServiceType>>("services");
        QTest::addColumn<QString>("summary");
        const auto weekend = schedule("weekly", {6, 0}, QStringLiteral("10:00"), QStringLiteral("12:00"));
        QTest::newRow("no services") << QList<ServiceType>() << "Always";
        QTest::newRow("first has the schedule")
            << QList<ServiceType>{serviceWith(weekend), serviceWith({})} << "Sat, Sun 10:00–12:00";
        // The search does not go on to later services: the weekend schedule in second place is
        // ignored.
        QTest::newRow("only a later one has it") << QList<ServiceType>{serviceWith({}), serviceWith(weekend)} << "Always";
    }
    void defaultScheduleLooksAtTheFirstServiceOnly()
    {
        QFETCH(QList<ServiceType>, services);
        QFETCH(QString, summary);
        QCOMPARE(scheduleSummary(defaultScheduleOf(services)), summary);
    }

    void alwaysOpenScheduleHasNothingSet()
    {
        const AvailabilitySchedule &always = alwaysOpenSchedule();
        QCOMPARE(always.type, QStringLiteral("always"));
        QVERIFY(always.daysOfWeek.isEmpty());
        // The switch has to be unset as well, or the label for this schedule could read "Paused".
        QVERIFY(!always.startDate && !always.endDate && !always.startTime && !always.endTime && !always.isAvailable);
        // An empty list must not be indexed for its first service; it yields the always-open
        // schedule.
        QCOMPARE(defaultScheduleOf({}), always);
    }
};

QTEST_GUILESS_MAIN(TestAvailabilityLabel)
#include "tst_availabilitylabel.moc"
