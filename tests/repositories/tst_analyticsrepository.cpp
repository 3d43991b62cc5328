/*
 * Checks which requests an analytics repository sends and how it reads the answers. A fixture sets
 * the clock, saves a token pair and points the repository at a scripted server; a test then
 * scripts an answer, starts a read, waits for its task and compares both the recorded request and
 * the parsed value. Answers of an unexpected JSON shape must give empty results, while a refused
 * label or an error status must fail the task.
 */
#include "core/repositories/analyticsrepository.h"

#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <limits>

namespace {

// The repository is built from the rig's client and clock, so the rig must be declared first:
// members are created in that order and destroyed in reverse.
struct Fixture
{
    Fixture()
    {
        // A fixed time makes open-ended ranges predictable: one without an end is sent as ending
        // at 2026-03-12T08:00.
        rig.clock.setNow(QDateTime(QDate(2026, 3, 12), QTime(8, 0), QTimeZone::utc()));
        // Saving is asynchronous and must be finished before a request goes out, or the
        // authorization header that the tests compare could lack the token.
        VoidTaskProbe signedIn(rig.tokens.save(QStringLiteral("access-1"), QStringLiteral("refresh-1")));
        [&] { QTRY_VERIFY(signedIn.isDone()); }();
    }

    // The one request the server got on path, after the task ended.
    template<typename T>
    RecordedRequest only(TaskProbe<T> &probe, const QString &path)
    {
        // On failure the macro returns without a value, which this function may not do. Inside the
        // lambda the failure is recorded and the function goes on.
        [&] { QTRY_VERIFY(probe.isDone()); }();
        const QList<RecordedRequest> sent = rig.server.requestsTo("GET", path);
        if (sent.size() != 1)
            qWarning() << "requests to" << path << ":" << sent.size();
        // With no request at all, value(0) gives an empty one, so the caller's comparison fails
        // instead of reading past the list. Requests add up over the fixture's life, so a second
        // read of the same path has to be looked up by index.
        return sent.value(0);
    }

    ApiTestRig rig;
    AnalyticsRepository analytics{*rig.client, rig.clock};
};

// Gives the parameters as decoded "key=value" texts in sorted order, so expected lists must be
// written sorted too, whatever order was sent.
QStringList queryOf(const RecordedRequest &request)
{
    QStringList pairs;
    for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded))
        pairs.append(key + u'=' + value);
    pairs.sort();
    return pairs;
}

const InsightsRange customWithoutEnd{"week", QDateTime(QDate(2026, 3, 1), QTime(0, 0), QTimeZone::utc()), std::nullopt};

} // namespace

class TestAnalyticsRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overviewOfTheFirstRange()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/analytics/overview",
                           ScriptedReply::json(200, QJsonObject{{"foodOrders", 12}, {"foodRevenue", 4500.5},
                                                                {"serviceRequests", 3}, {"avgAckMins", 2.5}}));
        TaskProbe probe(f.analytics.overview(InsightsRange()));
        const RecordedRequest request = f.only(probe, "/api/analytics/overview");
        QCOMPARE(queryOf(request), QStringList{"period=week"});
        QCOMPARE(request.header("authorization"), QByteArray("Bearer access-1"));
        QCOMPARE(probe.value().foodOrders, qint64(12));
        QCOMPARE(probe.value().avgAckMins, std::optional<double>(2.5));
        // The answer has no such field. That must stay an empty optional, as 0 would claim an
        // average of no minutes.
        QCOMPARE(probe.value().avgCompleteMins, std::optional<double>());
    }

    void trendsTakeTheRangesBucketUnlessGiven_data()
    {
        QTest::addColumn<InsightsRange>("range");
        QTest::addColumn<std::optional<QString>>("bucket");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the week by day") << InsightsRange() << std::optional<QString>() << QStringList{"bucket=day", "period=week"};
        QTest::newRow("today by hour")
            << InsightsRange::ofPreset("today") << std::optional<QString>() << QStringList{"bucket=hour", "period=today"};
        QTest::newRow("busiest hours of a month")
            << InsightsRange::ofPreset("month") << std::optional<QString>("hour") << QStringList{"bucket=hour", "period=month"};
        // The preset "today" would mean hours, as in the row above, but explicit dates win: the
        // bucket is a day, and the period is left out in favour of from and to.
        QTest::newRow("a custom span from today by day, without its preset")
            << InsightsRange{"today", QDateTime(QDate(2026, 3, 3), QTime(0, 0), QTimeZone::utc()),
                             QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59), QTimeZone::utc())}
            << std::optional<QString>()
            << QStringList{"bucket=day", "from=2026-03-03T00:00:00.000Z", "to=2026-03-09T23:59:59.000Z"};
        // The preset is ignored here as well, although only a start is given.
        QTest::newRow("a span without an end runs to the clock's now")
            << customWithoutEnd << std::optional<QString>()
            << QStringList{"bucket=day", "from=2026-03-01T00:00:00.000Z", "to=2026-03-12T08:00:00.000Z"};
    }
    void trendsTakeTheRangesBucketUnlessGiven()
    {
        QFETCH(InsightsRange, range);
        QFETCH(std::optional<QString>, bucket);
        QFETCH(QStringList, expected);
        Fixture f;
        // The 5 in the list is not an object and is skipped, so one point is left and the read
        // still succeeds.
        f.rig.server.route("GET", "/api/analytics/trends",
                           ScriptedReply::json(200, QJsonArray{QJsonObject{{"label", "3 Mar"}, {"orders", 2}}, 5}));
        TaskProbe probe(f.analytics.trends(range, bucket));
        QCOMPARE(queryOf(f.only(probe, "/api/analytics/trends")), expected);
        QCOMPARE(probe.value().size(), 1);
        QCOMPARE(probe.value().at(0).orders, qint64(2));
    }

    void topReadsTwoShapes()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/analytics/top", ScriptedReply::json(200, QJsonArray{QJsonObject{{"name", "Dosa"}, {"count", 7}}}));
        TaskProbe items(f.analytics.topItems(InsightsRange()));
        QCOMPARE(queryOf(f.only(items, "/api/analytics/top")), (QStringList{"metric=items", "period=week"}));
        QCOMPARE(items.value().size(), 1);
        QCOMPARE(items.value().at(0).name, QStringLiteral("Dosa"));

        // The same list read as the services report is not an object: an empty report.
        TaskProbe services(f.analytics.topServices(InsightsRange()));
        QTRY_VERIFY(services.isDone());
        QVERIFY(!services.failed());
        QVERIFY(services.value().top.isEmpty());
        // This is the second request on the path in this fixture, after the one for items, hence
        // index 1.
        QCOMPARE(queryOf(f.rig.server.requestsTo("GET", "/api/analytics/top").at(1)),
                 (QStringList{"metric=services", "period=week"}));
    }

    void topItemsOfAnObjectAnswerAreNone()
    {
        Fixture f;
        // The reverse mismatch: items are expected as a plain list, so an object gives none,
        // without an error.
        f.rig.server.route("GET", "/api/analytics/top", ScriptedReply::json(200, QJsonObject{{"top", QJsonArray{}}}));
        TaskProbe items(f.analytics.topItems(InsightsRange()));
        QTRY_VERIFY(items.isDone());
        QVERIFY(!items.failed());
        QVERIFY(items.value().isEmpty());
    }

    void roomDetailPath_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::optional<QString>>("stayId");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::newRow("a room with its stay") << "12A" << std::optional<QString>("s1")
                                               << QString("/api/analytics/room/12A") << QStringList{"stayId=s1"};
        QTest::newRow("a room without a stay sends no query")
            << "12A" << std::optional<QString>() << QString("/api/analytics/room/12A") << QStringList();
        // The blank becomes %20 and the slash %2F. An unencoded slash would split the label into
        // two path segments and name another resource.
        QTest::newRow("a blank and a slash stay inside one segment")
            << "Suite 3/B" << std::optional<QString>() << QString("/api/analytics/room/Suite%203%2FB") << QStringList();
    }
    void roomDetailPath()
    {
        QFETCH(QString, label);
        QFETCH(std::optional<QString>, stayId);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        Fixture f;
        // No answer is scripted for this path, so the test looks only at what was sent and not at
        // whether the read succeeded.
        TaskProbe probe(f.analytics.roomDetail(label, stayId));
        QTRY_VERIFY(probe.isDone());
        const QList<RecordedRequest> sent = f.rig.server.requests();
        QCOMPARE(sent.size(), 1);
        // Compared undecoded, since decoding would make an encoded slash look like a separator.
        QCOMPARE(sent.at(0).rawPath, path);
        QCOMPARE(queryOf(sent.at(0)), query);
    }

    // A label of "", "." or ".." would ask for "/analytics/room" or "/analytics" instead.
    void roomDetailOfALabelThatIsNoSegmentSendsNothing_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << "";
        QTest::newRow("one dot") << ".";
        QTest::newRow("two dots") << "..";
    }
    void roomDetailOfALabelThatIsNoSegmentSendsNothing()
    {
        QFETCH(QString, label);
        Fixture f;
        TaskProbe probe(f.analytics.roomDetail(label, std::nullopt));
        QTRY_VERIFY(probe.isDone());
        // The refusal arrives through the task, like a failed request, so callers need only one
        // way of handling errors.
        QVERIFY(probe.failed());
        QCOMPARE(probe.error().message(), QStringLiteral("Something went wrong."));
        QCOMPARE(f.rig.server.requests().size(), 0);
    }

    void failuresReachTheCaller()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/analytics/by-room",
                           ScriptedReply::json(403, QJsonObject{{"message", "You do not have permission to do this."}}));
        TaskProbe probe(f.analytics.byRoom(InsightsRange()));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.failed());
        // The server's status code must survive on the error, so that a caller can tell a refusal
        // from other failures.
        QCOMPARE(probe.error().statusCode(), 403);
    }

    void menuScansLeaveTheRestRoot_data()
    {
        QTest::addColumn<std::optional<DateRange>>("range");
        QTest::addColumn<QStringList>("query");
        QTest::newRow("without a range no parameters") << std::optional<DateRange>() << QStringList();
        QTest::newRow("a range as two days")
            << std::optional<DateRange>(DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)})
            << QStringList{"from=2026-03-03", "to=2026-03-09"};
    }
    void menuScansLeaveTheRestRoot()
    {
        QFETCH(std::optional<DateRange>, range);
        QFETCH(QStringList, query);
        Fixture f;
        // This path lies outside "/api", where the other reads go, yet the request must carry the
        // same authorization.
        f.rig.server.route("GET", "/menu/admin/menu-analytics/h1",
                           ScriptedReply::json(200, QJsonObject{{"today", 4}, {"week", 9.7}, {"month", "many"},
                                                                {"total", 1e300}}));
        TaskProbe probe(f.analytics.fetchMenuScans("h1", range));
        const RecordedRequest request = f.only(probe, "/menu/admin/menu-analytics/h1");
        QCOMPARE(queryOf(request), query);
        QCOMPARE(request.header("authorization"), QByteArray("Bearer access-1"));
        // Counts are made whole by cutting, so 9.7 gives 9. Text gives 0, and 1e300, far beyond 64
        // bits, is held at the largest value instead of overflowing.
        const MenuScanCounts expected{{"today", 4}, {"week", 9}, {"month", 0}, {"total", std::numeric_limits<qint64>::max()}};
        QCOMPARE(probe.value(), expected);
    }

    void menuScansOfAListAreNone()
    {
        Fixture f;
        // The counts are expected as an object. A list gives an empty map, and the read does not
        // fail.
        f.rig.server.route("GET", "/menu/admin/menu-analytics/h1", ScriptedReply::json(200, QJsonArray{1, 2}));
        TaskProbe probe(f.analytics.fetchMenuScans("h1", std::nullopt));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.value().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAnalyticsRepository)
#include "tst_analyticsrepository.moc"
