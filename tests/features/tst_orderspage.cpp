/*
 * Drives the food orders page through a live feed whose server answers, clock, timers,
 * confirmations and date picker are played by a test rig. Each test builds its own rig, so no
 * state passes between tests. The usual path is to fill the source's orders, sign in, build the
 * page, press a real button or emit a menu signal, and then compare counters, cards, recorded
 * calls and toasts. Answers that are held back or queued are taken and finished by hand, which
 * lets a test look at the page while a request is still running. Reloads go through timers, so
 * they are flushed before a result is read.
 */
#include "core/api/apiexception.h"
#include "features/orders/foodorderspage.h"
#include "features/orders/ordercard.h"
#include "livepagerig.h"
#include "support/inloop.h"
#include "support/wheelevents.h"
#include "ui/appbutton.h"
#include "ui/daterangefilter.h"
#include "ui/emptystate.h"
#include "ui/livelist/keyedcardcolumn.h"
#include "ui/livelist/statusviews.h"
#include "ui/pullrefreshindicator.h"
#include "ui/sectioncard.h"
#include "ui/selectmenu.h"
#include "ui/stattile.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Fields are mostly filled by position, as in {"a", rig.at(0), OrderStatus::ready}, so their order
// is part of how the tests call makeOrder. Id and time come first because nearly all tests set
// just those two and leave the rest to the defaults.
struct OrderSpec
{
    QString id;
    QDateTime createdAt;
    OrderStatus status = OrderStatus::newOrder;
    double total = 100;
    // Holds the guest's own change, such as "modified" or "cancelled". The default of none gives
    // an order that needs no acknowledgement and sorts purely by time.
    std::optional<QString> guestAction = std::nullopt;
};

// Builds an order with exactly one line, whose total equals the order total so that the two agree.
// Room and dish are fixed because most tests do not look at them; a test that needs another room
// sets it on the result.
Order makeOrder(const OrderSpec &shape)
{
    Order order;
    order.id = shape.id;
    order.locationIdentifier = QStringLiteral("101");
    order.status = shape.status;
    order.total = shape.total;
    order.createdAt = shape.createdAt;
    order.guestActionPending = shape.guestAction;
    OrderLine line;
    line.name = QStringLiteral("Masala Dosa");
    line.quantity = 2;
    line.total = shape.total;
    order.items = {line};
    return order;
}

QStringList ids(const OrderList &orders)
{
    QStringList result;
    for (const OrderPtr &order : orders)
        result << order->id;
    return result;
}

// Reads the tiles from left to right: new orders, orders still in progress, and sales. The values
// are the displayed texts, so a wrong currency format fails a comparison just as a wrong sum does.
QStringList counterValues(const FoodOrdersPage &page)
{
    return {page.counter(0)->value(), page.counter(1)->value(), page.counter(2)->value()};
}

// Looks the card up by order id at the moment of the call. Tests call it again after a change
// instead of keeping the pointer, because a changed order gets a new card. An unknown id gives
// null.
OrderCard *cardOf(const FoodOrdersPage &page, const QString &id)
{
    return qobject_cast<OrderCard *>(page.cardColumn()->cardFor(id));
}

