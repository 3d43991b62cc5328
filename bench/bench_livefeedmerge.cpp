/*
 * Times the live feed's merge and its pending counts on generated lists, with no backend or
 * window. The generators give equal values on every call, so two calls stand for the current and
 * the fetched list, and wrapping each separately gives them distinct instances. After the timing,
 * comparing pointers shows which current instances the merge carried over.
 */
#include "budget.h"
#include "core/live/livefeedmerge.h"

#include <QTest>

// A refresh of 2,000 orders and 2,000 requests in which only a few items changed: the merge
// must keep every unchanged instance and cost well under a frame.
namespace {

constexpr int itemCount = 2000;
// The changed items sit 300 apart, so with 2,000 items this can be at most 7 (last index 1800)
// before the indexing runs past the end.
constexpr int changedCount = 5;

// Allocates a new instance per item, so lists wrapped separately never share a pointer, even where
// their contents are equal.
template <typename Item>
QList<std::shared_ptr<const Item>> shared(const QList<Item> &items)
{
    QList<std::shared_ptr<const Item>> list;
    list.reserve(items.size());
    for (const Item &item : items)
        list.append(std::make_shared<const Item>(item));
    return list;
}

QList<Order> orders()
{
    QList<Order> list;
    for (int i = 0; i < itemCount; ++i) {
        Order order;
        order.id = QStringLiteral("order-%1").arg(i);
        order.status = i % 7 == 0 ? OrderStatus::newOrder : OrderStatus::preparing;
        order.total = 100 + i;
        // Gives the orders one to three default-built lines by turns.
        order.items.resize(1 + i % 3);
        order.updatedAt = QDateTime(QDate(2026, 12, 17), QTime(9, 0)).addSecs(i);
        list.append(order);
    }
    return list;
}

QList<ServiceRequest> requests()
{
    QList<ServiceRequest> list;
    for (int i = 0; i < itemCount; ++i) {
        ServiceRequest request;
        request.id = QStringLiteral("request-%1").arg(i);
        request.status = i % 5 == 0 ? RequestStatus::newRequest : RequestStatus::inProgress;
        request.updatedAt = QDateTime(QDate(2026, 12, 17), QTime(9, 0)).addSecs(i);
        list.append(request);
    }
    return list;
}

} // namespace

class BenchLiveFeedMerge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mergeWithFewChanges()
    {
        const OrderList currentOrders = shared(orders());
        const RequestList currentRequests = shared(requests());
        QList<Order> fetchedOrderValues = orders();
        QList<ServiceRequest> fetchedRequestValues = requests();
        for (int i = 0; i < changedCount; ++i) {
            // Touches indexes 0, 300, 600, 900 and 1200. No generated order starts as ready, so
            // each of these really differs, though its updatedAt stays the same.
            fetchedOrderValues[i * 300].status = OrderStatus::ready;
            fetchedRequestValues[i * 300].status = RequestStatus::done;
        }
        const OrderList fetchedOrders = shared(fetchedOrderValues);
        const RequestList fetchedRequests = shared(fetchedRequestValues);
        const auto keepNone = [](const QString &) { return false; };

        OrderList mergedOrders;
        RequestList mergedRequests;
        QBENCHMARK {
            mergedOrders = mergeById<Order>(fetchedOrders, currentOrders, keepNone, sameOrderContent);
            mergedRequests = mergeById<ServiceRequest>(fetchedRequests, currentRequests, keepNone, sameRequestContent);
        }
        printBudget(2); // a small part of a live update's half frame
        int kept = 0;
        // Compares shared pointers, not contents: an equal copy would not count, so 1,995 of the
        // 2,000 must be the current instances themselves.
        for (int i = 0; i < itemCount; ++i)
            kept += mergedOrders.at(i) == currentOrders.at(i);
        QCOMPARE(kept, itemCount - changedCount);
    }

    void pendingCounts()
    {
        LiveFeedState state;
        state.orders = shared(orders());
        state.requests = shared(requests());
        int pending = 0;
        QBENCHMARK {
            pending = pendingOrderCount(state) + pendingRequestCount(state);
        }
        printBudget(1); // counted at every live update
        QVERIFY(pending > 0);
    }
};

QTEST_GUILESS_MAIN(BenchLiveFeedMerge)
#include "bench_livefeedmerge.moc"
