/*
 * Exercises the service-requests page, its cards and the actions behind their buttons, with a
 * scripted feed in place of a server. A typical test fills rig.feed.source.requests, signs in,
 * then builds the page and reads its widgets directly. A button press is logged in source.calls
 * and waits in requestAnswers until the test resolves or fails it, so the state in between can be
 * checked. Refreshes move on when the test flushes the rig's timers. The page replaces the card of
 * a changed request, so cards are looked up again by id after a change.
 */
#include "core/api/apiexception.h"
#include "features/requests/requestactions.h"
#include "features/requests/servicerequestcard.h"
#include "features/requests/servicerequestspage.h"
#include "livepagerig.h"
#include "support/inloop.h"
#include "support/wheelevents.h"
#include "ui/appbutton.h"
#include "ui/badgechip.h"
#include "ui/livelist/keyedcardcolumn.h"
#include "ui/livelist/statusviews.h"
#include "ui/selectmenu.h"
#include "ui/stattile.h"

#include <QLabel>
#include <QTest>

namespace {

// Fills in the same room and service name for every request, so tests that check text can count on
// "Room 305". Leaving guestAction out gives a request without a pending guest action, and so a
// card without the guest banner.
ServiceRequest makeRequest(const QString &id, const QString &category, RequestStatus status, const QDateTime &createdAt,
                           std::optional<QString> guestAction = std::nullopt)
{
    ServiceRequest request;
    request.id = id;
    request.roomLabel = QStringLiteral("305");
    request.category = category;
    request.serviceName = QStringLiteral("Fresh towels");
    request.status = status;
    request.createdAt = createdAt;
    request.guestActionPending = std::move(guestAction);
    return request;
}

// Keeps the order of the list, so comparing the result checks the order of the requests as well as
// which ones are shown.
QStringList ids(const RequestList &requests)
{
    QStringList result;
    for (const RequestPtr &request : requests)
        result << request->id;
    return result;
}

// Collects labels at any depth below the widget. The order is that of the object tree, not of
// positions on the screen.
QStringList labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Gives null when the column's widget for the id is not a ServiceRequestCard. The pointer is good
// only until that request changes, because a changed request gets a new card.
ServiceRequestCard *cardOf(const ServiceRequestsPage &page, const QString &id)
{
    return qobject_cast<ServiceRequestCard *>(page.cardColumn()->cardFor(id));
}

// Matches the whole button text, case included, and gives null when nothing matches. Callers here
// use the result directly, so the label has to be exactly what the card shows.
AppButton *statusButton(const ServiceRequestCard *card, const QString &label)
{
    for (AppButton *button : card->statusButtons()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// In order: new requests, open ones (new, acknowledged or in progress) and done ones. A new
// request therefore counts in both of the first two, and a cancelled one in none.
QStringList counterValues(const ServiceRequestsPage &page)
{
    return {page.counter(0)->value(), page.counter(1)->value(), page.counter(2)->value()};
}

} // namespace

// Qt Test runs each private slot as a test, and feeds a slot from the table of the same name
// ending in _data where there is one. Tests that need a page build their own rig, so no requests,
// sign-in or toasts carry over from one to the next.
class TestRequestsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only three categories have a key of their own; others fall back to the front desk. The last
    // row pins that matching is case-sensitive: "Housekeeping" is not "housekeeping", so it takes
    // the fallback too.
    void permissionKey_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("key");
        QTest::newRow("housekeeping") << "housekeeping" << "requests.housekeeping";
        QTest::newRow("maintenance") << "maintenance" << "requests.maintenance";
        QTest::newRow("concierge") << "concierge" << "requests.concierge";
        QTest::newRow("laundry goes to the front desk") << "laundry" << "requests.frontdesk";
        QTest::newRow("letter case counts") << "Housekeeping" << "requests.frontdesk";
    }
    void permissionKey()
    {
        QFETCH(QString, category);
        QFETCH(QString, key);
        QCOMPARE(requestPermissionKey(category), key);
    }