// Finds a button by its visible label and returns null when the card has none with that text, as
// happens without the permission to manage orders. Callers use the result directly, so they ask
// only for labels the card should have.
AppButton *statusButton(const OrderCard *card, const QString &label)
{
    for (AppButton *button : card->statusButtons()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// Emits the menu's signal instead of opening a popup. The menu speaks in row numbers, so the
// preset is turned into its position in dateFilterOptions(), and a change in the order of the
// options needs no change here.
void choosePreset(FoodOrdersPage &page, DateFilter preset)
{
    Q_EMIT page.dateFilterControl()->presetMenu()->chosen(int(dateFilterOptions().indexOf(preset)));
}

// Drops the deleted cards so that pointer comparisons see only live cards.
void settle()
{
    // Deferred deletes must be named explicitly: a plain processEvents() called from a test leaves
    // them waiting, and the replaced cards would stay alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets a shown page's layouts finish: a responsive section that changes its shape posts
// another round of layout requests.
void settleLayout()
{
    // The number of rounds is fixed so that a layout which keeps posting requests cannot hang the
    // test.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

} // namespace

class TestOrdersPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a preset, the range the picker will return (used by the custom row only), the
    // expected ids from newest to oldest, and the three counter texts.
    void filtersAndCounters_data()
    {
        QTest::addColumn<DateFilter>("preset");
        QTest::addColumn<std::optional<DateRange>>("range");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("counters");

        // The clock stands at 5 March 2026, 14:07. Orders: a new one today, an accepted one
        // yesterday at 23:59, a served one six days ago, a cancelled one seven days ago, a
        // new one dated tomorrow, and a preparing one on 3 March at 23:59.
        QTest::newRow("all time") << DateFilter::all << std::optional<DateRange>() << QStringList{"tomorrow", "today", "yesterday", "march3", "sixDays", "sevenDays"}
                                  << QStringList{"2", "4", "₹1,500"};
        // Only the order of 5 March is left. The one from 23:59 on 4 March is about fourteen hours
        // old, so a filter that took the last 24 hours instead of the calendar date would wrongly
        // keep it.
        QTest::newRow("today leaves out yesterday 23:59") << DateFilter::today << std::optional<DateRange>() << QStringList{"today"}
                                                        << QStringList{"1", "1", "₹100"};
        QTest::newRow("yesterday") << DateFilter::yesterday << std::optional<DateRange>() << QStringList{"yesterday"}
                                   << QStringList{"0", "1", "₹200"};
        // Six dates back from 5 March is 27 February, which keeps sixDays and drops sevenDays from
        // 26 February. The counters equal those of "all time" because the dropped order is
        // cancelled and counts nowhere: 500 + 100 + 200 + 400 + 300 = 1,500. The four in progress
        // leave out the served order.
        QTest::newRow("week takes six dates back and later dates")
            << DateFilter::week << std::optional<DateRange>() << QStringList{"tomorrow", "today", "yesterday", "march3", "sixDays"}
            << QStringList{"2", "4", "₹1,500"};
        // The range ends on 3 March and the order was made at 23:59 that day. Comparing with the
        // start of the last day, midnight, would lose it.
        QTest::newRow("custom range keeps its last day whole")
            << DateFilter::custom << std::optional<DateRange>(DateRange{QDate(2026, 3, 1), QDate(2026, 3, 3)})
            << QStringList{"march3"} << QStringList{"0", "1", "₹400"};
    }
    void filtersAndCounters()
    {
        QFETCH(DateFilter, preset);
        QFETCH(std::optional<DateRange>, range);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, counters);

        LivePageRig rig;
        rig.feed.source.orders = {
            makeOrder({"today", rig.at(0), OrderStatus::newOrder, 100}),
            makeOrder({"yesterday", rig.at(1, QTime(23, 59)), OrderStatus::accepted, 200}),
            makeOrder({"sixDays", rig.at(6), OrderStatus::served, 300}),
            makeOrder({"sevenDays", rig.at(7), OrderStatus::cancelled, 900}),
            makeOrder({"tomorrow", rig.at(-1), OrderStatus::newOrder, 500}),
            makeOrder({"march3", QDateTime(QDate(2026, 3, 3), QTime(23, 59)), OrderStatus::preparing, 400}),
        };
        rig.feed.signIn();
        // The page is declared after the rig whose services it uses, so it is destroyed first.
        // Here the orders are already loaded when it is built, so it must show the feed's present
        // state and not wait for the next change.
        FoodOrdersPage page(rig.services);

        // The range has to be in place before the preset is chosen, because choosing "custom" is
        // what asks the picker for it.
        rig.picker.next = range;
        choosePreset(page, preset);
        QCOMPARE(ids(page.shownOrders()), shown);
        QCOMPARE(counterValues(page), counters);
        QCOMPARE(page.cardColumn()->cardCount(), shown.size());
        // The page is never shown in this test, so isVisible() would be false for all its
        // children. isVisibleTo() tells whether the button would appear once the page did.
        QCOMPARE(page.clearFiltersButton()->isVisibleTo(&page), preset != DateFilter::all);
    }

    // Cancelled orders count neither as new, nor as in progress, nor as sales. The result is a
    // real zero, unlike the dashes shown when the counts are unknown.
    void salesOfOnlyCancelledOrdersIsZero()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0), OrderStatus::cancelled, 250})};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        QCOMPARE(counterValues(page), (QStringList{"0", "0", "₹0"}));
    }

    void statusFilterEmptyTextsAndClear()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0), OrderStatus::newOrder}),
                                  makeOrder({"b", rig.at(1), OrderStatus::ready})};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        QCOMPARE(page.statusMenu()->labels(),
                 (QStringList{"All statuses", "New", "Accepted", "Preparing", "Ready", "Served", "Cancelled"}));

        // Row 0 is "All statuses", so the statuses start at row 1 and Ready is row 4.
        Q_EMIT page.statusMenu()->chosen(4); // Ready
        QCOMPARE(ids(page.shownOrders()), QStringList{"b"});
        QCOMPARE(page.statusMenu()->selectedIndex(), 4);

        Q_EMIT page.statusMenu()->chosen(5); // Served: nothing matches
        QVERIFY(page.shownOrders().isEmpty());
        QVERIFY(page.emptyCard()->isVisibleTo(&page));
        QVERIFY(!page.cardColumn()->isVisibleTo(&page));
        QCOMPARE(page.emptyCard()->title(), QStringLiteral("No orders match these filters"));
        QCOMPARE(page.emptyCard()->message(), QStringLiteral("Try different date or status filters."));

        // A date filter is added to the status filter that is still set, so the click on the clear
        // button has to reset both. Order "b" is from yesterday and would stay hidden if the date
        // filter survived.
        choosePreset(page, DateFilter::today);
        page.clearFiltersButton()->click();
        QCOMPARE(ids(page.shownOrders()), (QStringList{"a", "b"}));
        QCOMPARE(page.statusMenu()->selectedIndex(), 0);
        QCOMPARE(page.dateFilterControl()->preset(), DateFilter::all);
        QVERIFY(!page.clearFiltersButton()->isVisibleTo(&page));
    }

    void emptyFeedSaysNoOrdersYet()
    {
        LivePageRig rig;
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        QVERIFY(page.emptyCard()->isVisibleTo(&page));
        QCOMPARE(page.emptyCard()->title(), QStringLiteral("No orders yet"));
        QCOMPARE(page.emptyCard()->message(), QStringLiteral("Orders will appear here as soon as customers submit them."));
    }

    // An order the guest has changed goes to the top even though a newer one exists: "changed" is
    // two days old and still comes before today's "newest". The others follow by time. The widgets
    // in the column are compared too, since the list could be sorted while the cards are not.
    void guestChangesComeFirstThenNewest()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"old", rig.at(3)}),
                                  makeOrder({"changed", rig.at(2), OrderStatus::accepted, 100, QStringLiteral("modified")}),
                                  makeOrder({"newest", rig.at(0)})};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        QCOMPARE(ids(page.shownOrders()), (QStringList{"changed", "newest", "old"}));
        QList<QWidget *> expected{page.cardColumn()->cardFor("changed"), page.cardColumn()->cardFor("newest"),
                                  page.cardColumn()->cardFor("old")};
        QCOMPARE(page.cardColumn()->cards(), expected);
    }

    void skeletonThenErrorThenTryAgain()
    {
        LivePageRig rig;
        // Must be set before signing in, as signing in starts the first fetch. The held fetch
        // keeps the page in its loading state until the test fails it.
        rig.feed.source.holdFetches = true;
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        QVERIFY(page.skeleton()->isVisibleTo(&page));
        QVERIFY(!page.errorCard());

        rig.feed.source.heldOrders.takeFirst().fail(std::make_exception_ptr(ApiException("Server is down")));
        QVERIFY(!page.skeleton()->isVisibleTo(&page));
        QVERIFY(page.errorCard());
        auto *error = page.errorCard()->findChild<ErrorState *>();
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("Server is down"));

        // The retry must be answered at once, so holding ends before the click. The source has no
        // orders, which is why a successful retry ends in the empty card.
        rig.feed.source.holdFetches = false;
        const int fetches = rig.feed.source.orderFetches;
        error->retryButton()->click();
        rig.feed.timers.flush();
        QCOMPARE(rig.feed.source.orderFetches, fetches + 1);
        QVERIFY(rig.feed.state().loaded);
        QVERIFY(!page.errorCard());
        QVERIFY(page.emptyCard()->isVisibleTo(&page));
    }

    // Signed in, but the profile could not be read: no endless skeleton, no zero counts.
    void missingProfileShowsTheErrorAndReadsItAgain()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({.id = "o1", .createdAt = rig.at(0)})};
        // Signed in with no profile and only an error text. Without a profile no orders can be
        // read, so the counters show dashes: a zero would claim that there are no orders, though
        // the source has one.
        rig.feed.auth.set(AuthState{AuthStatus::signedIn, std::nullopt, std::nullopt, std::nullopt,
                                    QStringLiteral("The server took too long to respond. Please try again.")});
        rig.feed.timers.flush();
        FoodOrdersPage page(rig.services);
        QCOMPARE(counterValues(page), (QStringList{"–", "–", "–"}));
        QVERIFY(!page.skeleton()->isVisibleTo(&page));
        QVERIFY(page.errorCard());
        auto *error = page.errorCard()->findChild<ErrorState *>();
        QCOMPARE(error->message(), QStringLiteral("The server took too long to respond. Please try again."));

        error->retryButton()->click();
        // While the profile is missing, both "try again" and the refresh button read the profile
        // again. The second press counts although the clock has not moved.
        QCOMPARE(rig.feed.profileReads, 1);
        page.refreshButton()->click();
        QCOMPARE(rig.feed.profileReads, 2);

        rig.feed.signIn(staffWith({QStringLiteral("orders.view")}));
        QVERIFY(!page.errorCard());
        QCOMPARE(counterValues(page), (QStringList{"1", "1", "₹100"}));
    }

    // A press is ignored until 2,500 ms have passed since the last accepted one. The press at
    // 2,499 ms does nothing, and it does not restart the wait either: one millisecond later a
    // press fetches again.
    void refreshIsThrottled()
    {
        LivePageRig rig;
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        const int start = rig.feed.source.orderFetches;

        page.refreshButton()->click();
        rig.feed.timers.flush();
        QCOMPARE(rig.feed.source.orderFetches, start + 1);

        rig.feed.clock.advance(2499ms);
        page.refreshButton()->click();
        rig.feed.timers.flush();
        QCOMPARE(rig.feed.source.orderFetches, start + 1);

        rig.feed.clock.advance(1ms);
        page.refreshButton()->click();
        rig.feed.timers.flush();
        QCOMPARE(rig.feed.source.orderFetches, start + 2);
    }

    void refreshButtonSpinsWhileLoading()
    {
        LivePageRig rig;
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        rig.feed.source.holdFetches = true;
        page.refreshButton()->click();
        QVERIFY(page.refreshButton()->isLoading());
        // An empty order list is a valid answer and ends the loading state like any other.
        rig.feed.source.heldOrders.takeFirst().resolve({});
        rig.feed.timers.flush();
        QVERIFY(!page.refreshButton()->isLoading());
    }

    // A pull is not held back by the throttle of the button. The clock stands still between the
    // press and the pull, so a second press here would be ignored, yet the two wheel steps at the
    // top of the page fetch again.
    void pullReloadsRightAfterRefreshPress()
    {
        LivePageRig rig;
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        const int start = rig.feed.source.orderFetches;

        page.refreshButton()->click();
        rig.feed.timers.flush();
        QCOMPARE(rig.feed.source.orderFetches, start + 1);

        sendWheel(page.viewport(), 120);
        sendWheel(page.viewport(), 120);
        rig.feed.timers.flush();
        QCOMPARE(rig.feed.source.orderFetches, start + 2);
    }

    void pullIndicatorStaysUntilTheReloadCompletes()
    {
        LivePageRig rig;
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        rig.feed.source.holdFetches = true;

        sendWheel(page.viewport(), 120);
        sendWheel(page.viewport(), 120);
        // Five seconds pass with the fetch still held, so an indicator that hid itself after a
        // fixed time would fail here. It may go only when the answer has arrived.
        rig.feed.timers.advance(5s);
        QVERIFY(page.isRefreshing());
        QVERIFY(page.refreshIndicator()->isVisibleTo(&page));

        rig.feed.source.heldOrders.takeFirst().resolve({makeOrder({"a", rig.at(0)})});
        rig.feed.timers.flush();
        QCoreApplication::processEvents();
        QVERIFY(!rig.feed.state().loading);
        QVERIFY(!page.isRefreshing());
        QVERIFY(!page.refreshIndicator()->isVisibleTo(&page));
        QVERIFY(cardOf(page, "a"));
    }

    // The guest's change makes the banner appear for users who may only view; the permission to
    // manage adds the acknowledge button and one button for each of the six statuses. The
    // permission is granted and withdrawn while the page is open, so the cards must be rebuilt
    // although the order itself stays the same.
    void statusButtonsFollowThePermission()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0), OrderStatus::newOrder, 100, QStringLiteral("cancelled")})};
        rig.feed.signIn(staffWith({"orders.view"}));
        FoodOrdersPage page(rig.services);
        OrderCard *card = cardOf(page, "a");
        QVERIFY(card->statusButtons().isEmpty());
        QVERIFY(card->banner());
        QVERIFY(!card->banner()->acknowledgeButton());

        rig.feed.auth.update([](AuthState &state) { state.profile->permissions << QStringLiteral("orders.manage"); });
        settle();
        OrderCard *managed = cardOf(page, "a");
        QVERIFY(managed != card);
        QCOMPARE(managed->statusButtons().size(), 6);
        QVERIFY(managed->banner()->acknowledgeButton());

        rig.feed.auth.update([](AuthState &state) { state.profile->permissions = {QStringLiteral("orders.view")}; });
        QVERIFY(cardOf(page, "a")->statusButtons().isEmpty());
    }

    // The click records the call and changes the order, its card and the counter before any answer
    // exists. When the answer fails, all of them go back: the new count runs 1, 0, 1, and the
    // server's text is added to the toast.
    void optimisticChangeAndRollback()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0)})};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);

        statusButton(cardOf(page, "a"), "Accepted")->click();
        QCOMPARE(rig.feed.source.calls, QStringList{"a:accepted"});
        QCOMPARE(cardOf(page, "a")->order()->status, OrderStatus::accepted);
        QCOMPARE(counterValues(page).at(0), QStringLiteral("0"));
        QVERIFY(statusButton(cardOf(page, "a"), "Accepted")->variant() == AppButtonVariant::primary);

        rig.feed.source.orderAnswers.takeFirst().fail(std::make_exception_ptr(ApiException("Kitchen offline")));
        QCOMPARE(cardOf(page, "a")->order()->status, OrderStatus::newOrder);
        QCOMPARE(counterValues(page).at(0), QStringLiteral("1"));
        QCOMPARE(rig.toastTitle(), std::optional<QString>("Could not update order: Kitchen offline"));
        QVERIFY(rig.toasts.current()->isError);
    }

    void pressedStatusSpinsUntilItsChangeEnds()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0)}), makeOrder({"b", rig.at(1)})};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        // Collects the labels of the spinning buttons from the card that is current at the time of
        // the call, so it stays right after a card has been replaced.
        const auto spinning = [&page](const QString &id) {
            QStringList labels;
            for (AppButton *button : cardOf(page, id)->statusButtons()) {
                if (button->isSpinnerShown())
                    labels << button->text();
            }
            return labels;
        };

        // The local change gives the order a new card, which still shows the press running.
        statusButton(cardOf(page, "a"), "Accepted")->click();
        QCOMPARE(spinning("a"), QStringList{"Accepted"});
        QVERIFY(spinning("b").isEmpty());
        // A second press on the same order is accepted while the first is running. Both requests
        // are now queued, and takeFirst() below answers the older one.
        statusButton(cardOf(page, "a"), "Preparing")->click();
        QCOMPARE(spinning("a"), (QStringList{"Accepted", "Preparing"}));

        // The older answer is dropped, yet its press has ended.
        rig.feed.source.orderAnswers.takeFirst().resolve(makeOrder({"a", rig.at(0), OrderStatus::accepted}));
        QCOMPARE(spinning("a"), QStringList{"Preparing"});
        rig.feed.source.orderAnswers.takeFirst().fail(std::make_exception_ptr(ApiException("Kitchen offline")));
        QVERIFY(spinning("a").isEmpty());

        // Cancelling is busy while it asks.
        statusButton(cardOf(page, "b"), "Cancelled")->click();
        QCOMPARE(spinning("b"), QStringList{"Cancelled"});
        // Declining sends no request, so the spinner has to end with the question itself.
        rig.confirmer.answer(false);
        QVERIFY(spinning("b").isEmpty());
    }

    // The button of the current status stays enabled, so the press does reach the page, and it is
    // the page or the card that must ignore it without a request.
    void currentStatusButtonDoesNothing()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0), OrderStatus::ready})};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        AppButton *current = statusButton(cardOf(page, "a"), "Ready");
        QVERIFY(current->isEnabled());
        current->click();
        QVERIFY(rig.feed.source.calls.isEmpty());
    }

    void cancellingAsksFirst()
    {
        LivePageRig rig;
        Order order = makeOrder({"a", rig.at(0), OrderStatus::newOrder, 1234.5});
        // The label is preferred to the location "101" that makeOrder sets, so the question names
        // the room "Suite 4". The total of 1234.5 checks the grouping and that two decimals are
        // shown.
        order.roomLabel = QStringLiteral("Suite 4");
        rig.feed.source.orders = {order};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);

        statusButton(cardOf(page, "a"), "Cancelled")->click();
        QCOMPARE(rig.confirmer.asked.size(), 1);
        const ConfirmOptions question = rig.confirmer.asked.first();
        QCOMPARE(question.title, QStringLiteral("Cancel this order?"));
        QCOMPARE(question.message, QStringLiteral("Room Suite 4 · ₹1,234.50. The guest will see it as cancelled."));
        QCOMPARE(question.confirmLabel, QStringLiteral("Cancel order"));
        QVERIFY(question.destructive);
        // Nothing may change before the user agrees: a refusal leaves both the recorded calls and
        // the shown status untouched. The same button then works a second time.
        rig.confirmer.answer(false);
        QVERIFY(rig.feed.source.calls.isEmpty());
        QCOMPARE(cardOf(page, "a")->order()->status, OrderStatus::newOrder);

        statusButton(cardOf(page, "a"), "Cancelled")->click();
        rig.confirmer.answer(true);
        QCOMPARE(rig.feed.source.calls, QStringList{"a:cancelled"});
        QCOMPARE(cardOf(page, "a")->order()->status, OrderStatus::cancelled);
    }

    void acknowledgeClearsTheBanner()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0), OrderStatus::accepted, 100, QStringLiteral("cancelled")})};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        OrderCard *card = cardOf(page, "a");
        QCOMPARE(card->banner()->message(), QStringLiteral("Cancelled by guest"));

        card->banner()->acknowledgeButton()->click();
        QCOMPARE(rig.feed.source.calls, QStringList{"a:ack"});
        // The banner goes at once, before the answer. The later answer carries no guest action
        // either, so it must not bring the banner back or raise a toast.
        QVERIFY(!cardOf(page, "a")->banner());

        Order answered = makeOrder({"a", rig.at(0), OrderStatus::accepted});
        rig.feed.source.orderAnswers.takeFirst().resolve(answered);
        QVERIFY(!cardOf(page, "a")->banner());
        QVERIFY(!rig.toastTitle());
    }

    // A refused acknowledgement restores the guest action, so the staff member still sees that the
    // guest changed the order.
    void failedAcknowledgeBringsTheBannerBack()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0), OrderStatus::accepted, 100, QStringLiteral("modified")})};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        cardOf(page, "a")->banner()->acknowledgeButton()->click();
        rig.feed.source.orderAnswers.takeFirst().fail(std::make_exception_ptr(ApiException("No network")));
        QCOMPARE(cardOf(page, "a")->banner()->message(), QStringLiteral("Modified by guest"));
        QCOMPARE(rig.toastTitle(), std::optional<QString>("Could not update order: No network"));
    }

    // The answer comes after the user has left the page: a failure still reaches them as the
    // error toast, and the live feed still settles the order.
    void aChangeAnsweredAfterThePageIsLeftStillEnds_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<bool>("guestActionAfter");
        const QString failure = QStringLiteral("Could not update order: Kitchen offline");
        QTest::newRow("a refused status change") << "Accepted" << true << failure << "new" << true;
        QTest::newRow("a refused cancel, once confirmed") << "Cancelled" << true << failure << "new" << true;
        // "acknowledge" is not a button label but the test's own word for the banner's button. In
        // the refused rows the guest action must be back as well as the status; in the accepted
        // row the server's order has none.
        QTest::newRow("a refused acknowledgement") << "acknowledge" << true << failure << "new" << true;
        QTest::newRow("a status change taken") << "Accepted" << false << "" << "accepted" << false;
    }
    void aChangeAnsweredAfterThePageIsLeftStillEnds()
    {
        QFETCH(QString, press);
        QFETCH(bool, fails);
        QFETCH(QString, toast);
        QFETCH(QString, statusAfter);
        QFETCH(bool, guestActionAfter);
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0), OrderStatus::newOrder, 100, QStringLiteral("modified")})};
        rig.feed.signIn();
        auto page = std::make_unique<FoodOrdersPage>(rig.services);
        OrderCard *card = cardOf(*page, "a");
        clickInLoop(press == "acknowledge" ? card->banner()->acknowledgeButton() : statusButton(card, press));
        // A cancel is sent only after the user confirms, so the question must be answered while
        // the page still exists. Then all rows have exactly one request waiting.
        if (press == "Cancelled")
            rig.confirmer.answer(true);
        QCOMPARE(rig.feed.source.orderAnswers.size(), 1);

        // Destroys the page and its cards with the request still open, so "card" must not be used
        // from here on. What follows has to work through the feed and the toasts alone.
        page.reset();
        const Deferred<Order> answer = rig.feed.source.orderAnswers.takeFirst();
        if (fails)
            answer.fail(std::make_exception_ptr(ApiException("Kitchen offline")));
        else
            answer.resolve(makeOrder({"a", rig.at(0), OrderStatus::accepted}));

        if (toast.isEmpty()) {
            // Gives a wrong toast the chance to appear before its absence is checked. The failing
            // rows instead wait in QTRY_COMPARE, as the toast may arrive only in a later turn of
            // the event loop.
            QCoreApplication::processEvents();
            QVERIFY(!rig.toastTitle());
        } else {
            QTRY_COMPARE(rig.toastTitle(), std::optional<QString>(toast));
            QVERIFY(rig.toasts.current()->isError);
        }
        QCOMPARE(rig.feed.state().orders.size(), 1);
        const OrderPtr settled = rig.feed.state().orders.first();
        QCOMPARE(orderStatusWireValue(settled->status), statusAfter);
        QCOMPARE(settled->guestActionPending.has_value(), guestActionAfter);
    }

    // A reload delivers the whole list again, but only the order that changed gets a new card.
    // Cards "a" and "c" must be the same widgets as before; this is what lets focus and scroll
    // position survive a reload.
    void publishReusesUnchangedCards()
    {
        LivePageRig rig;
        rig.feed.source.orders = {makeOrder({"a", rig.at(0)}), makeOrder({"b", rig.at(1)}), makeOrder({"c", rig.at(2)})};
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        page.resize(900, 500);
        OrderCard *a = cardOf(page, "a");
        OrderCard *b = cardOf(page, "b");
        OrderCard *c = cardOf(page, "c");

        rig.feed.source.orders[1].status = OrderStatus::preparing;
        rig.feed.source.orders.append(makeOrder({"d", rig.at(3)}));
        page.refreshButton()->click();
        rig.feed.timers.flush();
        settle();

        QCOMPARE(ids(page.shownOrders()), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(cardOf(page, "a"), a);
        QCOMPARE(cardOf(page, "c"), c);
        QVERIFY(cardOf(page, "b") != b);
        QCOMPARE(cardOf(page, "b")->order()->status, OrderStatus::preparing);
        QCOMPARE(page.cardColumn()->cardCount(), 4);
    }

    void scrollPositionAndFocusSurviveAPublish()
    {
        LivePageRig rig;
        // The orders are one minute apart going back from 12:00, so o00 is the newest and the
        // cards stand in index order. The two-digit ids make text comparison follow the numbers:
        // "o10" comes after "o03", while unpadded "o10" would come before "o3".
        for (int i = 0; i < 30; ++i)
            rig.feed.source.orders.append(makeOrder({QStringLiteral("o%1").arg(i, 2, 10, QLatin1Char('0')), rig.at(0, QTime(12, 0).addSecs(-60 * i))}));
        rig.feed.signIn();
        FoodOrdersPage page(rig.services);
        page.resize(900, 600);
        page.show();
        // Without an active window QApplication::focusWidget() is null, and the focus checks below
        // could not pass.
        QApplication::setActiveWindow(&page);
        QCoreApplication::processEvents();
        page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum() / 2);
        settleLayout();
        QVERIFY(page.verticalScrollBar()->value() > 0);
        const OrderCard *inView = nullptr;
        for (QWidget *card : page.cardColumn()->cards()) {
            if (!card->visibleRegion().isEmpty()) {
                inView = qobject_cast<OrderCard *>(card);
                break;
            }
        }
        // The reload will replace the card of o03. The focused card must lie below it, so that the
        // change happens above the view and the focused button is not deleted.
        QVERIFY(inView && inView->order()->id > QStringLiteral("o03"));
        AppButton *focused = statusButton(inView, "Ready");
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(focused));
        const QPoint onScreen = focused->mapTo(page.viewport(), QPoint(0, 0));

        // A served order keeps its place in the list but gets a new card above the visible part.
        // The page has to hold what the user sees in place while that card is exchanged.
        rig.feed.source.orders[3].status = OrderStatus::served;
        page.refreshButton()->click();
        rig.feed.timers.flush();
        settle();
        settleLayout();

        // Compares the position in the viewport and not the scroll bar's value, because the value
        // may rightly change if the content above becomes taller or shorter.
        QCOMPARE(focused->mapTo(page.viewport(), QPoint(0, 0)), onScreen);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(focused));
    }
};

QTEST_MAIN(TestOrdersPage)
#include "tst_orderspage.moc"
