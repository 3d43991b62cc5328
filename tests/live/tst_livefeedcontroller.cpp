/*
 * Drives LiveFeedController through fakes: a scripted source of orders and requests, a recorded
 * bell, and timers that move only when a test advances them. Most cases sign in through the
 * fixture, which runs the first load at once, then send a realtime event, a direct call or a
 * platform signal and read the published state, fetch counts, alerts and bell calls. Fetches can
 * be held and answered later, and status changes wait for the test to answer them, so a case
 * decides the exact order in which overlapping work finishes.
 */
#include "core/api/apiexception.h"
#include "core/live/livefeedcontroller.h"
#include "support/livefeedfixture.h"
#include "support/taskprobe.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The room label is derived from the id, so order "o1" has the label "Room o1" and the location
// "101". The fixed total of 450 is what the alert texts below show as ₹450.
Order order(const QString &id, OrderStatus status, std::optional<QString> guestAction = std::nullopt)
{
    Order order;
    order.id = id;
    order.locationIdentifier = QStringLiteral("10") + id.right(1);
    order.roomLabel = QStringLiteral("Room ") + id;
    order.status = status;
    order.total = 450;
    order.guestActionPending = std::move(guestAction);
    return order;
}

ServiceRequest request(const QString &id, RequestStatus status)
{
    ServiceRequest request;
    request.id = id;
    request.roomLabel = QStringLiteral("204");
    request.category = QStringLiteral("housekeeping");
    request.serviceName = QStringLiteral("Towels");
    request.status = status;
    return request;
}

Profile staffWith(QStringList permissions)
{
    Profile profile;
    profile.name = QStringLiteral("Asha");
    profile.permissions = std::move(permissions);
    return profile;
}

QStringList ids(const OrderList &orders)
{
    QStringList result;
    for (const OrderPtr &order : orders)
        result << order->id;
    return result;
}

} // namespace