    // One request in each status, with two sharing a category, so that each filter and counter
    // gives a different answer. The open counter is 3 from r1, r2 and r3; r4 is the done one, and
    // r5, cancelled, is counted nowhere.
    void categoriesCountersAndClear()
    {
        LivePageRig rig;
        rig.feed.source.requests = {
            makeRequest("r1", "housekeeping", RequestStatus::newRequest, rig.at(0)),
            makeRequest("r2", "laundry", RequestStatus::acknowledged, rig.at(1)),
            makeRequest("r3", "maintenance", RequestStatus::inProgress, rig.at(2)),
            makeRequest("r4", "laundry", RequestStatus::done, rig.at(3)),
            makeRequest("r5", "spa_booking", RequestStatus::cancelled, rig.at(4)),
        };
        rig.feed.signIn();
        ServiceRequestsPage page(rig.services);

        // The first five entries are there whatever the feed holds. Laundry and Spa Booking are
        // added because requests use them, with the label made from the raw category:
        // "spa_booking" becomes "Spa Booking".
        QCOMPARE(page.categoryMenu()->labels(), (QStringList{"All services", "Housekeeping", "Maintenance", "Front Desk",
                                                            "Concierge", "Laundry", "Spa Booking"}));
        QCOMPARE(page.statusMenu()->labels(),
                 (QStringList{"All statuses", "New", "Acknowledged", "In progress", "Done", "Cancelled"}));
        QCOMPARE(counterValues(page), (QStringList{"1", "3", "1"}));

        Q_EMIT page.categoryMenu()->chosen(5); // Laundry
        QCOMPARE(ids(page.shownRequests()), (QStringList{"r2", "r4"}));
        // The counters follow the category filter: of the two laundry requests, r2 is open but not
        // new, and r4 is done.
        QCOMPARE(counterValues(page), (QStringList{"0", "1", "1"}));
        QCOMPARE(page.categoryMenu()->selectedIndex(), 5);
        // The page itself is not shown in this test, so isVisible() would be false for its
        // children. isVisibleTo() asks whether the button would appear if the page did.
        QVERIFY(page.clearFiltersButton()->isVisibleTo(&page));

        // The two filters combine. The only cancelled request is r5, a spa booking, so with
        // Laundry still chosen nothing is left.
        Q_EMIT page.statusMenu()->chosen(5); // Cancelled: none of the laundry ones
        QVERIFY(page.shownRequests().isEmpty());
        QCOMPARE(page.emptyCard()->title(), QStringLiteral("No service requests"));
        QCOMPARE(page.emptyCard()->message(), QStringLiteral("Requests from guest rooms will appear here."));

        page.clearFiltersButton()->click();
        QCOMPARE(ids(page.shownRequests()), (QStringList{"r1", "r2", "r3", "r4", "r5"}));
        QCOMPARE(page.categoryMenu()->selectedIndex(), 0);
        QCOMPARE(page.statusMenu()->selectedIndex(), 0);
        QVERIFY(!page.clearFiltersButton()->isVisibleTo(&page));
    }

    // Menu entries that come from the data could vanish on a reload while one of them is selected.
    // The chosen one has to stay until the filter is cleared, or the selected index would point at
    // another category or past the end.
    void aChosenCategoryStaysAfterItsLastRequestWent()
    {
        LivePageRig rig;
        rig.feed.source.requests = {makeRequest("r1", "housekeeping", RequestStatus::newRequest, rig.at(0)),
                                    makeRequest("r2", "laundry", RequestStatus::newRequest, rig.at(1))};
        rig.feed.signIn();
        ServiceRequestsPage page(rig.services);
        Q_EMIT page.categoryMenu()->chosen(5); // Laundry

        // Takes away r2, the only laundry request. The page learns of it through the refresh
        // below, once the timers are flushed.
        rig.feed.source.requests.removeLast();
        page.refreshButton()->click();
        rig.feed.timers.flush();

        QVERIFY(page.shownRequests().isEmpty());
        // value() gives an empty string for an index out of range, so a lost selection shows up as
        // a failed comparison instead of an assertion.
        QCOMPARE(page.categoryMenu()->labels().value(page.categoryMenu()->selectedIndex()), QStringLiteral("Laundry"));
        QVERIFY(page.clearFiltersButton()->isVisibleTo(&page));

        page.clearFiltersButton()->click();
        // With the filter gone nothing holds the Laundry entry any more, and the menu is back to
        // its five fixed entries.
        QCOMPARE(page.categoryMenu()->labels(),
                 (QStringList{"All services", "Housekeeping", "Maintenance", "Front Desk", "Concierge"}));
        QCOMPARE(ids(page.shownRequests()), QStringList{"r1"});
    }

