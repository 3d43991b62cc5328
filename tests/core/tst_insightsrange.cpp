/*
 * Checks insights ranges, meaning their query parameters, bucket and equality, and the functions
 * that turn figures into labels, chart geometry and a room's timeline. No backend or app context
 * takes part: each test passes values in and compares what comes back. The outside state is the
 * process's time zone, which customSpanQuery changes for each row and cleanup sets to UTC
 * afterwards. The current time is passed in as utcNoon, so that a span without an end gives a
 * fixed result.
 */
#include "core/insights/insightscharts.h"
#include "core/insights/insightsrange.h"
#include "core/insights/insightstext.h"
#include "core/insights/roomtimeline.h"

#include <QTest>
#include <QTimeZone>

#include <ctime>
#include <optional>

namespace {

// The rest of the test runs as on a computer set to zone.
void useTimeZone(const QByteArray &zone)
{
    // Changing the variable is not enough on its own: tzset makes the C library read it again, and
    // local date-times follow from there. Call this before building or converting any.
    qputenv("TZ", zone);
    tzset();
}

// Flattens the parameters to key=value in the order the query gives them, so a comparison also
// checks that order. Nothing is percent-encoded, which keeps the colons of the times readable.
QStringList sent(const InsightsQuery &query)
{
    QStringList pairs;
    for (const auto &[key, value] : query)
        pairs.append(key + u'=' + value);
    return pairs;
}

// Buckets labelled b0, b1 and so on, so that a label tells its index. Orders cycle from 0 to 4 and
// requests stay 0.
QList<TrendBucket> countedBuckets(qsizetype count)
{
    QList<TrendBucket> list;
    for (qsizetype i = 0; i < count; ++i)
        list.append({QStringLiteral("b%1").arg(i), i % 5, 0});
    return list;
}

// Stands for the current time. It shows up in a result only where a span has a start but no end.
const QDateTime utcNoon(QDate(2026, 3, 12), QTime(12, 0), QTimeZone::utc());

} // namespace

// Lets these types be table columns: addColumn and QFETCH need them known to the meta-type system.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(InsightsRange)
Q_DECLARE_METATYPE(std::optional<double>)

