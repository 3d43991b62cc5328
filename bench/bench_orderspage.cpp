// How the food orders page copes with a long list of 1,000 orders: the first opening of the
// page in the process (cold) and later ones (warm), a live update in which a few orders
// changed, as the socket triggers it, one pass through the whole list a screen at a time, and
// what the live feed alone spends on such an update: the whole refresh beside the merge in it.
#include "budget.h"
#include "core/live/livefeedmerge.h"
#include "features/orders/foodorderspage.h"
#include "livepagerig.h"
#include "ui/livelist/keyedcardcolumn.h"
#include "ui/theme.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

constexpr int orderCount = 1000;
// The live feed waits this long after a change signal before it refreshes.
constexpr std::chrono::milliseconds debounce(500);

Order makeOrder(int index, const QDateTime &now)
{
    Order order;
    order.id = QStringLiteral("order-%1").arg(index, 5, 10, QLatin1Char('0'));
    order.locationIdentifier = QString::number(100 + index % 300);
    order.guestName = QStringLiteral("Guest %1").arg(index);
    order.outletName = QStringLiteral("Rooftop Grill");
    order.status = orderStatuses.at(index % int(orderStatuses.size()));
    order.createdAt = now.addSecs(-60 * index);
    for (int line = 0; line < 2; ++line) {
        OrderLine item;
        item.name = QStringLiteral("Paneer Butter Masala");
        item.quantity = 1 + line;
        item.total = 320.0 * item.quantity;
        item.addOns = {{QStringLiteral("Butter naan"), 60}};
        order.items.append(item);
    }
    order.total = 1020;
    return order;
}

void signInWithOrders(LivePageRig &rig)
{
    for (int i = 0; i < orderCount; ++i)
        rig.feed.source.orders.append(makeOrder(i, rig.feed.clock.now()));
    rig.feed.signIn();
}

// Five orders move on at the backend, different ones each round.
void changeFewOrders(QList<Order> &orders, int round)
{
    for (int i = 0; i < 5; ++i) {
        Order &order = orders[(round * 97 + i * 191) % orderCount];
        order.status = order.status == OrderStatus::ready ? OrderStatus::served : OrderStatus::ready;
    }
}

template <typename Item>
QList<std::shared_ptr<const Item>> shared(const QList<Item> &items)
{
    QList<std::shared_ptr<const Item>> list;
    list.reserve(items.size());
    for (const Item &item : items)
        list.append(std::make_shared<const Item>(item));
    return list;
}

void showOnScreen(FoodOrdersPage &page)
{
    page.resize(1280, 820);
    page.show();
    QCoreApplication::processEvents();
}

// What follows a change on screen: retired cards go, layouts settle and the page paints.
void settleAndPaint()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class BenchOrdersPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        loadAppFonts();
        applyAppTheme(*qApp);
    }

    // Must stay the first: it is the first page this process shows, with every cache of
    // styles, fonts and icons still empty, as after signing in.
    void openPageCold()
    {
        LivePageRig rig;
        signInWithOrders(rig);
        QBENCHMARK_ONCE {
            FoodOrdersPage page(rig.services);
            showOnScreen(page);
        }
        printBudget(300); // opening a page
    }

    void openPageWarm()
    {
        LivePageRig rig;
        signInWithOrders(rig);
        QBENCHMARK {
            FoodOrdersPage page(rig.services);
            showOnScreen(page);
        }
        printBudget(300); // opening a page
    }

    void liveUpdateWithFewChanges()
    {
        LivePageRig rig;
        signInWithOrders(rig);
        rig.feed.connectSocket();
        rig.feed.timers.advance(debounce);
        FoodOrdersPage page(rig.services);
        showOnScreen(page);
        QCOMPARE(page.cardColumn()->cardCount(), orderCount);
        int publishes = 0;
        connect(&rig.feed.feed->state(), &StateNotifier::changed, &page, [&publishes] { ++publishes; });
        int round = 0;
        const auto update = [&] {
            // The backend signals a change; the debounced refresh publishes the merged list once
            // and the page updates the cards of the changed orders.
            changeFewOrders(rig.feed.source.orders, ++round);
            rig.feed.transports.last()->receive(QStringLiteral("2")); // the server's ping keeps the socket up
            rig.feed.transports.last()->receive(QStringLiteral("42[\"orders:changed\"]"));
            rig.feed.timers.advance(debounce);
            settleAndPaint();
        };
        // The first updates draw card states this page has not drawn yet; a working day is
        // made of the later ones.
        for (int warmUp = 0; warmUp < 4; ++warmUp)
            update();

        QBENCHMARK {
            update();
        }
        printBudget(8); // half a frame: a live page shares the frame
        QCOMPARE(publishes, round);
    }

    void wholeRefreshWithFewChanges()
    {
        LivePageRig rig;
        signInWithOrders(rig);
        int publishes = 0;
        connect(&rig.feed.feed->state(), &StateNotifier::changed, [&publishes] { ++publishes; });

        int round = 0;
        QBENCHMARK {
            // Fetched list copied, every order wrapped, merged with the current list, idle
            // trackers pruned, alerts checked, the new state published; no page listens.
            changeFewOrders(rig.feed.source.orders, ++round);
            rig.feed.feed->refresh(true, true, false);
        }
        printBudget(4); // inside the live update's half frame
        QCOMPARE(publishes, round);
    }

    void mergeAloneWithFewChanges()
    {
        LivePageRig rig;
        signInWithOrders(rig);
        const OrderList current = rig.feed.state().orders;
        changeFewOrders(rig.feed.source.orders, 1);
        const OrderList fetched = shared(rig.feed.source.orders);
        const auto keepNone = [](const QString &) { return false; };

        OrderList merged;
        QBENCHMARK {
            merged = mergeById<Order>(fetched, current, keepNone, sameOrderContent);
        }
        printBudget(1); // a small part of the refresh
        int kept = 0;
        for (int i = 0; i < orderCount; ++i)
            kept += merged.at(i) == current.at(i);
        QCOMPARE(kept, orderCount - 5);
    }

    // A pass from the top to the bottom a screen at a time, each step painted: the figure is
    // one screen's step.
    void scrollPass()
    {
        LivePageRig rig;
        signInWithOrders(rig);
        FoodOrdersPage page(rig.services);
        showOnScreen(page);
        QScrollBar *bar = page.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);

        QBENCHMARK {
            const int next = bar->value() + page.viewport()->height();
            bar->setValue(next > bar->maximum() ? 0 : next);
            page.viewport()->repaint();
        }
        printBudget(16); // a frame
    }
};

QTEST_MAIN(BenchOrdersPage)
#include "bench_orderspage.moc"