    // Where a translation exists it comes first and the guest's own words follow. For the note,
    // only the translated line carries the "Note:" prefix.
    void cardShowsTranslationsAndBadges()
    {
        LivePageRig rig;
        ServiceRequest request = makeRequest("r1", "room_service", RequestStatus::inProgress, rig.at(0, QTime(9, 5)));
        request.serviceName = QStringLiteral("तौलिए");
        request.serviceNameTranslated = QStringLiteral("Towels");
        request.note = QStringLiteral("जल्दी");
        request.noteTranslated = QStringLiteral("Quickly");
        request.guestName = QStringLiteral("Ravi");
        request.source = QStringLiteral("ai_concierge");
        rig.feed.source.requests = {request};
        rig.feed.signIn();
        ServiceRequestsPage page(rig.services);
        ServiceRequestCard *card = cardOf(page, "r1");
        const QStringList texts = labelTexts(card);
        QVERIFY2(texts.contains("Room 305"), qPrintable(texts.join('|')));
        QVERIFY(texts.contains("05 Mar, 09:05 AM · Ravi"));
        QVERIFY(texts.indexOf("Towels") < texts.indexOf("तौलिए"));
        QVERIFY(texts.contains("Note: Quickly"));
        QVERIFY(texts.contains("जल्दी"));
        QStringList badges;
        for (const BadgeChip *badge : card->findChildren<BadgeChip *>())
            badges << badge->label();
        // Status, category, then source. The category label is built from "room_service", while
        // "ai_concierge" reads "AI Concierge", with both letters of AI in capitals.
        QCOMPARE(badges, (QStringList{"In progress", "Room Service", "AI Concierge"}));
    }

    // Laundry falls under requests.frontdesk, which this staff member lacks at first, so one page
    // holds a card that may be managed next to one that may not. Without the permission the
    // guest's cancellation is still announced, but it can't be acknowledged.
    void cardWatchesItsOwnPermission()
    {
        LivePageRig rig;
        rig.feed.source.requests = {
            makeRequest("laundry", "laundry", RequestStatus::newRequest, rig.at(0), QStringLiteral("cancelled")),
            makeRequest("towels", "housekeeping", RequestStatus::newRequest, rig.at(1)),
        };
        rig.feed.signIn(staffWith({"requests.housekeeping"}));
        ServiceRequestsPage page(rig.services);
        ServiceRequestCard *laundry = cardOf(page, "laundry");
        ServiceRequestCard *towels = cardOf(page, "towels");
        QVERIFY(!laundry->canManage());
        QVERIFY(!laundry->statusRow()->isVisibleTo(laundry));
        QCOMPARE(laundry->banner()->message(), QStringLiteral("Cancelled by guest"));
        QVERIFY(!laundry->banner()->acknowledgeButton()->isVisibleTo(laundry));
        QVERIFY(towels->canManage());
        QVERIFY(towels->statusRow()->isVisibleTo(towels));

        // Changes only the sign-in state; the requests are not fetched again. The pointers taken
        // above are used on purpose, to show that the same widgets update.
        rig.feed.auth.update([](AuthState &state) { state.profile->permissions << QStringLiteral("requests.frontdesk"); });
        QCOMPARE(cardOf(page, "laundry"), laundry); // the card itself follows, no rebuild
        QVERIFY(laundry->canManage());
        QVERIFY(laundry->statusRow()->isVisibleTo(laundry));
        QVERIFY(laundry->banner()->acknowledgeButton()->isVisibleTo(laundry));
    }

