/*
 * Checks how the insights models turn backend JSON into typed values. The tests feed small JSON
 * texts through a model's static fromJson and compare the resulting fields; the constant readAt is
 * the one thing they share. Fixtures mix well-formed members with wrongly typed ones, so the
 * expectations settle what a bad value becomes: zero for counts and sums, an unset optional for
 * nullable fields, an empty container for lists and maps. Room detail parsing also takes a reading
 * time, which fills in for a missing createdAt.
 */
#include "core/models/insights.h"

#include "support/jsonfixture.h"

#include <QTest>

namespace {

// Local time, as no time spec is given. The detail tests pass it to fromJson and expect it back as
// createdAt where the JSON has none.
const QDateTime readAt(QDate(2026, 3, 5), QTime(14, 7));

} // namespace

class TestInsights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOverview()
    {
        // Numbers sent as quoted text are accepted here: "17" reads as 17 and "18" as 18.0.
        const InsightsOverview overview = InsightsOverview::fromJson(jsonObject(R"({"foodOrders": 42,
            "foodRevenue": 12500.5, "serviceRequests": "17", "avgAckMins": 3.25, "avgCompleteMins": "18"})"));
        QCOMPARE(overview.foodOrders, 42);
        QCOMPARE(overview.foodRevenue, 12500.5);
        QCOMPARE(overview.serviceRequests, 17);
        QCOMPARE(overview.avgAckMins, std::optional(3.25));
        QCOMPARE(overview.avgCompleteMins, std::optional(18.0));
    }

    void overviewDefaults()
    {
        // One average is unreadable text and the other is missing. Both must stay unset rather
        // than become 0, which would look like an average of zero minutes.
        const InsightsOverview overview = InsightsOverview::fromJson(jsonObject(R"({"avgCompleteMins": "n/a"})"));
        QCOMPARE(overview.foodOrders, 0);
        QCOMPARE(overview.foodRevenue, 0.0);
        QCOMPARE(overview.serviceRequests, 0);
        QVERIFY(!overview.avgAckMins);
        QVERIFY(!overview.avgCompleteMins);
    }

    void readsTopReport()
    {
        // The bare "x" is not an object and is dropped, so two items remain. Towels lacks a
        // revenue and Dosa a category, which covers both optionals set and unset.
        const TopItemsReport report = TopItemsReport::fromJson(jsonObject(R"({
            "top": [{"name": "Towels", "count": 9, "category": "housekeeping"}, "x",
                    {"name": "Dosa", "count": "4", "revenue": 720}],
            "categoryMix": {"housekeeping": 4.0, "spa": "2", "maintenance": 3, "frontdesk": null}})"));
        QCOMPARE(report.top.size(), 2);
        QCOMPARE(report.top.at(0).name, QStringLiteral("Towels"));
        QCOMPARE(report.top.at(0).count, 9);
        QVERIFY(!report.top.at(0).revenue);
        QCOMPARE(report.top.at(0).category, QStringLiteral("housekeeping"));
        QCOMPARE(report.top.at(1).name, QStringLiteral("Dosa"));
        QCOMPARE(report.top.at(1).count, 4);
        QCOMPARE(report.top.at(1).revenue, std::optional(720.0));
        QVERIFY(!report.top.at(1).category);
        // The map follows a stricter rule than count: the text "2" gives 0 here, although "4" was
        // read as 4 above. Unreadable values keep their key with a zero instead of vanishing.
        const CategoryCounts expected{{QStringLiteral("housekeeping"), 4}, {QStringLiteral("spa"), 0},
                                      {QStringLiteral("maintenance"), 3}, {QStringLiteral("frontdesk"), 0}};
        QCOMPARE(report.categoryMix, expected);
    }

    void topReportDefaults()
    {
        // Both containers have the wrong kind, an object for the list and a list for the object,
        // and must read as empty.
        const TopItemsReport report = TopItemsReport::fromJson(jsonObject(R"({"top": {}, "categoryMix": [1]})"));
        QVERIFY(report.top.isEmpty());
        QVERIFY(report.categoryMix.isEmpty());
        const TopItem item = TopItem::fromJson(QJsonObject());
        QCOMPARE(item.name, QString());
        QCOMPARE(item.count, 0);
        QVERIFY(!item.revenue);
        QVERIFY(!item.category);
    }

    void readsTrendBucket()
    {
        // 2.9 is cut to 2, not rounded to 3.
        const TrendBucket bucket = TrendBucket::fromJson(jsonObject(R"({"label": "14:00", "orders": 3, "requests": 2.9})"));
        QCOMPARE(bucket.label, QStringLiteral("14:00"));
        QCOMPARE(bucket.orders, 3);
        QCOMPARE(bucket.requests, 2);
        const TrendBucket empty = TrendBucket::fromJson(jsonObject(R"({"label": 14})"));
        QCOMPARE(empty.label, QStringLiteral("14"));
        QCOMPARE(empty.orders, 0);
        QCOMPARE(empty.requests, 0);
    }

    void readsRoomActivityRow()
    {
        const RoomActivityRow row = RoomActivityRow::fromJson(jsonObject(R"({"roomLabel": "Room 204",
            "guestName": "Asha", "stayId": "s1", "foodOrders": 3, "foodSpend": "1540.75", "totalRequests": 5,
            "requestsByCategory": {"housekeeping": 3, "concierge": 2.0, "spa": "1"},
            "lastActivityAt": "2026-03-05T10:00:00Z"})"));
        QCOMPARE(row.roomLabel, QStringLiteral("Room 204"));
        QCOMPARE(row.guestName, QStringLiteral("Asha"));
        QCOMPARE(row.stayId, QStringLiteral("s1"));
        QCOMPARE(row.foodOrders, 3);
        QCOMPARE(row.foodSpend, 1540.75);
        QCOMPARE(row.totalRequests, 5);
        const CategoryCounts expected{{QStringLiteral("housekeeping"), 3}, {QStringLiteral("concierge"), 2},
                                      {QStringLiteral("spa"), 0}};
        QCOMPARE(row.requestsByCategory, expected);
        // QDateTime equality compares instants, so this holds whether the model keeps UTC or
        // converts to local time.
        QCOMPARE(row.lastActivityAt, QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC));
    }

    void roomActivityRowDefaults()
    {
        // An empty stayId counts as absent, and a number is not accepted as a date, so both
        // optionals stay unset.
        const RoomActivityRow row = RoomActivityRow::fromJson(jsonObject(R"({"stayId": "", "lastActivityAt": 5})"));
        QCOMPARE(row.roomLabel, QString());
        QVERIFY(!row.guestName);
        QVERIFY(!row.stayId);
        QCOMPARE(row.foodOrders, 0);
        QCOMPARE(row.foodSpend, 0.0);
        QCOMPARE(row.totalRequests, 0);
        QVERIFY(row.requestsByCategory.isEmpty());
        QVERIFY(!row.lastActivityAt);
    }

    void readsRoomActivityDetail()
    {
        // The stray 3 is skipped. The order brings its own createdAt and the request has none, so
        // this fixture covers both the sent time and the readAt substitute.
        const RoomActivityDetail detail = RoomActivityDetail::fromJson(jsonObject(R"({"roomLabel": "Room 204",
            "orders": [{"_id": "o1", "status": "served", "total": 300, "items": [{"name": "Tea", "quantity": 2,
                        "total": 60}], "createdAt": "2026-03-05T08:00:00Z"}, 3],
            "requests": [{"_id": "r1", "status": "done", "serviceName": "Towels", "note": "soft ones"}],
            "totals": {"foodOrders": 1, "foodSpend": "300", "serviceRequests": 1.0}})"), readAt);
        QCOMPARE(detail.orders.size(), 1);
        QCOMPARE(detail.orders.at(0).id, QStringLiteral("o1"));
        QCOMPARE(detail.orders.at(0).status, OrderStatus::served);
        QCOMPARE(detail.orders.at(0).items.at(0).quantity, 2);
        QCOMPARE(detail.orders.at(0).createdAt, QDateTime(QDate(2026, 3, 5), QTime(8, 0), Qt::UTC));
        QCOMPARE(detail.requests.size(), 1);
        QCOMPARE(detail.requests.at(0).status, RequestStatus::done);
        QCOMPARE(detail.requests.at(0).note, QStringLiteral("soft ones"));
        QCOMPARE(detail.requests.at(0).createdAt, readAt);
        QCOMPARE(detail.foodOrders, 1);
        QCOMPARE(detail.foodSpend, 300.0);
        QCOMPARE(detail.serviceRequests, 1);
    }

    void roomHistoryWithoutTotals()
    {
        // The totals stay 0 although the lists hold one order and one request: they are read from
        // "totals" and not counted from the lists.
        const RoomActivityDetail detail = RoomActivityDetail::fromJson(jsonObject(R"({
            "orders": [{}], "requests": [{}]})"), readAt);
        QCOMPARE(detail.foodOrders, 0);
        QCOMPARE(detail.foodSpend, 0.0);
        QCOMPARE(detail.serviceRequests, 0);
        QCOMPARE(detail.orders.size(), 1);
        QCOMPARE(detail.orders.at(0).status, OrderStatus::newOrder);
        QVERIFY(!detail.orders.at(0).source);
        QCOMPARE(detail.orders.at(0).createdAt, readAt);
        QCOMPARE(detail.requests.size(), 1);
        // An empty request gets a default category and source, whereas the empty order above
        // leaves its source unset.
        QCOMPARE(detail.requests.at(0).category, QStringLiteral("frontdesk"));
        QCOMPARE(detail.requests.at(0).source, QStringLiteral("guest_form"));
        QCOMPARE(detail.requests.at(0).createdAt, readAt);

        const RoomActivityDetail empty = RoomActivityDetail::fromJson(jsonObject(R"({"orders": "none",
            "totals": "n/a"})"), readAt);
        QVERIFY(empty.orders.isEmpty());
        QVERIFY(empty.requests.isEmpty());
        QCOMPARE(empty.foodOrders, 0);
    }
};

// Supplies a main() with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestInsights)
#include "tst_insights.moc"
