// How the food orders page copes with a long list of 1,000 orders: opening it, a publish in
// which a few orders changed, and one pass through the whole list a screen at a time.
#include "features/orders/foodorderspage.h"
#include "livepagerig.h"
#include "ui/livelist/keyedcardcolumn.h"
#include "ui/theme.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

constexpr int orderCount = 1000;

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

void showOnScreen(FoodOrdersPage &page)
{
    page.resize(1280, 820);
    page.show();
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

    void openPage()
    {
        LivePageRig rig;
        signInWithOrders(rig);
        QBENCHMARK {
            FoodOrdersPage page(rig.services);
            showOnScreen(page);
        }
    }

    void publishWithFewChanges()
    {
        LivePageRig rig;
        signInWithOrders(rig);
        FoodOrdersPage page(rig.services);
        showOnScreen(page);
        QCOMPARE(page.cardColumn()->cardCount(), orderCount);

        int round = 0;
        QBENCHMARK {
            // Five orders move on and the feed publishes the list; the page lays it out again.
            ++round;
            for (int i = 0; i < 5; ++i) {
                Order &order = rig.feed.source.orders[(round * 97 + i * 191) % orderCount];
                order.status = order.status == OrderStatus::ready ? OrderStatus::served : OrderStatus::ready;
            }
            rig.feed.feed->reload();
            rig.feed.timers.flush();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    void scrollPass()
    {
        LivePageRig rig;
        signInWithOrders(rig);
        FoodOrdersPage page(rig.services);
        showOnScreen(page);
        QScrollBar *bar = page.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);

        QBENCHMARK {
            // One screen at a time from the top to the bottom, each step painted.
            for (int value = 0; value <= bar->maximum(); value += page.viewport()->height()) {
                bar->setValue(value);
                page.viewport()->repaint();
            }
            bar->setValue(0);
        }
    }
};

QTEST_MAIN(BenchOrdersPage)
#include "bench_orderspage.moc"