    // No sign-in here, so there is no profile to read permissions from, and the card allows
    // managing rather than locking everyone out while it loads. The card is built without a page,
    // straight from a request, the auth state and the actions.
    void profileNotLoadedMayManageEverything()
    {
        LivePageRig rig;
        ServiceRequest request = makeRequest("r1", "concierge", RequestStatus::newRequest, rig.at(0));
        RequestActions actions(*rig.feed.feed, rig.confirmer, &rig.window);
        ServiceRequestCard card(std::make_shared<const ServiceRequest>(request), rig.feed.auth, actions);
        QVERIFY(card.canManage());
    }

    // Cancelling goes through a confirmation first, and the question names the service by its
    // translation, as the card does. Answering no must leave no trace: no call to the source and
    // the old status on the card.
    void cancellingAsksWithTheShownServiceName()
    {
        LivePageRig rig;
        ServiceRequest request = makeRequest("r1", "housekeeping", RequestStatus::acknowledged, rig.at(0));
        request.serviceName = QStringLiteral("तौलिए");
        request.serviceNameTranslated = QStringLiteral("Towels");
        rig.feed.source.requests = {request};
        rig.feed.signIn();
        ServiceRequestsPage page(rig.services);

        statusButton(cardOf(page, "r1"), "Cancelled")->click();
        QCOMPARE(rig.confirmer.asked.size(), 1);
        QCOMPARE(rig.confirmer.asked.first().title, QStringLiteral("Cancel this request?"));
        QCOMPARE(rig.confirmer.asked.first().message, QStringLiteral("Room 305 · Towels"));
        QCOMPARE(rig.confirmer.asked.first().confirmLabel, QStringLiteral("Cancel request"));
        QVERIFY(rig.confirmer.asked.first().destructive);
        rig.confirmer.answer(false);
        QVERIFY(rig.feed.source.calls.isEmpty());
        QCOMPARE(cardOf(page, "r1")->request()->status, RequestStatus::acknowledged);
    }

    // The new status shows before the source has answered, and the counters move with it: r1
    // leaves the new count but stays open, so 1, 1, 0 becomes 0, 1, 0.
    void optimisticChangeAndRollback()
    {
        LivePageRig rig;
        rig.feed.source.requests = {makeRequest("r1", "housekeeping", RequestStatus::newRequest, rig.at(0))};
        rig.feed.signIn();
        ServiceRequestsPage page(rig.services);

        statusButton(cardOf(page, "r1"), "In progress")->click();
        QCOMPARE(rig.feed.source.calls, QStringList{"r1:in_progress"});
        QCOMPARE(cardOf(page, "r1")->request()->status, RequestStatus::inProgress);
        QCOMPARE(counterValues(page), (QStringList{"0", "1", "0"}));
        // The new card shows the press still running.
        QVERIFY(statusButton(cardOf(page, "r1"), "In progress")->isSpinnerShown());

        // Failing the waiting answer puts the old status back, stops the spinner and adds the
        // exception's message to the toast.
        rig.feed.source.requestAnswers.takeFirst().fail(std::make_exception_ptr(ApiException("Request timed out")));
        QCOMPARE(cardOf(page, "r1")->request()->status, RequestStatus::newRequest);
        QVERIFY(!statusButton(cardOf(page, "r1"), "In progress")->isSpinnerShown());
        QCOMPARE(rig.toastTitle(), std::optional<QString>("Could not update request: Request timed out"));
    }

