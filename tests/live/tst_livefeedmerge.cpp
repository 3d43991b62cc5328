/*
 * Checks how a fetched list of orders is merged into the one already held, when a local copy
 * outlives a fetch, and which alerts follow. The merge cases build a current and a fetched list
 * and compare pointers, so they see which instance survived and not merely equal content. The
 * tracker case walks one id from begin through settle to pruning. The alert cases mark ids as seen
 * first, so that the pending guest action is what raises the alert.
 */
#include "core/live/livealerts.h"
#include "core/live/livefeedmerge.h"

#include <QTest>

namespace {

// Each call makes a new shared instance, so two orders with equal content still differ as pointers
// and a kept one can be told from a fetched one.
OrderPtr order(const QString &id, OrderStatus status = OrderStatus::accepted, double total = 100)
{
    Order order;
    order.id = id;
    order.locationIdentifier = QStringLiteral("101");
    order.status = status;
    order.total = total;
    return std::make_shared<const Order>(order);
}

const auto keepNone = [](const QString &) { return false; };

} // namespace

class TestLiveFeedMerge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unchangedFetchReturnsTheCurrentList()
    {
        const OrderList current{order("a"), order("b")};
        const OrderList merged = mergeById<Order>({order("a"), order("b")}, current, keepNone, sameOrderContent);
        // Equal data pointers mean the result shares the current list's buffer; comparing elements
        // could not tell it from a rebuilt list.
        QVERIFY(merged.constData() == current.constData());
    }

    void keepsUnchangedInstancesAndTheServersOrder()
    {
        const OrderList current{order("a"), order("b"), order("c")};
        const OrderList fetched{order("c"), order("a", OrderStatus::ready), order("d")};
        const OrderList merged = mergeById<Order>(fetched, current, keepNone, sameOrderContent);
        QCOMPARE(merged.size(), 3);
        // c is unchanged and keeps its old instance, a has a new status and takes the fetched one,
        // d is new, and b is gone because the fetch lacks it.
        QCOMPARE(merged.at(0), current.at(2));
        QCOMPARE(merged.at(1), fetched.at(1));
        QCOMPARE(merged.at(2), fetched.at(2));
    }

    // Pages show one card per id, so the list they count holds each id once.
    void repeatedIdIsKeptOnceAtItsFirstPlace()
    {
        const OrderList fetched{order("a"), order("b", OrderStatus::newOrder), order("a", OrderStatus::ready), order("b")};
        const OrderList merged = mergeById<Order>(fetched, {}, keepNone, sameOrderContent);
        QCOMPARE(merged.size(), 2);
        QCOMPARE(merged.at(0), fetched.at(0));
        QCOMPARE(merged.at(1), fetched.at(1));

        // The four fetched entries shrink to the same two, so repeats alone must not count as a
        // change.
        const OrderList again = mergeById<Order>(fetched, merged, keepNone, sameOrderContent);
        QVERIFY(again.constData() == merged.constData());
    }

    void keepsTheLocalCopyWhenAsked()
    {
        const OrderList current{order("a", OrderStatus::accepted)};
        const OrderList merged = mergeById<Order>({order("a", OrderStatus::newOrder)}, current,
                                                  [](const QString &id) { return id == "a"; }, sameOrderContent);
        QCOMPARE(merged.first(), current.first());
    }

    void sameOrderContentRule_data()
    {
        QTest::addColumn<double>("totalA");
        QTest::addColumn<double>("totalB");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << 100.0 << 100.0 << true;
        QTest::newRow("total differs") << 100.0 << 120.0 << false;
        // NaN compares unequal to itself, so an order with such a total counts as changed even
        // against its twin.
        QTest::newRow("undefined totals differ") << qQNaN() << qQNaN() << false;
    }
    void sameOrderContentRule()
    {
        QFETCH(double, totalA);
        QFETCH(double, totalB);
        QFETCH(bool, same);
        QCOMPARE(sameOrderContent(*order("a", OrderStatus::ready, totalA), *order("a", OrderStatus::ready, totalB)),
                 same);
    }

    void trackersKeepAndPrune()
    {
        MutationTrackers trackers;
        const int ticket = trackers["a"].begin();
        QCOMPARE(ticket, 1);
        // While the change is open the local copy is kept. After settling at 5 it is still kept at
        // 5 and given up at 6, and pruning follows the same bound: 5 leaves the entry, 6 removes
        // it.
        QVERIFY(trackers["a"].keepsLocalCopy(5));
        trackers["a"].settle(5);
        QVERIFY(trackers["a"].keepsLocalCopy(5));
        QVERIFY(!trackers["a"].keepsLocalCopy(6));
        pruneIdleTrackers(trackers, 5);
        QVERIFY(trackers.contains("a"));
        pruneIdleTrackers(trackers, 6);
        QVERIFY(!trackers.contains("a"));
    }

    void guestChangeAlertsOncePerValue()
    {
        Order modified = *order("a");
        modified.guestActionPending = QStringLiteral("modified");
        const OrderList orders{std::make_shared<const Order>(modified)};

        SeenItems seen;
        seen.orderIds.insert("a");
        QCOMPARE(liveAlerts(orders, {}, seen).size(), 1);
        QCOMPARE(liveAlerts(orders, {}, seen).first().title, QStringLiteral("Order modified by guest"));
        QVERIFY(!liveAlerts(orders, {}, seen).first().isError);

        // Recording stores the value along with the id: modified stays silent from here on, while
        // cancelled on the same order alerts again.
        seen.record(orders, {});
        QVERIFY(liveAlerts(orders, {}, seen).isEmpty());

        Order cancelled = modified;
        cancelled.guestActionPending = QStringLiteral("cancelled");
        const QList<LiveAlert> alerts = liveAlerts({std::make_shared<const Order>(cancelled)}, {}, seen);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first().title, QStringLiteral("Order cancelled by guest"));
        QVERIFY(alerts.first().isError);
    }

    void requestGuestChangeIsAlwaysReportedAsCancelled()
    {
        ServiceRequest request;
        request.id = QStringLiteral("r");
        request.roomLabel = QStringLiteral("12");
        request.category = QStringLiteral("room_service");
        request.serviceName = QStringLiteral("Iron");
        // The translated name wins over the plain one in the alert text, and room_service is shown
        // as Room Service.
        request.serviceNameTranslated = QStringLiteral("Iron box");
        request.status = RequestStatus::inProgress;
        request.guestActionPending = QStringLiteral("modified");
        SeenItems seen;
        seen.requestIds.insert("r");
        const QList<LiveAlert> alerts = liveAlerts({}, {std::make_shared<const ServiceRequest>(request)}, seen);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first(),
                 (LiveAlert{"Service request cancelled by guest", "Room 12 · Room Service · Iron box", true}));
    }
};

QTEST_GUILESS_MAIN(TestLiveFeedMerge)
#include "tst_livefeedmerge.moc"