class TestInsightsRange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this by its name after every row, even a failed one, so a zone set by one row
    // cannot leak into the next.
    void cleanup() { useTimeZone("UTC"); }

    void presetQuery_data()
    {
        QTest::addColumn<InsightsRange>("range");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the first range asks for the week") << InsightsRange() << QStringList{"period=week"};
        QTest::newRow("a preset sends its key alone") << InsightsRange::ofPreset("today") << QStringList{"period=today"};
        // Once a start is set the preset is no longer sent. The missing end becomes the time
        // passed in, noon on 12 March.
        QTest::newRow("a span without an end runs to now")
            << InsightsRange{"week", QDateTime(QDate(2026, 3, 1), QTime(0, 0), QTimeZone::utc()), std::nullopt}
            << QStringList{"from=2026-03-01T00:00:00.000Z", "to=2026-03-12T12:00:00.000Z"};
        // Milliseconds always take three digits, so 42 is written as .042.
        QTest::newRow("milliseconds are kept")
            << InsightsRange{"week", QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7, 42), QTimeZone::utc()),
                             QDateTime(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc())}
            << QStringList{"from=2026-03-01T09:05:07.042Z", "to=2026-03-02T00:00:00.000Z"};
    }
    void presetQuery()
    {
        QFETCH(InsightsRange, range);
        QFETCH(QStringList, expected);
        QCOMPARE(sent(insightsQuery(range, utcNoon)), expected);
    }

    void customSpanQuery_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QStringList>("expected");
        // The span 3 to 9 March as the picker gives it, from local midnight to 23:59:59.
        QTest::newRow("in India the span starts the evening before in UTC")
            << QByteArray("Asia/Kolkata") << QStringList{"from=2026-03-02T18:30:00.000Z", "to=2026-03-09T18:29:59.000Z"};
        // The clocks go forward on 8 March 2026, inside the span. The start is therefore five
        // hours behind UTC and the end only four: midnight becomes 05:00, and 23:59:59 on the 9th
        // becomes 03:59:59 on the 10th.
        QTest::newRow("in New York it ends the morning after in UTC")
            << QByteArray("America/New_York")
            << QStringList{"from=2026-03-03T05:00:00.000Z", "to=2026-03-10T03:59:59.000Z"};
        QTest::newRow("in London in winter UTC and local agree")
            << QByteArray("Europe/London") << QStringList{"from=2026-03-03T00:00:00.000Z", "to=2026-03-09T23:59:59.000Z"};
    }
    void customSpanQuery()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QStringList, expected);
        // Must come before the range is built, because its midnights are local ones. The table
        // function runs once ahead of all the rows, so the table carries only the zone's name.
        useTimeZone(zone);
        const InsightsRange range = customInsightsRange("today", QDate(2026, 3, 3), QDate(2026, 3, 9));
        // A custom span remembers the preset it was picked under, though the query does not send
        // it.
        QCOMPARE(range.preset, QStringLiteral("today"));
        QCOMPARE(range.to->time(), QTime(23, 59, 59));
        QCOMPARE(sent(insightsQuery(range, utcNoon)), expected);
    }

    void bucketFor_data()
    {
        QTest::addColumn<InsightsRange>("range");
        QTest::addColumn<QString>("expected");
        QTest::newRow("today is by hour") << InsightsRange::ofPreset("today") << "hour";
        QTest::newRow("a week is by day") << InsightsRange::ofPreset("week") << "day";
        QTest::newRow("a month is by day") << InsightsRange::ofPreset("month") << "day";
        // Hours are for the bare preset only. With dates set the bucket is a day, even if the span
        // covers a single one.
        QTest::newRow("a custom span picked while today showed is by day")
            << customInsightsRange("today", QDate(2026, 3, 3), QDate(2026, 3, 3)) << "day";
    }
    void bucketFor()
    {
        QFETCH(InsightsRange, range);
        QFETCH(QString, expected);
        QCOMPARE(trendBucketFor(range), expected);
    }

    void rangeEquality_data()
    {
        QTest::addColumn<InsightsRange>("a");
        QTest::addColumn<InsightsRange>("b");
        QTest::addColumn<bool>("equal");
        const QDateTime local(QDate(2026, 3, 3), QTime(0, 0));
        // The same moment with another time spec. QDateTime's own comparison calls the two equal,
        // but a range must not.
        const QDateTime sameInstantUtc = local.toUTC();
        QTest::newRow("two separately built presets are equal")
            << InsightsRange::ofPreset("week") << InsightsRange() << true;
        QTest::newRow("other presets differ") << InsightsRange::ofPreset("week") << InsightsRange::ofPreset("month") << false;
        QTest::newRow("equal custom spans are equal")
            << customInsightsRange("week", QDate(2026, 3, 3), QDate(2026, 3, 9))
            << customInsightsRange("week", QDate(2026, 3, 3), QDate(2026, 3, 9)) << true;
        QTest::newRow("the same span kept under another preset differs")
            << customInsightsRange("week", QDate(2026, 3, 3), QDate(2026, 3, 9))
            << customInsightsRange("today", QDate(2026, 3, 3), QDate(2026, 3, 9)) << false;
        QTest::newRow("the same instant in UTC and local time differs")
            << InsightsRange{"week", local, std::nullopt} << InsightsRange{"week", sameInstantUtc, std::nullopt} << false;
        QTest::newRow("a span without an end differs from one with")
            << InsightsRange{"week", local, std::nullopt} << InsightsRange{"week", local, local.addDays(1)} << false;
    }
    void rangeEquality()
    {
        QFETCH(InsightsRange, a);
        QFETCH(InsightsRange, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        // Equal ranges must hash alike to find each other in a hash table. Unequal ones may
        // collide, so nothing is asked of them.
        if (equal)
            QCOMPARE(qHash(a), qHash(b));
    }

    void avgMinutes_data()
    {
        QTest::addColumn<std::optional<double>>("minutes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent") << std::optional<double>() << "—";
        QTest::newRow("under half a minute rounds down") << std::optional<double>(0.4) << "0 min";
        // The unit is chosen before rounding: 59.5 is under 60, so it stays in minutes and rounds
        // to 60 min, while a full 60 becomes 1 h.
        QTest::newRow("a half rounds away from zero") << std::optional<double>(59.5) << "60 min";
        QTest::newRow("an hour") << std::optional<double>(60) << "1 h";
        QTest::newRow("hours and minutes") << std::optional<double>(125) << "2 h 5 min";
        // 119.7 rounds to 120 and then splits into 2 h with no minutes left to show. Splitting
        // first would give 1 h 60 min.
        QTest::newRow("just under two hours is two hours") << std::optional<double>(119.7) << "2 h";
        QTest::newRow("minutes round before the split") << std::optional<double>(89.6) << "1 h 30 min";
        // The result equals 1e12 minutes, the limit the value is held to: 16666666666 times 60,
        // plus 40. Converting 1e300 to an integer directly would be undefined.
        QTest::newRow("a huge value does not overflow") << std::optional<double>(1e300) << "16666666666 h 40 min";
    }
    void avgMinutes()
    {
        QFETCH(std::optional<double>, minutes);
        QFETCH(QString, expected);
        QCOMPARE(formatAvgMinutes(minutes), expected);
    }

    void avgTimes_data()
    {
        QTest::addColumn<std::optional<double>>("ack");
        QTest::addColumn<std::optional<double>>("complete");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << std::optional<double>(4.2) << std::optional<double>(70) << "4 min / 1 h 10 min";
        // Two missing times share one dash; a single missing one keeps its place beside the other.
        QTest::newRow("both absent") << std::optional<double>() << std::optional<double>() << "—";
        QTest::newRow("only the second absent") << std::optional<double>(3) << std::optional<double>() << "3 min / —";
        QTest::newRow("only the first absent") << std::optional<double>() << std::optional<double>(45) << "— / 45 min";
    }
    void avgTimes()
    {
        QFETCH(std::optional<double>, ack);
        QFETCH(std::optional<double>, complete);
        QFETCH(QString, expected);
        InsightsOverview overview;
        overview.avgAckMins = ack;
        overview.avgCompleteMins = complete;
        QCOMPARE(avgTimesText(overview), expected);
    }

    // Having no overview at all reads the same as an overview with both times missing.
    void avgTimesWithoutOverview() { QCOMPARE(avgTimesText(std::nullopt), QStringLiteral("—")); }

    void trendsSubtitle_data()
    {
        QTest::addColumn<InsightsRange>("range");
        QTest::addColumn<QString>("expected");
        QTest::newRow("today") << InsightsRange::ofPreset("today") << "By hour, today";
        QTest::newRow("the first range") << InsightsRange() << "By day, last 7 days";
        QTest::newRow("a month") << InsightsRange::ofPreset("month") << "By day, last 30 days";
        // The wording comes from the preset kept in the range, not from the days picked.
        QTest::newRow("a custom span keeps the week's label")
            << customInsightsRange("week", QDate(2026, 3, 3), QDate(2026, 3, 9)) << "By day, last 7 days";
        QTest::newRow("a custom span picked from today")
            << customInsightsRange("today", QDate(2026, 3, 3), QDate(2026, 3, 9)) << "By day, last Today";
        QTest::newRow("an unknown preset shows its key") << InsightsRange::ofPreset("quarter") << "By day, last quarter";
    }
    void trendsSubtitle()
    {
        QFETCH(InsightsRange, range);
        QFETCH(QString, expected);
        // The leading colons are needed because this slot has the same name and would hide the
        // free function.
        QCOMPARE(::trendsSubtitle(range), expected);
    }

    void labelStep_data()
    {
        // The step is a sixth of the count, rounded up and held between 1 and 1000: 7 gives 2, 13
        // gives 3 and 1000 gives 167, while 10000 would give 1667 and is cut to 1000.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("six or fewer label every bucket") << 6 << 1;
        QTest::newRow("seven") << 7 << 2;
        QTest::newRow("thirteen") << 13 << 3;
        QTest::newRow("a thousand days") << 1000 << 167;
        QTest::newRow("capped at a thousand") << 10000 << 1000;
    }
    void labelStep()
    {
        QFETCH(int, count);
        QFETCH(int, step);
        QCOMPARE(trendLabelStep(count), step);
    }

    void axisLabelsOfThirteenBuckets()
    {
        const QList<TrendBucket> thirteen = countedBuckets(13);
        QStringList shown;
        // Starts one before the first bucket and ends one past the last, where the label must be
        // empty. Thirteen buckets have a step of 3, so only 0, 3, 6, 9 and 12 are labelled.
        for (int x = -1; x <= 13; ++x)
            shown.append(trendAxisLabel(thirteen, x));
        QCOMPARE(shown, (QStringList{"", "b0", "", "", "b3", "", "", "b6", "", "", "b9", "", "", "b12", ""}));
        // The position is rounded to the nearest bucket: 2.6 is bucket 3 and 12.4 is bucket 12,
        // but 12.5 rounds to 13, which is past the end.
        QCOMPARE(trendAxisLabel(thirteen, 2.6), QStringLiteral("b3"));
        QCOMPARE(trendAxisLabel(thirteen, 12.4), QStringLiteral("b12"));
        QCOMPARE(trendAxisLabel(thirteen, 12.5), QString());
    }

    void busiestHoursLabelEveryThirdHour()
    {
        // The step is a fixed 3 here; trendLabelStep would give 4 for 24 buckets.
        const QList<TrendBucket> hours = countedBuckets(24);
        QCOMPARE(busiestHoursAxisLabel(hours, 0), QStringLiteral("b0"));
        QCOMPARE(busiestHoursAxisLabel(hours, 1), QString());
        QCOMPARE(busiestHoursAxisLabel(hours, 21), QStringLiteral("b21"));
        QCOMPARE(busiestHoursAxisLabel(hours, 24), QString());
    }

    void maxY_data()
    {
        QTest::addColumn<QList<TrendBucket>>("buckets");
        QTest::addColumn<double>("maxY");
        QTest::addColumn<bool>("empty");
        QTest::newRow("no buckets") << QList<TrendBucket>() << 1.0 << true;
        // Without any counts the top is 1 and not 0, so that the axis keeps a height. Buckets that
        // are all zero count as empty, just like no buckets.
        QTest::newRow("all zero") << QList<TrendBucket>{{"a", 0, 0}, {"b", 0, 0}} << 1.0 << true;
        // The top is the highest single value of either series plus a fifth: 10 gives 12, and 5
        // below gives 6. The two series are not added up.
        QTest::newRow("requests lead") << QList<TrendBucket>{{"a", 3, 10}, {"b", 4, 0}} << 12.0 << false;
        QTest::newRow("orders lead") << QList<TrendBucket>{{"a", 5, 1}} << 6.0 << false;
    }
    void maxY()
    {
        QFETCH(QList<TrendBucket>, buckets);
        QFETCH(double, maxY);
        QFETCH(bool, empty);
        QCOMPARE(chartMaxY(buckets), maxY);
        QCOMPARE(isTrendEmpty(buckets), empty);
    }

    void pointsAndTooltips()
    {
        // After the label come the orders, then the requests. A point's x is the index of its
        // bucket and its y the count of the chosen series.
        const QList<TrendBucket> days{{"3 Mar", 4, 1}, {"4 Mar", 0, 7}};
        QCOMPARE(trendPoints(days, TrendSeries::orders), (QList<QPointF>{{0, 4}, {1, 0}}));
        QCOMPARE(trendPoints(days, TrendSeries::requests), (QList<QPointF>{{0, 1}, {1, 7}}));
        QCOMPARE(trendTooltip(days.at(0), TrendSeries::orders), QStringLiteral("3 Mar\nFood orders: 4"));
        QCOMPARE(trendTooltip(days.at(1), TrendSeries::requests), QStringLiteral("4 Mar\nService requests: 7"));
    }

    void smoothCurvePassesThroughItsPointsWithoutOvershoot()
    {
        // A spike between flat runs: a plain spline would dip below 0 and rise above 9.
        const QList<QPointF> points{{0, 0}, {1, 0}, {2, 9}, {3, 0}, {4, 0}, {5, 5}, {6, 5}};
        // The number of steps drawn between two neighbouring points.
        const int samples = 8;
        const QList<QPointF> curve = smoothCurve(points, trendSmoothness, samples);
        // Neighbouring segments share an end point, which is stored once: 6 segments of 8 samples
        // and the last point make 49.
        QCOMPARE(curve.size(), (points.size() - 1) * samples + 1);
        // Point i sits at index i * samples, so the third one is at 16.
        for (qsizetype i = 0; i < points.size(); ++i)
            QCOMPARE(curve.at(i * samples), points.at(i));
        for (qsizetype i = 0; i + 1 < points.size(); ++i) {
            const double low = std::min(points.at(i).y(), points.at(i + 1).y());
            const double high = std::max(points.at(i).y(), points.at(i + 1).y());
            // Includes the last sample, so a shared point is checked against the bounds of both
            // its segments. The 1e-9 allows for rounding.
            for (int s = 0; s <= samples; ++s) {
                const QPointF &p = curve.at(i * samples + s);
                QVERIFY2(p.y() >= low - 1e-9 && p.y() <= high + 1e-9, qPrintable(QStringLiteral("segment %1").arg(i)));
                // The curve must not run backwards out of its segment either.
                QVERIFY(p.x() >= points.at(i).x() && p.x() <= points.at(i + 1).x());
            }
        }
        // It is a curve, not the polyline: inside a rising segment it leaves the straight line.
        const QPointF inside = curve.at(1 * samples + samples / 4);
        // The segment rises from (1, 0) to (2, 9), so its straight line is 9 * (x - 1). The sample
        // is taken a quarter of the way in, because a curve that is level at both ends crosses
        // that line near the middle.
        QVERIFY(std::abs(inside.y() - 9 * (inside.x() - 1)) > 0.1);
    }

    void fewPointsOrOneSampleStayAsGiven()
    {
        // Two points make a straight line, so there is nothing to smooth.
        const QList<QPointF> two{{0, 1}, {1, 3}};
        QCOMPARE(smoothCurve(two, trendSmoothness, 8), two);
        const QList<QPointF> many{{0, 1}, {1, 3}, {2, 0}};
        QCOMPARE(smoothCurve(many, trendSmoothness, 1), many);
        // With very many points one sample each is enough, and smoothCurve then returns its input
        // unchanged.
        QCOMPARE(curveSamplesFor(1000), 1);
        QVERIFY(curveSamplesFor(7) > 1);
    }

    void serviceMix()
    {
        // One category without requests and one outside the four that are shown.
        const CategoryCounts mix{{"housekeeping", 4}, {"maintenance", 0}, {"frontdesk", 2}, {"concierge", 1}, {"spa", 9}};
        const QList<ServiceMixRow> rows = serviceMixRows(mix);
        // The rows keep a fixed order whatever the counts: maintenance with 0 still stands ahead
        // of frontdesk with 2.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).category, QStringLiteral("housekeeping"));
        QCOMPARE(rows.at(3).category, QStringLiteral("concierge"));
        const qint64 max = serviceMixMax(rows);
        QCOMPARE(max, qint64(4)); // the spa's 9 is not one of the four
        // A bar takes its share of the width: 4 of 4 fills all 200, 2 of 4 gives 100 and 1 of 4
        // gives 50.
        QCOMPARE(serviceMixBarLength(rows.at(0).count, max, 200), 200.0);
        QCOMPARE(serviceMixBarLength(rows.at(1).count, max, 200), 0.0);
        QCOMPARE(serviceMixBarLength(rows.at(2).count, max, 200), 100.0);
        QCOMPARE(serviceMixBarLength(rows.at(3).count, max, 200), 50.0);
        // The share would be 0.2, too thin to see, so a count above zero gets at least 2.
        QCOMPARE(serviceMixBarLength(1, 1000, 200), 2.0);
        // A maximum of zero must not lead to a division of 0 by 0.
        QCOMPARE(serviceMixBarLength(0, 0, 200), 0.0);
        // Categories missing from the counts still get their row, with 0.
        QCOMPARE(serviceMixRows({}).at(2).count, qint64(0));
    }

    void timelineInterleavesLatestFirst()
    {
        const QDate day(2026, 3, 12);
        RoomActivityDetail detail;
        Order early;
        early.id = QStringLiteral("o1");
        early.createdAt = QDateTime(day, QTime(10, 5));
        // A copy, so the id and the time have to be set anew.
        Order late = early;
        late.id = QStringLiteral("o2");
        late.createdAt = QDateTime(day, QTime(11, 0));
        ServiceRequest between;
        between.id = QStringLiteral("r1");
        between.createdAt = QDateTime(day, QTime(10, 20));
        // The orders go in oldest first and the request's time, 10:20, lies between theirs.
        // Appending one list to the other could not give the expected order.
        detail.orders = {early, late};
        detail.requests = {between};

        QStringList ids;
        // An entry holds either an order or a request. The generic lambda serves both, since each
        // has an id.
        for (const RoomTimelineEntry &entry : roomTimeline(detail))
            ids.append(std::visit([](const auto &record) { return record.id; }, entry));
        QCOMPARE(ids, (QStringList{"o2", "r1", "o1"}));
        QVERIFY(roomTimeline(RoomActivityDetail()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestInsightsRange)
#include "tst_insightsrange.moc"