    // The page is on the heap so that it can be destroyed while the request is still running. The
    // rollback and the toast must not depend on the page or its card being alive.
    void aChangeRefusedAfterThePageIsLeftStillShowsItsToast()
    {
        LivePageRig rig;
        rig.feed.source.requests = {makeRequest("r1", "housekeeping", RequestStatus::newRequest, rig.at(0))};
        rig.feed.signIn();
        auto page = std::make_unique<ServiceRequestsPage>(rig.services);
        clickInLoop(statusButton(cardOf(*page, "r1"), "In progress"));
        QCOMPARE(rig.feed.source.requestAnswers.size(), 1);

        page.reset();
        rig.feed.source.requestAnswers.takeFirst().fail(std::make_exception_ptr(ApiException("Request timed out")));
        // Waits with the event loop running, since the failure may take a turn of it to reach the
        // toast. The status is then read from the feed, as no card is left to ask.
        QTRY_COMPARE(rig.toastTitle(), std::optional<QString>("Could not update request: Request timed out"));
        QCOMPARE(rig.feed.state().requests.first()->status, RequestStatus::newRequest);
    }

    // The banner goes as soon as the button is pressed, before any answer. The answer carries the
    // request's final state, here cancelled, and that replaces the acknowledged one; success shows
    // no toast.
    void acknowledgeSucceeds()
    {
        LivePageRig rig;
        rig.feed.source.requests = {
            makeRequest("r1", "frontdesk", RequestStatus::acknowledged, rig.at(0), QStringLiteral("cancelled"))};
        rig.feed.signIn();
        ServiceRequestsPage page(rig.services);
        cardOf(page, "r1")->banner()->acknowledgeButton()->click();
        QCOMPARE(rig.feed.source.calls, QStringList{"r1:ack"});
        QVERIFY(!cardOf(page, "r1")->banner());
        rig.feed.source.requestAnswers.takeFirst().resolve(
            makeRequest("r1", "frontdesk", RequestStatus::cancelled, rig.at(0)));
        QCOMPARE(cardOf(page, "r1")->request()->status, RequestStatus::cancelled);
        QVERIFY(!rig.toastTitle());
    }

    // Two wheel notches upwards (120 is one notch) must start one reload, not two. Fetches are
    // counted from the page's state after it was built, because loading it may already have
    // fetched.
    void pullReloadsUntilDone()
    {
        LivePageRig rig;
        rig.feed.signIn();
        ServiceRequestsPage page(rig.services);
        const int start = rig.feed.source.requestFetches;
        // Set after the first load, so only the reload is held open and isRefreshing() can be seen
        // as true.
        rig.feed.source.holdFetches = true;

        sendWheel(page.viewport(), 120);
        sendWheel(page.viewport(), 120);
        rig.feed.timers.flush();
        QCOMPARE(rig.feed.source.requestFetches, start + 1);
        QVERIFY(page.isRefreshing());

        rig.feed.source.heldOrders.takeFirst().resolve({});
        rig.feed.timers.flush();
        QCoreApplication::processEvents();
        QVERIFY(!page.isRefreshing());
    }

    // A reload compares requests by content: r1 comes back the same and keeps its widget, r2 has a
    // new status and gets another. The old pointer to r2's card is only compared, never followed,
    // since that card may be gone.
    void publishReusesUnchangedCards()
    {
        LivePageRig rig;
        rig.feed.source.requests = {makeRequest("r1", "housekeeping", RequestStatus::newRequest, rig.at(0)),
                                    makeRequest("r2", "maintenance", RequestStatus::newRequest, rig.at(1))};
        rig.feed.signIn();
        ServiceRequestsPage page(rig.services);
        ServiceRequestCard *first = cardOf(page, "r1");
        ServiceRequestCard *second = cardOf(page, "r2");
        rig.feed.source.requests[1].status = RequestStatus::done;
        page.refreshButton()->click();
        rig.feed.timers.flush();
        QCOMPARE(cardOf(page, "r1"), first);
        QVERIFY(cardOf(page, "r2") != second);
        QCOMPARE(counterValues(page), (QStringList{"1", "1", "1"}));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here for Q_OBJECT and
// the slots to work.
QTEST_MAIN(TestRequestsPage)
#include "tst_requestspage.moc"
