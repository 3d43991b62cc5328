#include "core/hotel/hotelqueries.h"
#include "core/insights/insightsqueries.h"
#include "support/signedincontext.h"

#include <QTest>

namespace {

// An upper limit only: a wait ends as soon as its condition holds.
constexpr int peerTimeoutMs = 10000;

// Keeps the event loop running until the task ends, then returns its value or throws its error to
// the test. A timeout ends the whole program, since there is no value to return.
template<typename T>
T settled(QCoro::Task<T> task)
{
    TaskProbe<T> probe(std::move(task));
    if (!QTest::qWaitFor([&] { return probe.isDone(); }, peerTimeoutMs))
        qFatal("The stand-in backend did not answer.");
    if (probe.failed())
        throw probe.error();
    return probe.value();
}

} // namespace

// The insights and menu-scan reads against the stand-in backend's demo data: every chart of
// the demo has something to show, and a room's history is its stay's orders and requests.
class TestAnalyticsLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.output())); }

    void init()
    {
        m_signedIn = std::make_unique<SignedInContext>(m_backend);
        QVERIFY(m_signedIn->signIn());
        // Points into the context made above, so it may be used only between init() and cleanup().
        m_analytics = &m_signedIn->context.read(analyticsRepositoryProvider);
    }

    void cleanup() { m_signedIn.reset(); }

    void everyDemoChartHasData()
    {
        const InsightsRange week;
        QVERIFY(settled(m_analytics->overview(week)).foodOrders > 0);
        QCOMPARE(settled(m_analytics->trends(week)).size(), 7);
        QCOMPARE(settled(m_analytics->trends(InsightsRange::ofPreset("today"))).size(), 24);
        // An hour bucket over a week gives 24 points and not 7 * 24 = 168: the days are merged by
        // hour of the day.
        QCOMPARE(settled(m_analytics->trends(week, QStringLiteral("hour"))).size(), 24);
        QVERIFY(!settled(m_analytics->topItems(week)).isEmpty());
        const TopItemsReport services = settled(m_analytics->topServices(week));
        QVERIFY(!services.top.isEmpty());
        QVERIFY(services.categoryMix.value("housekeeping") > 0);
    }

    void aLongCustomRangeGivesADailyPointEach()
    {
        const InsightsRange longRange = customInsightsRange("week", QDate(2023, 6, 17), QDate(2026, 3, 12));
        // daysTo() gives 999 and leaves one end out, so adding 1 counts both days: 1000 points.
        QCOMPARE(settled(m_analytics->trends(longRange)).size(), QDate(2023, 6, 17).daysTo(QDate(2026, 3, 12)) + 1);
    }

    void aRoomsHistoryIsItsStays()
    {
        const QList<RoomActivityRow> rows = settled(m_analytics->byRoom(InsightsRange()));
        const auto room = std::find_if(rows.begin(), rows.end(), [](const RoomActivityRow &row) { return row.roomLabel == u"101"; });
        QVERIFY(room != rows.end());
        QVERIFY(room->stayId);
        // The detail is asked for with the row's own stay, so its totals must equal those in the
        // row.
        const RoomActivityDetail detail = settled(m_analytics->roomDetail(room->roomLabel, room->stayId));
        QCOMPARE(detail.foodOrders, room->foodOrders);
        QCOMPARE(detail.serviceRequests, room->totalRequests);
        QCOMPARE(detail.requests.size(), room->totalRequests);
        QVERIFY(!detail.requests.isEmpty());
    }

    void menuScansOfTheOwnHotelOnly()
    {
        auto hotel = hotelProvider(m_signedIn->context);
        // The hotel is read asynchronously, and its id is needed for the calls below.
        QTRY_VERIFY_WITH_TIMEOUT(hotel->data(), peerTimeoutMs);
        const MenuScanCounts all = settled(m_analytics->fetchMenuScans(hotel->data()->id, std::nullopt));
        QVERIFY(all.value("total") > 0);
        QVERIFY(!all.contains("custom"));
        const MenuScanCounts span =
            settled(m_analytics->fetchMenuScans(hotel->data()->id, DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)}));
        // The "custom" count is present only when a range was sent; the answer above lacks it.
        QVERIFY(span.value("custom") > 0);

        try {
            settled(m_analytics->fetchMenuScans(QStringLiteral("another-hotel"), std::nullopt));
            QFAIL("another hotel's scans were given");
        } catch (const ApiException &error) {
            QCOMPARE(error.statusCode(), 403);
        }
    }

private:
    StandInBackend m_backend;
    std::unique_ptr<SignedInContext> m_signedIn;
    AnalyticsRepository *m_analytics = nullptr;
};

QTEST_GUILESS_MAIN(TestAnalyticsLive)
#include "tst_analytics_live.moc"
