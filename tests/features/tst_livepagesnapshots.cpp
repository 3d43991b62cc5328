// Renders both live pages with demo-like data to PNG files for a look by eye. Runs only
// when QUORVANE_SNAPSHOT_DIR names a folder; the suite skips it otherwise.
#include "features/orders/foodorderspage.h"
#include "features/requests/servicerequestspage.h"
#include "livepagerig.h"
#include "support/wheelevents.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// Every demo order has the same two dishes; only id, room, status and time vary. The total of 620
// is the line totals 360 + 180 plus the add-ons 30 + 50, each add-on counted once although the
// quantity is 2.
Order demoOrder(const QString &id, const QString &room, OrderStatus status, const QDateTime &createdAt)
{
    Order order;
    order.id = id;
    order.locationIdentifier = room;
    order.status = status;
    order.createdAt = createdAt;
    order.guestName = QStringLiteral("Meera Nair");
    order.outletName = QStringLiteral("Rooftop Grill");
    OrderLine dosa;
    dosa.name = QStringLiteral("Masala Dosa");
    dosa.quantity = 2;
    dosa.total = 360;
    dosa.addOns = {{QStringLiteral("Extra chutney"), 30}, {QStringLiteral("Ghee roast"), 50}};
    dosa.note = QStringLiteral("कम तीखा");
    dosa.noteTranslated = QStringLiteral("Less spicy");
    OrderLine coffee;
    coffee.name = QStringLiteral("Filter Coffee");
    coffee.quantity = 2;
    coffee.total = 180;
    order.items = {dosa, coffee};
    order.total = 620;
    return order;
}

// Service name and guest are the same for each request; callers overwrite the fields they want to
// look different, such as the translated name or the source.
ServiceRequest demoRequest(const QString &id, const QString &room, const QString &category, RequestStatus status,
                           const QDateTime &createdAt)
{
    ServiceRequest request;
    request.id = id;
    request.roomLabel = room;
    request.category = category;
    request.status = status;
    request.createdAt = createdAt;
    request.serviceName = QStringLiteral("Extra towels");
    request.guestName = QStringLiteral("Ravi Kumar");
    return request;
}

QList<Order> demoOrders(const LivePageRig &rig)
{
    // This order combines a pending guest change with a note in two languages, so both are in one
    // picture.
    Order changed = demoOrder("6650f2a1c3d4e5f60718293a", "204", OrderStatus::accepted, rig.at(0, QTime(13, 40)));
    changed.guestActionPending = QStringLiteral("modified");
    changed.note = QStringLiteral("बिना प्याज");
    changed.noteTranslated = QStringLiteral("No onions please");
    Order concierge = demoOrder("6650f2a1c3d4e5f607182940", "318", OrderStatus::newOrder, rig.at(0, QTime(14, 2)));
    concierge.source = QStringLiteral("ai_concierge");
    concierge.roomLabel = QStringLiteral("Garden Villa 2");
    return {concierge, changed, demoOrder("6650f2a1c3d4e5f607182941", "112", OrderStatus::served, rig.at(1))};
}

// Must come last in a test: a failed QVERIFY here leaves only this function, not its caller. The
// folder has to exist, because saving a pixmap does not create it, and the .png ending of the name
// picks the format.
void save(QWidget &page, const QString &name)
{
    page.resize(1280, 1400);
    page.show();
    // Lets the queued show and layout events run before the picture is taken.
    QCoreApplication::processEvents();
    const QString path = QDir(qEnvironmentVariable("QUORVANE_SNAPSHOT_DIR")).filePath(name);
    QVERIFY(page.grab().save(path));
}

} // namespace

class TestLivePageSnapshots : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // True for an unset and for an empty variable alike. Skipping from init() keeps the test
        // function from running at all.
        if (qEnvironmentVariableIsEmpty("QUORVANE_SNAPSHOT_DIR"))
            QSKIP("QUORVANE_SNAPSHOT_DIR is not set");
        loadAppFonts();
        applyAppTheme(*qApp);
    }

    void foodOrders()
    {
        LivePageRig rig;
        // The orders are in place before signing in, so no read after that can find the source
        // empty.
        rig.feed.source.orders = demoOrders(rig);
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        save(page, "food-orders.png");
    }

    void foodOrdersPulled_data()
    {
        QTest::addColumn<int>("notches");
        QTest::addColumn<QString>("file");
        // One wheel notch is to leave the pull under way, two are to start the refresh.
        QTest::newRow("pulling") << 1 << QStringLiteral("food-orders-pulling.png");
        QTest::newRow("refreshing") << 2 << QStringLiteral("food-orders-refreshing.png");
    }
    void foodOrdersPulled()
    {
        QFETCH(int, notches);
        QFETCH(QString, file);
        LivePageRig rig;
        rig.feed.source.orders = demoOrders(rig);
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        // Set only after the page is built, so that a fetch started by the pull stays unanswered
        // and the refreshing state lasts until the picture is taken.
        rig.feed.source.holdFetches = true;
        // The same size as in save(), whose own resize then changes nothing about the pulled page.
        page.resize(1280, 1400);
        page.show();
        for (int notch = 0; notch < notches; ++notch)
            sendWheel(page.viewport(), 120);
        save(page, file);
    }

    void serviceRequests()
    {
        LivePageRig rig;
        ServiceRequest cancelled =
            demoRequest("r2", "305", "housekeeping", RequestStatus::acknowledged, rig.at(0, QTime(12, 15)));
        cancelled.guestActionPending = QStringLiteral("cancelled");
        ServiceRequest translated = demoRequest("r1", "204", "maintenance", RequestStatus::inProgress, rig.at(0, QTime(13, 50)));
        translated.serviceName = QStringLiteral("एसी ठीक करें");
        translated.serviceNameTranslated = QStringLiteral("Fix the air conditioner");
        translated.note = QStringLiteral("बहुत गर्म है");
        translated.noteTranslated = QStringLiteral("It is very warm");
        ServiceRequest laundry = demoRequest("r3", "118", "laundry", RequestStatus::newRequest, rig.at(0, QTime(14, 1)));
        laundry.source = QStringLiteral("ai_concierge");
        rig.feed.source.requests = {translated, cancelled, laundry,
                                    demoRequest("r4", "221", "concierge", RequestStatus::done, rig.at(2))};
        // The permissions name two of the four categories in the data; laundry and concierge are
        // not among them.
        rig.feed.signIn(staffWith({"requests.housekeeping", "requests.maintenance"}));
        ServiceRequestsPage page(rig.services);
        save(page, "service-requests.png");
    }
};

QTEST_MAIN(TestLivePageSnapshots)
#include "tst_livepagesnapshots.moc"