class TestLiveFeedController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Being signed in is not enough, as the first half shows: without a profile nothing is
    // fetched. Signing out clears the lists and ends the polling.
    void runsOnlyWhileSignedInWithProfile()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::accepted)};
        f.auth.set(AuthState{AuthStatus::signedIn, std::nullopt, std::nullopt, std::nullopt});
        f.timers.flush();
        QCOMPARE(f.fetches(), 0);

        f.signIn();
        QCOMPARE(f.source.orderFetches, 1);
        QCOMPARE(f.source.requestFetches, 1);
        QVERIFY(f.state().loaded);
        QCOMPARE(ids(f.state().orders), QStringList{"o1"});
        QVERIFY(f.state().lastUpdated.has_value());

        f.signOut();
        QVERIFY(f.state().orders.isEmpty());
        QVERIFY(!f.state().loaded);
        // A minute is several poll periods, so a timer left running would raise the count above
        // the two fetches of the first load.
        f.timers.advance(60s);
        QCOMPARE(f.fetches(), 2);
    }

    // Signed in, but the profile the feed needs could not be read (a 5xx, no connection).
    void missingProfileShowsTheFailureAndIsReadAgain()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::accepted)};
        f.auth.set(AuthState{AuthStatus::signedIn, std::nullopt, std::nullopt, std::nullopt,
                             QStringLiteral("No internet connection.")});
        f.timers.flush();
        QCOMPARE(f.state().error, std::optional<QString>(QStringLiteral("No internet connection.")));
        QVERIFY(!f.state().loaded);

        // Without a profile there is nothing to fetch lists for, so a reload asks for the profile
        // again instead. Coming back online does the same.
        f.feed->reload();
        QCOMPARE(f.profileReads, 1);
        f.connectivity.setOnline(false);
        f.connectivity.setOnline(true);
        QCOMPARE(f.profileReads, 2);
        QCOMPARE(f.fetches(), 0);

        f.signIn();
        QCOMPARE(f.state().error, std::nullopt);
        QCOMPARE(ids(f.state().orders), QStringList{"o1"});
        // Once the profile is there, the same two triggers leave it alone, and the count stays at
        // 2.
        f.feed->reload();
        f.connectivity.setOnline(false);
        f.connectivity.setOnline(true);
        QCOMPARE(f.profileReads, 2);
    }

    // Ten new orders ring the bell once, not ten times. It rings again after 3.5 seconds because
    // they are still waiting for an answer.
    void firstLoadRaisesNoAlertButRingsTheBell()
    {
        LiveFeedFixture f;
        for (int i = 0; i < 10; ++i)
            f.source.orders.append(order(QStringLiteral("o%1").arg(i), OrderStatus::newOrder));
        f.signIn();
        QVERIFY(f.alerts.isEmpty());
        QCOMPARE(f.bell.playCount(), 1);
        f.timers.advance(3500ms);
        QCOMPARE(f.bell.playCount(), 2);
        QCOMPARE(f.bell.calls.last(), QStringLiteral("sounds/bell.wav"));
    }

    void debounce_data()
    {
        QTest::addColumn<QList<int>>("signalsAtMs");
        QTest::addColumn<qint64>("refreshAtMs");
        QTest::newRow("single signal") << QList<int>{0} << qint64(500);
        // Each signal restarts a wait of 500 ms, so the last one at 1800 would put the refresh at
        // 2300. The cap of 2000 ms, counted from the first signal, comes earlier and wins.
        QTest::newRow("burst capped at 2 s") << QList<int>{0, 300, 600, 900, 1200, 1500, 1800} << qint64(2000);
        // The second signal moves the refresh from 500 to 300 + 500 = 800 ms.
        QTest::newRow("quiet after burst") << QList<int>{0, 300} << qint64(800);
    }
    void debounce()
    {
        QFETCH(QList<int>, signalsAtMs);
        QFETCH(qint64, refreshAtMs);
        LiveFeedFixture f;
        f.signIn();
        const int before = f.source.orderFetches;
        const qint64 origin = f.timers.elapsedMs();
        for (int at : signalsAtMs) {
            // The times in the row are relative to the first signal, so the step is the distance
            // from the clock's present position to the target.
            f.timers.advance(std::chrono::milliseconds(origin + at - f.timers.elapsedMs()));
            f.feed->handleRealtimeEvent(RealtimeEvent::ordersChanged);
        }
        // Stops one millisecond short of the expected time, then takes the last step, which pins
        // the refresh to the exact millisecond from both sides.
        f.timers.advance(std::chrono::milliseconds(origin + refreshAtMs - 1 - f.timers.elapsedMs()));
        QCOMPARE(f.source.orderFetches, before);
        f.timers.advance(1ms);
        QCOMPARE(f.source.orderFetches, before + 1);
    }

    // On its own, the connection at 400 ms with a jitter of 1999 ms would refresh at 2399. The
    // signal at 0 has already opened a burst, whose cap is 2000 ms, so the refresh comes at 400 +
    // 1599 + 1.
    void connectedEventStaysInsideTheBurst()
    {
        LiveFeedFixture f;
        f.random.push(0.0);    // the poll's jitter, drawn at start
        f.random.push(0.9995); // the largest reconnection jitter, 1,999 ms
        f.signIn();
        const int before = f.fetches();
        f.feed->handleRealtimeEvent(RealtimeEvent::ordersChanged);
        f.timers.advance(400ms);
        f.feed->handleRealtimeEvent(RealtimeEvent::connected);
        QVERIFY(f.state().connected);
        f.timers.advance(1599ms);
        QCOMPARE(f.fetches(), before);
        f.timers.advance(1ms);
        // A connection asks for both lists, hence one fetch of orders and one of requests.
        QCOMPARE(f.fetches(), before + 2);
    }

    // The first load has read each list once. From then on a signal raises just the count of the
    // list it names.
    void signalAfterFirstLoadFetchesOnlyItsList()
    {
        LiveFeedFixture f;
        f.signIn();
        f.feed->handleRealtimeEvent(RealtimeEvent::ordersChanged);
        f.timers.advance(500ms);
        QCOMPARE(f.source.orderFetches, 2);
        QCOMPARE(f.source.requestFetches, 1);
        f.feed->handleRealtimeEvent(RealtimeEvent::requestsChanged);
        f.timers.advance(500ms);
        QCOMPARE(f.source.orderFetches, 2);
        QCOMPARE(f.source.requestFetches, 2);
    }

    // The run in progress was asked for orders only. Three more calls arrive while it is held and
    // start nothing; what they ask for is merged, and when the run ends a single rerun fetches the
    // requests once and the orders not at all.
    void refreshesDuringARunCollapseIntoOneRerun()
    {
        LiveFeedFixture f;
        f.signIn();
        f.source.holdFetches = true;
        f.feed->refresh(true, true, false);
        QCOMPARE(f.source.heldOrders.size(), 1);
        f.feed->refresh(true, false, true);
        f.feed->refresh(true, false, true);
        f.feed->refresh(true, false, false);
        QCOMPARE(f.source.orderFetches, 2);
        QCOMPARE(f.source.requestFetches, 1);

        f.source.holdFetches = false;
        // This answer ends the held run. Holding is switched off first, so the rerun that follows
        // completes at once.
        f.source.heldOrders.takeFirst().resolve({});
        QCOMPARE(f.source.orderFetches, 2);
        QCOMPARE(f.source.requestFetches, 2);
    }

    // The source does have a request, so the empty list comes from the missing permission. A list
    // that may not be read does not keep the feed from counting as loaded.
    void permissionsDecideWhatIsFetched()
    {
        LiveFeedFixture f;
        f.source.requests = {request("r1", RequestStatus::newRequest)};
        f.signIn(staffWith({QStringLiteral("orders.view")}));
        QCOMPARE(f.source.orderFetches, 1);
        QCOMPARE(f.source.requestFetches, 0);
        QVERIFY(f.state().requests.isEmpty());
        QVERIFY(f.state().loaded);
    }

    void unchangedAnswerPublishesNothing()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::accepted), order("o2", OrderStatus::ready)};
        f.signIn();
        // Keeps the pointer, not a copy, so that the check below can tell whether an unchanged
        // order is still the same object.
        const OrderPtr first = f.state().orders.first();
        QSignalSpy published(&f.feed->state(), &StateNotifier::changed);
        f.feed->refresh(true);
        QCOMPARE(published.count(), 0);

        // One changed order leads to one publication, and only that order gets a new object. Views
        // can therefore compare pointers to find what changed.
        f.source.orders[1].status = OrderStatus::served;
        f.feed->refresh(true);
        QCOMPARE(published.count(), 1);
        QCOMPARE(f.state().orders.first(), first);
        QCOMPARE(f.state().orders.at(1)->status, OrderStatus::served);
    }

    // A failed refresh adds a message but leaves the last lists on show, and the next good refresh
    // removes it.
    void failedRefreshKeepsListsAndShowsMessage()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::accepted)};
        f.signIn();
        f.source.failure = std::make_exception_ptr(ApiException(QStringLiteral("No internet connection.")));
        f.feed->reload();
        QCOMPARE(f.state().error, QStringLiteral("No internet connection."));
        QCOMPARE(ids(f.state().orders), QStringList{"o1"});
        QVERIFY(f.state().loaded);

        // The text of an ApiException is shown as it is; another exception gives a general
        // message, so "boom" does not reach the user.
        f.source.failure = std::make_exception_ptr(std::runtime_error("boom"));
        f.feed->reload();
        QCOMPARE(f.state().error, QStringLiteral("Something went wrong."));

        f.source.failure = nullptr;
        f.feed->reload();
        QVERIFY(!f.state().error);
    }

    void pollReadsOnlyWhileTheSocketIsDown()
    {
        LiveFeedFixture f;
        f.signIn();
        const int before = f.fetches();
        // One poll period passes without a socket: the second order fetch is the poll's.
        f.timers.advance(15000ms);
        QCOMPARE(f.source.orderFetches, 2);

        f.connectSocket();
        QVERIFY(f.socket->isConnected());
        // Long enough for the largest reconnection jitter, 1999 ms, so the refresh is over before
        // the count is taken.
        f.timers.advance(2000ms); // the refresh after the connection
        const int afterConnect = f.fetches();
        QVERIFY(afterConnect > before);
        // The poll comes due again here but reads nothing, because the socket is up.
        f.timers.advance(15000ms);
        QCOMPARE(f.fetches(), afterConnect);

        // The poll that found the socket connected armed the next one, which reads once the
        // socket is down.
        f.transports.last()->drop();
        QVERIFY(!f.socket->isConnected());
        f.timers.advance(15000ms);
        QVERIFY(f.fetches() > afterConnect);
    }

    // After 3000 ms a resume is too early and does nothing; at 3000 + 2001 = 5001 ms the last
    // refresh is old enough and both lists are read.
    void resumeRefreshesOnlyWhenTheLastRefreshIsOld()
    {
        LiveFeedFixture f;
        f.signIn();
        const int before = f.fetches();
        f.timers.advance(3000ms);
        Q_EMIT f.lifecycle.resumed();
        QCOMPARE(f.fetches(), before);
        f.timers.advance(2001ms);
        Q_EMIT f.lifecycle.resumed();
        QCOMPARE(f.fetches(), before + 2);

        // Coming back online also refreshes both lists, here 6 seconds after the last refresh.
        f.timers.advance(6000ms);
        f.connectivity.setOnline(false);
        f.connectivity.setOnline(true);
        QCOMPARE(f.fetches(), before + 4);
    }

    // Alerts come from comparing the new lists with the old. Orders o2 and o3 are new and share
    // one alert, which counts them and describes the first in the list, o3. The guest's
    // cancellation of the known order o1 is a group of its own and is marked as an error.
    void newItemsRaiseOneAlertPerGroup()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::accepted)};
        f.signIn();
        f.source.orders = {order("o3", OrderStatus::newOrder), order("o2", OrderStatus::newOrder),
                           order("o1", OrderStatus::accepted, QStringLiteral("cancelled"))};
        f.source.requests = {request("r1", RequestStatus::newRequest)};
        // Both signals fall into one wait of 500 ms, so a single refresh compares both lists.
        f.feed->handleRealtimeEvent(RealtimeEvent::ordersChanged);
        f.feed->handleRealtimeEvent(RealtimeEvent::requestsChanged);
        f.timers.advance(500ms);

        QCOMPARE(f.alerts.size(), 3);
        // The alert puts "Room " before the label, and the label made by order() starts with the
        // same word, hence the doubled text.
        QCOMPARE(f.alerts.at(0), (LiveAlert{"2 new orders arrived", "Room Room o3 · ₹450", false}));
        QCOMPARE(f.alerts.at(1), (LiveAlert{"New service request", "Room 204 · Housekeeping · Towels", false}));
        QCOMPARE(f.alerts.at(2), (LiveAlert{"Order cancelled by guest", "Room Room o1 · ₹450", true}));

        // The lists have not changed since, so the same orders and requests must not be announced
        // a second time.
        f.feed->handleRealtimeEvent(RealtimeEvent::ordersChanged);
        f.timers.advance(500ms);
        QCOMPARE(f.alerts.size(), 3);
    }

    // The order is new to the feed just as in the case above. The difference is that reload was
    // called directly, so its result appears in the list without an alert.
    void reloadRaisesNoAlert()
    {
        LiveFeedFixture f;
        f.signIn();
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.feed->reload();
        QVERIFY(f.alerts.isEmpty());
        QCOMPARE(f.state().orders.size(), 1);
    }

    void signOutStopsTheBellAndKeepsTheSoundSetting()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.signIn();
        // Switching off and on again writes the preference, so the last check reads a value stored
        // by the feed.
        f.feed->setSoundEnabled(false);
        f.feed->setSoundEnabled(true);
        // Counted after the switching, which may ring by itself. The sign-out is then the only
        // thing left that could affect the bell.
        const int rings = f.bell.playCount();
        f.signOut();
        f.timers.advance(10s);
        QCOMPARE(f.bell.playCount(), rings);
        QVERIFY(f.state().soundEnabled);
        QCOMPARE(f.preferences.boolValue(QStringLiteral("tavrik.soundEnabled")), std::optional<bool>(true));
    }

    void soundSwitchFollowsThePreference()
    {
        LiveFeedFixture f;
        // Stored before the sign-in, because the first load would otherwise ring for the new
        // order.
        f.preferences.setBool(QStringLiteral("tavrik.soundEnabled"), false);
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.signIn();
        QVERIFY(!f.state().soundEnabled);
        QCOMPARE(f.bell.playCount(), 0);
        // Turning the sound on with a new order waiting rings at once and restarts the repetition
        // of 3.5 seconds; turning it off stops the repetition.
        f.feed->setSoundEnabled(true);
        QCOMPARE(f.bell.playCount(), 1);
        f.timers.advance(3500ms);
        QCOMPARE(f.bell.playCount(), 2);
        f.feed->setSoundEnabled(false);
        f.timers.advance(10s);
        QCOMPARE(f.bell.playCount(), 2);
    }

    // The answer belongs to a session that has ended. Publishing it would show orders to a
    // signed-out user and ring the bell for them.
    void refreshFinishingAfterSignOutDoesNotPublish()
    {
        LiveFeedFixture f;
        f.signIn();
        f.source.holdFetches = true;
        f.feed->reload();
        f.signOut();
        f.source.heldOrders.takeFirst().resolve({order("o1", OrderStatus::newOrder)});
        QVERIFY(f.state().orders.isEmpty());
        QVERIFY(!f.state().loaded);
        QCOMPARE(f.bell.playCount(), 0);
    }

    // Sign-out and sign-in while a refresh of the first session is still out.
    void nextSessionLoadsAtOnceDespiteAnEarlierRun()
    {
        LiveFeedFixture f;
        f.signIn();
        f.source.holdFetches = true;
        f.feed->refresh(true);
        f.signOut();
        f.signIn();

        // The second session starts its own fetch instead of waiting behind the run of the first,
        // so two are now held, the older one in front.
        QCOMPARE(f.source.heldOrders.size(), 2);
        QVERIFY(f.state().loading);

        // The late answer of the first session must change nothing: o1 is not shown, no further
        // fetch starts, and the loading mark stays because it belongs to the second session's run.
        f.source.heldOrders.takeFirst().resolve({order("o1", OrderStatus::newOrder)});
        QCOMPARE(f.source.orderFetches, 3);
        QVERIFY(f.state().orders.isEmpty());
        QVERIFY(f.state().loading);

        f.source.heldOrders.takeFirst().resolve({order("o2", OrderStatus::newOrder)});
        QCOMPARE(ids(f.state().orders), QStringList{"o2"});
        QVERIFY(f.state().loaded);
        QVERIFY(!f.state().loading);
        // The three fetches are the first load, the refresh of the first session and the load of
        // the second.
        QCOMPARE(f.source.orderFetches, 3);
    }

    // A failed change normally puts back the copy from before it, here o1 as a new order. That
    // copy is from the earlier session, so restoring it would overwrite the ready order the new
    // session has loaded.
    void changeFailingAfterARestartKeepsTheNewSessionsCopy()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.signIn();
        VoidTaskProbe change(f.feed->setOrderStatus(QStringLiteral("o1"), OrderStatus::accepted));
        f.signOut();
        f.source.orders = {order("o1", OrderStatus::ready)};
        f.signIn();
        QCOMPARE(f.state().orders.first()->status, OrderStatus::ready);

        f.source.orderAnswers.first().fail(
            std::make_exception_ptr(ApiException(QStringLiteral("Order not found"), 404)));
        // The caller still learns of the failure, although the feed's state is left as it is.
        QVERIFY(change.failed());
        QCOMPARE(f.state().orders.first()->status, OrderStatus::ready);
    }

    // The new status shows before the server answers, and the bell falls silent with it because no
    // new order is left.
    void statusChangeAppliesAtOnceAndTakesTheServerCopy()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.signIn();
        const int rings = f.bell.playCount();
        VoidTaskProbe change(f.feed->setOrderStatus(QStringLiteral("o1"), OrderStatus::accepted));
        QCOMPARE(f.source.calls, QStringList{"o1:accepted"});
        QCOMPARE(f.state().orders.first()->status, OrderStatus::accepted);
        f.timers.advance(10s);
        QCOMPARE(f.bell.playCount(), rings);

        Order server = order("o1", OrderStatus::accepted);
        // A total that differs from the local 450 shows that the server's whole order replaced the
        // local copy, not just its status.
        server.total = 500;
        f.source.orderAnswers.first().resolve(server);
        QVERIFY(change.isDone());
        QVERIFY(!change.failed());
        QCOMPARE(f.state().orders.first()->total, 500.0);
    }

    void failedChangeRestoresThePreviousCopyAndRingsAgain()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.signIn();
        VoidTaskProbe change(f.feed->setOrderStatus(QStringLiteral("o1"), OrderStatus::accepted));
        // Counted while the order is shown as accepted. The failure makes it a new order again,
        // and the bell rings once more without waiting for a timer.
        const int rings = f.bell.playCount();
        f.source.orderAnswers.first().fail(
            std::make_exception_ptr(ApiException(QStringLiteral("Order not found"), 404)));
        QVERIFY(change.failed());
        QCOMPARE(f.state().orders.first()->status, OrderStatus::newOrder);
        QCOMPARE(f.bell.playCount(), rings + 1);
    }

    // The server took the call and may have made the change, so it is neither refused nor
    // undone: the list is read again and shows what the server holds.
    void answerThatIsNotTheItemReadsTheListAgain_data()
    {
        QTest::addColumn<QString>("answerId");
        // An order with an empty id stands for an answer without a record.
        QTest::newRow("no record at all") << QString();
        QTest::newRow("another order") << QStringLiteral("o2");
    }
    void answerThatIsNotTheItemReadsTheListAgain()
    {
        QFETCH(QString, answerId);
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.signIn();
        VoidTaskProbe change(f.feed->setOrderStatus(QStringLiteral("o1"), OrderStatus::accepted));
        const int fetches = f.source.orderFetches;
        // The source now holds the accepted order under another room label. The label is what
        // tells a list read again from the local copy, which has the same status.
        f.source.orders = {order("o1", OrderStatus::accepted)};
        f.source.orders.first().roomLabel = QStringLiteral("Room 12");
        Order answer;
        answer.id = answerId;
        f.source.orderAnswers.first().resolve(answer);

        QTRY_VERIFY(change.isDone());
        QVERIFY(!change.failed());
        QCOMPARE(f.source.orderFetches, fetches + 1);
        QCOMPARE(ids(f.state().orders), QStringList{"o1"});
        QCOMPARE(f.state().orders.first()->status, OrderStatus::accepted);
        QCOMPARE(f.state().orders.first()->roomLabel, QStringLiteral("Room 12"));
        // The alert about the unreadable answer is the only one; reading the list again adds none.
        QCOMPARE(f.alerts.size(), 1);
        QCOMPARE(f.alerts.first().title, QStringLiteral("The server's answer could not be read"));
        QCOMPARE(f.alerts.first().detail, QStringLiteral("The list has been read again and shows what the server holds."));
    }

    // The same rule for requests. The local change says inProgress and the source says done, so
    // done can only come from reading the list again.
    void unreadableRequestAnswerReadsTheRequestsAgain()
    {
        LiveFeedFixture f;
        f.source.requests = {request("r1", RequestStatus::newRequest)};
        f.signIn();
        VoidTaskProbe change(f.feed->setRequestStatus(QStringLiteral("r1"), RequestStatus::inProgress));
        const int fetches = f.source.requestFetches;
        f.source.requests = {request("r1", RequestStatus::done)};
        f.source.requestAnswers.first().resolve(ServiceRequest());

        QTRY_VERIFY(change.isDone());
        QVERIFY(!change.failed());
        QCOMPARE(f.source.requestFetches, fetches + 1);
        QCOMPARE(f.state().requests.first()->status, RequestStatus::done);
    }

    // Answers may arrive in another order than the calls were made. orderAnswers keeps the order
    // of the calls, so index 1 belongs to the second change. Its answer comes first, and the late
    // answer to the first must not turn preparing back into accepted.
    void olderAnswerArrivingLastIsDropped()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.signIn();
        VoidTaskProbe first(f.feed->setOrderStatus(QStringLiteral("o1"), OrderStatus::accepted));
        VoidTaskProbe second(f.feed->setOrderStatus(QStringLiteral("o1"), OrderStatus::preparing));
        f.source.orderAnswers.at(1).resolve(order("o1", OrderStatus::preparing));
        f.source.orderAnswers.at(0).resolve(order("o1", OrderStatus::accepted));
        QCOMPARE(f.state().orders.first()->status, OrderStatus::preparing);
    }

    // When the first change fails, a second to the same order is still under way. Restoring the
    // copy from before the first would show a new order and hide the second change, so the copy is
    // left alone.
    void failedFirstChangeKeepsTheSecondsCopy()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.signIn();
        VoidTaskProbe first(f.feed->setOrderStatus(QStringLiteral("o1"), OrderStatus::accepted));
        VoidTaskProbe second(f.feed->setOrderStatus(QStringLiteral("o1"), OrderStatus::preparing));
        f.source.orderAnswers.at(0).fail(std::make_exception_ptr(ApiException(QStringLiteral("Conflict"), 409)));
        QVERIFY(first.failed());
        QCOMPARE(f.state().orders.first()->status, OrderStatus::preparing);
        f.source.orderAnswers.at(1).resolve(order("o1", OrderStatus::preparing));
        QVERIFY(second.isDone() && !second.failed());
    }

    // The source still says the order is new, yet a refresh must not undo a change the server has
    // not answered. The local copy wins until the change has settled.
    void refreshKeepsTheLocalCopyOfAChangeInFlight()
    {
        LiveFeedFixture f;
        f.source.orders = {order("o1", OrderStatus::newOrder)};
        f.signIn();
        VoidTaskProbe change(f.feed->setOrderStatus(QStringLiteral("o1"), OrderStatus::accepted));
        f.feed->reload();
        QCOMPARE(f.state().orders.first()->status, OrderStatus::accepted);

        // A refresh that began before the change settled keeps the settled copy ...
        f.source.holdFetches = true;
        f.feed->reload();
        f.source.orderAnswers.first().resolve(order("o1", OrderStatus::accepted));
        f.source.heldOrders.takeFirst().resolve({order("o1", OrderStatus::newOrder)});
        QCOMPARE(f.state().orders.first()->status, OrderStatus::accepted);

        // ... and the next one takes the server's copy again.
        f.source.holdFetches = false;
        // This fetch begins after the change settled, so its result is newer and ready replaces
        // accepted.
        f.source.orders = {order("o1", OrderStatus::ready)};
        f.feed->reload();
        QCOMPARE(f.state().orders.first()->status, OrderStatus::ready);
    }

    // A request that is done counts as pending while a guest's change on it awaits notice, and one
    // in progress without such a change does not, so the count is 1. The acknowledgement is never
    // answered here, which proves that the count falls before the server replies.
    void acknowledgingClearsTheGuestChangeAtOnce()
    {
        LiveFeedFixture f;
        f.source.requests = {request("r1", RequestStatus::inProgress)};
        ServiceRequest changed = request("r2", RequestStatus::done);
        changed.guestActionPending = QStringLiteral("modified");
        f.source.requests.append(changed);
        f.signIn();
        QCOMPARE(pendingRequestCount(f.state()), 1);
        VoidTaskProbe ack(f.feed->acknowledgeRequest(QStringLiteral("r2")));
        QCOMPARE(pendingRequestCount(f.state()), 0);
        QCOMPARE(f.source.calls, QStringList{"r2:ack"});
    }
};

QTEST_GUILESS_MAIN(TestLiveFeedController)
#include "tst_livefeedcontroller.moc"
