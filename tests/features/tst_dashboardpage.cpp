/*
 * Runs the dashboard page over a scripted backend, a fake live feed and recording fakes for the
 * link launcher and the date range picker. The Fixture overrides the context's providers, fixes
 * the clock and scripts a full set of answers; a test can change answers before open() builds the
 * page and waits for its counters. Menu, services, hotel and scan counts come from GET requests,
 * orders from the live feed. Page changes are recorded in routes and outside links in the
 * launcher.
 */
#include "core/insights/menuanalyticsqueries.h"
#include "core/live/livefeedprovider.h"
#include "core/platformproviders.h"
#include "core/rooms/roomqrs.h"
#include "features/dashboard/choicechip.h"
#include "features/dashboard/dashboardpage.h"
#include "features/dashboard/menuscanspanel.h"
#include "features/dashboard/overviewsection.h"
#include "features/dashboard/overviewtileview.h"
#include "features/dashboard/quickactiontile.h"
#include "features/dashboard/scancountcard.h"
#include "features/dashboard/togglestattile.h"
#include "insightsrig.h"
#include "support/apitestrig.h"
#include "support/fakeplatform.h"
#include "support/livefeedfixture.h"
#include "support/taskprobe.h"
#include "ui/appbutton.h"
#include "ui/fittedlabel.h"
#include "ui/pageheader.h"
#include "ui/selectmenu.h"
#include "ui/stattile.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// The id is the last segment of scansPath and the slug ends the guest menu link, so a change here
// has to be made there too.
QJsonObject hotel()
{
    return {{"_id", "h1"}, {"name", "Seaview Grand"}, {"qrSlug", "seaview-grand"}, {"address", "Marine Drive, Mumbai"}};
}

// Fifteen dishes: Paneer Tikka sits in the main category that is off, Lassi in the
// subcategory that is off and Kheer is off itself.
QJsonArray fifteenItems()
{
    QJsonArray items;
    for (int i = 0; i < 12; ++i)
        items.append(QJsonObject{{"_id", QStringLiteral("i%1").arg(i)}, {"name", QStringLiteral("Dish %1").arg(i)},
                                 {"mainCategory", "starters"}, {"isCurrentlyAvailable", true}});
    // Neither Paneer Tikka nor Lassi carries an availability of its own, and tandoor has none
    // either. A missing flag counts as available, so it is grill that turns off the first and
    // shakes the second.
    items.append(QJsonObject{{"_id", "p"}, {"name", "Paneer Tikka"}, {"mainCategory", "grill"}, {"category", "tandoor"}});
    items.append(QJsonObject{{"_id", "l"}, {"name", "Lassi"}, {"mainCategory", "starters"}, {"category", "shakes"}});
    items.append(QJsonObject{{"_id", "k"}, {"name", "Kheer"}, {"mainCategory", "starters"}, {"isCurrentlyAvailable", false}});
    return items;
}

// Taxi has no active flag and counts as active, which gives 2 active and 1 inactive. The category
// codes differ from the labels shown, as in frontdesk and Front Desk.
QJsonArray services()
{
    return {QJsonObject{{"_id", "s1"}, {"name", "Extra towels"}, {"category", "housekeeping"}, {"active", true}},
            QJsonObject{{"_id", "s2"}, {"name", "Spa visit"}, {"category", "spa"}, {"active", false}},
            QJsonObject{{"_id", "s3"}, {"name", "Taxi"}, {"category", "frontdesk"}}};
}

Order order(const QString &id, OrderStatus status, const QDateTime &createdAt)
{
    Order order;
    order.id = id;
    order.status = status;
    order.createdAt = createdAt;
    return order;
}

const QString scansPath = QStringLiteral("/menu/admin/menu-analytics/h1");

} // namespace

class TestDashboardPage : public QObject
{
    Q_OBJECT

    // The dashboard over a scripted backend that answers every list, the live feed over
    // fakes, and a launcher and range picker that record.
    struct Fixture
    {
        Fixture()
        {
            context.overrideWith(apiClientProvider, *api.client);
            context.overrideWith(clockProvider, api.clock);
            context.overrideWith(timerServiceProvider, api.timers);
            context.overrideWith(liveFeedProvider, *live.feed);
            context.overrideWith(urlLauncherProvider, launcher);
            context.overrideWith(dateRangePickerProvider, picker);
            // Today for the page: the custom range test expects the picker to be asked with this
            // date as its last.
            api.clock.setNow(QDateTime(QDate(2026, 3, 12), QTime(15, 30)));
            answer("/api/restaurant", hotel());
            answer("/api/main-category", QJsonArray{QJsonObject{{"_id", "starters"}, {"isCurrentlyAvailable", true}},
                                                    QJsonObject{{"_id", "grill"}, {"isCurrentlyAvailable", false}}});
            answer("/api/category", QJsonArray{QJsonObject{{"_id", "tandoor"}}, QJsonObject{{"_id", "shakes"},
                                                                                         {"isCurrentlyAvailable", false}},
                                               QJsonObject{{"_id", "curries"}}});
            answer("/api/menu-item", fifteenItems());
            answer("/api/service-type", services());
            // The figures all differ, so a card's number tells which period it is showing.
            answer(scansPath, QJsonObject{{"today", 4}, {"week", 30}, {"month", 120}, {"year", 1500}, {"total", 2100}});
        }
        // Deletes the page while the members it works with still exist. Deleting a child takes it
        // out of its parent, so the window does not delete it a second time, and deleting a null
        // page does nothing.
        ~Fixture() { delete page; }

        // A second answer for a path replaces the first for later requests, so a test can change
        // the backend before or after the page has read it.
        void answer(const QString &path, const QJsonValue &body, int status = 200)
        {
            api.server.route("GET", path, ScriptedReply::json(status, body));
        }

        void open(bool waitForMenu = true)
        {
            page = new DashboardPage(context, &window);
            QObject::connect(page, &DashboardPage::routeRequested, [this](const QString &route) { routes << route; });
            window.resize(1280, 820);
            page->resize(1280, 820);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Waiting for 15 items and a services count other than 0 lets tests compare counters
            // at once. A test whose item list fails or has another size must pass false, or the
            // wait runs out.
            if (waitForMenu) {
                QTRY_COMPARE(page->foodItemsTile()->value(), QStringLiteral("15"));
                QTRY_VERIFY(page->servicesTile()->value() != QLatin1String("0"));
            }
        }

        MenuScansPanel *scans() const { return page->scansPanel(); }
        // Emits the menu's signal directly, so the menu's own handling of a click is not part of
        // it; pickFromMenu covers that. The indexes are 0 today, 1 week, 2 month, 3 year and 4
        // custom range.
        void chooseRange(int index) { Q_EMIT scans()->rangeMenu()->chosen(index); }
        // As the user does: the menu opened, the option's entry triggered.
        void pickFromMenu(int index)
        {
            scans()->rangeMenu()->openMenu();
            QVERIFY(scans()->rangeMenu()->menu());
            scans()->rangeMenu()->menu()->actions().at(index)->trigger();
        }
        // Reads the tiles the current filter leaves, in order, with the detail in brackets where
        // there is one: "Kheer (Item off)" in the food list.
        QStringList shownNames() const
        {
            QStringList names;
            for (const OverviewEntry &entry : page->overview()->tiles()->entries())
                names << entry.name + (entry.detail ? QStringLiteral(" (") + *entry.detail + u')' : QString());
            return names;
        }

        ApiTestRig api;
        LiveFeedFixture live;
        RecordingUrlLauncher launcher;
        RecordingRangePicker picker;
        // Declared after the fakes and before the window, so it is destroyed after the window and
        // before the fakes handed to it.
        AppContext context;
        QWidget window;
        DashboardPage *page = nullptr;
        QStringList routes;
    };

private Q_SLOTS:
    void withoutAHotelTheHeaderIsPlainAndTheScansStayAway()
    {
        Fixture f;
        f.answer("/api/restaurant", QJsonObject{{"message", "down"}}, 500);
        f.answer("/api/menu-item", QJsonObject{{"message", "down"}}, 500);
        f.open(false);
        QTRY_VERIFY(f.api.server.count("GET", "/api/restaurant") >= 1 && f.api.server.count("GET", "/api/service-type") == 1);
        // The services still load although the hotel and the items failed: one failed list does
        // not hold back the others.
        QTRY_COMPARE(f.page->servicesTile()->value(), QStringLiteral("3"));
        QCOMPARE(f.page->header()->titleLabel()->text(), QStringLiteral("Dashboard"));
        QVERIFY(!f.page->header()->subtitleLabel()->isVisible());
        QVERIFY(!f.page->viewMenuButton()->isVisible());
        QVERIFY(f.page->qrCodeButton()->isVisible());
        QVERIFY(!f.scans()->isVisible());
        QCOMPARE(f.api.server.count("GET", scansPath), 0);
        // A list that failed counts as empty; nothing reports it.
        QCOMPARE(f.page->foodItemsTile()->value(), QStringLiteral("0"));
        QCOMPARE(f.page->foodItemsTile()->footerText(), QStringLiteral("0 active · 0 inactive"));

        f.page->qrCodeButton()->click();
        QCOMPARE(f.routes, QStringList{"/dashboard/qr"});
    }

    void theHotelNamesThePageAndViewMenuOpensItsGuestMenu()
    {
        Fixture f;
        f.open();
        QCOMPARE(f.page->header()->titleLabel()->text(), QStringLiteral("Seaview Grand"));
        QCOMPARE(f.page->header()->subtitleLabel()->text(), QStringLiteral("Marine Drive, Mumbai"));
        QVERIFY(f.page->viewMenuButton()->isVisible());
        f.page->viewMenuButton()->click();
        // The link is the guest app's base, then /menu/ and the slug. It goes to the launcher, not
        // to routes, because it leaves the dashboard.
        QCOMPARE(f.launcher.opened, QList<QUrl>{QUrl(guestAppBaseUrl() + QStringLiteral("/menu/seaview-grand"))});
        QVERIFY(f.routes.isEmpty());
    }

    // A slug of ".." would open the guest app's root instead of the hotel's menu.
    void aSlugThatIsNoPathSegmentHasNoViewMenu()
    {
        Fixture f;
        QJsonObject climbing = hotel();
        climbing.insert("qrSlug", "..");
        f.answer("/api/restaurant", climbing);
        f.open();
        // Waits for the hotel's name first: before the hotel is read the button is missing anyway,
        // and the next check would prove nothing.
        QTRY_COMPARE(f.page->header()->titleLabel()->text(), QStringLiteral("Seaview Grand"));
        QVERIFY(!f.page->viewMenuButton()->isVisible());
        QVERIFY(f.page->qrCodeButton()->isVisible());
        QVERIFY(f.launcher.opened.isEmpty());
    }

    void countersSummariseTheMenuAndServices()
    {
        Fixture f;
        f.open();
        QCOMPARE(f.page->mainCategoriesTile()->value(), QStringLiteral("2"));
        QCOMPARE(f.page->subcategoriesTile()->value(), QStringLiteral("3"));
        // 12 and 3 add up to the 15 items: an item counts as inactive when it, its main category
        // or its subcategory is off.
        QCOMPARE(f.page->foodItemsTile()->footerText(), QStringLiteral("12 active · 3 inactive"));
        QCOMPARE(f.page->servicesTile()->value(), QStringLiteral("3"));
        QCOMPARE(f.page->servicesTile()->footerText(), QStringLiteral("2 active · 1 inactive"));
    }

    void orderTilesCountEveryOrderWhateverThePageFilters()
    {
        Fixture f;
        f.open();
        QCOMPARE(f.page->newOrdersTile()->value(), QStringLiteral("0"));
        QCOMPARE(f.page->activeOrdersTile()->value(), QStringLiteral("0"));

        // Orders of last year count as much as today's: the orders page's date filter is its own.
        const QDateTime today = f.api.clock.now();
        const QDateTime lastYear = today.addYears(-1);
        // New are o1 and o2, which makes 2. Active are o1 to o4, which makes 4: new orders count
        // as active too, served and cancelled ones do not.
        f.live.source.orders = {order("o1", OrderStatus::newOrder, today), order("o2", OrderStatus::newOrder, lastYear),
                                order("o3", OrderStatus::preparing, lastYear), order("o4", OrderStatus::ready, today),
                                order("o5", OrderStatus::served, today), order("o6", OrderStatus::cancelled, today)};
        f.live.signIn();
        QTRY_COMPARE(f.page->newOrdersTile()->value(), QStringLiteral("2"));
        QCOMPARE(f.page->activeOrdersTile()->value(), QStringLiteral("4"));
        QCOMPARE(f.page->newOrdersTile()->valueLabel()->palette().color(QPalette::WindowText), QColor(0x18, 0x8B, 0x42));

        // Order and category tiles lead to another page at a click, unlike the food items and
        // services tiles, which open a section in place.
        QTest::mouseClick(f.page->newOrdersTile(), Qt::LeftButton);
        QTest::mouseClick(f.page->mainCategoriesTile(), Qt::LeftButton);
        QCOMPARE(f.routes, (QStringList{"/dashboard/orders", "/dashboard/categories"}));
    }

    // At most one overview is open: the other tile replaces it, the same tile closes it, and
    // overview() is null when none is open. The tiles' open state has to follow in step.
    void foodItemsAndServicesOpenCloseAndReplaceEachOther()
    {
        Fixture f;
        f.open();
        QVERIFY(!f.page->overview());
        QTest::mouseClick(f.page->foodItemsTile(), Qt::LeftButton);
        QVERIFY(f.page->overview());
        QCOMPARE(f.page->overview()->title(), QStringLiteral("Food Items"));
        QVERIFY(f.page->foodItemsTile()->isOpen());
        QCOMPARE(f.page->sections().indexOf(f.page->overview()), 2);

        QTest::mouseClick(f.page->servicesTile(), Qt::LeftButton);
        QCOMPARE(f.page->overview()->title(), QStringLiteral("Services"));
        QVERIFY(!f.page->foodItemsTile()->isOpen());
        QVERIFY(f.page->servicesTile()->isOpen());

        QTest::mouseClick(f.page->servicesTile(), Qt::LeftButton);
        QVERIFY(!f.page->overview());
        QVERIFY(!f.page->servicesTile()->isOpen());
        QVERIFY(f.routes.isEmpty());
    }

    void theInactiveChipListsTheUnavailableItemsWithTheirReasons()
    {
        Fixture f;
        f.open();
        QTest::mouseClick(f.page->foodItemsTile(), Qt::LeftButton);
        DashboardOverviewSection *overview = f.page->overview();
        QCOMPARE(overview->chip(OverviewFilter::all)->text(), QStringLiteral("All (15)"));
        QCOMPARE(overview->chip(OverviewFilter::active)->text(), QStringLiteral("Active (12)"));
        QCOMPARE(overview->chip(OverviewFilter::inactive)->text(), QStringLiteral("Inactive (3)"));
        QVERIFY(overview->chip(OverviewFilter::all)->isSelected());
        QCOMPARE(overview->tiles()->entries().size(), 15);

        QTest::mouseClick(overview->chip(OverviewFilter::inactive), Qt::LeftButton);
        QVERIFY(overview->chip(OverviewFilter::inactive)->isSelected());
        QVERIFY(!overview->chip(OverviewFilter::all)->isSelected());
        // The reason names the level that is off: grill for Paneer Tikka, shakes for Lassi and
        // Kheer's own flag. The order is that of the backend's list.
        QCOMPARE(f.shownNames(),
                 (QStringList{"Paneer Tikka (Main category off)", "Lassi (Sub category off)", "Kheer (Item off)"}));
        QVERIFY(overview->nothingLabel()->isHidden());
        QTRY_VERIFY(overview->tiles()->isVisible());
    }

    void servicesShowTheirCategoriesAndManageLeadsToTheCatalogue()
    {
        Fixture f;
        f.open();
        QTest::mouseClick(f.page->servicesTile(), Qt::LeftButton);
        QCOMPARE(f.shownNames(), (QStringList{"Extra towels (Housekeeping)", "Spa visit (Spa)", "Taxi (Front Desk)"}));
        QTest::mouseClick(f.page->overview()->chip(OverviewFilter::inactive), Qt::LeftButton);
        QCOMPARE(f.shownNames(), QStringList{"Spa visit (Spa)"});
        // Takes the first AppButton found in the section, so another one added there could change
        // what is clicked.
        f.page->overview()->findChild<AppButton *>()->click();
        QCOMPARE(f.routes, QStringList{"/dashboard/services"});
    }

    void anEmptyFilterSaysNothingIsThere()
    {
        Fixture f;
        // One active service is enough for open(), which waits for a count other than 0, and
        // leaves the inactive filter empty.
        f.answer("/api/service-type", QJsonArray{QJsonObject{{"_id", "s1"}, {"name", "Taxi"}, {"active", true}}});
        f.open();
        QTRY_COMPARE(f.page->servicesTile()->value(), QStringLiteral("1"));
        QTest::mouseClick(f.page->servicesTile(), Qt::LeftButton);
        QTest::mouseClick(f.page->overview()->chip(OverviewFilter::inactive), Qt::LeftButton);
        QTRY_VERIFY(f.page->overview()->nothingLabel()->isVisible());
        QVERIFY(f.page->overview()->tiles()->isHidden());
        QCOMPARE(f.page->overview()->chip(OverviewFilter::inactive)->text(), QStringLiteral("Inactive (0)"));
    }

    void scanCardsShowADashWhileTheFirstReadRuns()
    {
        Fixture f;
        // held() keeps the reply back until releaseHeld(), so the test can look at the cards while
        // the first read is under way.
        f.api.server.route("GET", scansPath, ScriptedReply::json(200, QJsonObject{{"today", 4}}).held());
        f.open();
        QTRY_COMPARE(f.api.server.heldCount(), 1);
        QVERIFY(f.scans()->isVisible());
        QCOMPARE(f.scans()->rangeCard()->title(), QStringLiteral("Today's Scans"));
        QCOMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("—"));
        QCOMPARE(f.scans()->totalCard()->valueText(), QStringLiteral("—"));

        f.api.server.releaseHeld();
        QTRY_COMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("4"));
        // An answer without a total still has none.
        QCOMPARE(f.scans()->totalCard()->valueText(), QStringLiteral("—"));
    }

    void aFailedFirstReadHidesThePanel()
    {
        Fixture f;
        f.answer(scansPath, QJsonObject{{"message", "nope"}}, 403);
        f.open();
        QTRY_COMPARE(f.api.server.count("GET", scansPath), 1);
        QTRY_VERIFY(!f.scans()->isVisible());
        QVERIFY(f.page->quickActions().first()->isVisible());
    }

    // One answer carries the figures of all four presets, so changing from today's 4 to the
    // month's 120 or the year's 1500 sends nothing; the request count stays at 1.
    void presetPeriodsSwitchWithoutANewRequest()
    {
        Fixture f;
        f.open();
        QTRY_COMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("4"));
        QCOMPARE(f.scans()->totalCard()->valueText(), QStringLiteral("2100"));
        f.chooseRange(2);
        QCOMPARE(f.scans()->rangeCard()->title(), QStringLiteral("This Month"));
        QCOMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("120"));
        QCOMPARE(f.scans()->rangeMenu()->selectedIndex(), 2);
        f.chooseRange(3);
        QCOMPARE(f.scans()->rangeCard()->title(), QStringLiteral("This Year"));
        QCOMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("1500"));
        QTest::qWait(20);
        QCOMPARE(f.api.server.count("GET", scansPath), 1);
    }

    void aCustomRangeIsPickedOrLeftAlone()
    {
        Fixture f;
        f.open();
        f.chooseRange(1);
        QTRY_COMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("30"));

        // The picker has no range to give yet, so it opens and returns nothing; the week stays
        // selected with its 30.
        f.chooseRange(4);
        QCOMPARE(f.picker.opened, 1);
        QCOMPARE(f.picker.askedLastDate, QDate(2026, 3, 12));
        QCOMPARE(f.scans()->rangeMenu()->selectedIndex(), 1);
        QCOMPARE(f.scans()->rangeCard()->title(), QStringLiteral("This Week"));
        QCOMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("30"));

        f.picker.next = DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)};
        // Scripted before the range is chosen, since choosing it sends a new request. A custom
        // answer carries its figure under custom instead of the period keys.
        f.answer(scansPath, QJsonObject{{"custom", 57}, {"total", 2100}});
        f.chooseRange(4);
        QCOMPARE(f.scans()->rangeCard()->title(), QStringLiteral("Selected Range"));
        QTRY_COMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("57"));
        // The last request, because the presets' read went to the same path earlier. Both ends of
        // the range go out as ISO dates in the query.
        const RecordedRequest request = f.api.server.requestsTo("GET", scansPath).last();
        QCOMPARE(request.query.queryItemValue("from"), QStringLiteral("2026-03-03"));
        QCOMPARE(request.query.queryItemValue("to"), QStringLiteral("2026-03-09"));
        QCOMPARE(f.scans()->rangeMenu()->selectedIndex(), 4);
    }

    // Triggers the menu's real entries, so the menu's own selection is tested too: after a
    // dismissed picker it must be back on This Week, as must the accessible name and the card's
    // title.
    void aDismissedCustomPickerLeavesThePreviousChoiceShown()
    {
        Fixture f;
        f.open();
        f.pickFromMenu(1);
        QTRY_COMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("30"));

        f.pickFromMenu(4);
        QCOMPARE(f.picker.opened, 1);
        QCOMPARE(f.scans()->rangeMenu()->selectedIndex(), 1);
        QCOMPARE(f.scans()->rangeMenu()->accessibleName(), QStringLiteral("This Week"));
        QCOMPARE(f.scans()->rangeCard()->title(), QStringLiteral("This Week"));

        f.picker.next = DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)};
        f.pickFromMenu(4);
        QCOMPARE(f.scans()->rangeMenu()->selectedIndex(), 4);
        QCOMPARE(f.scans()->rangeCard()->title(), QStringLiteral("Selected Range"));
    }

    // Unlike a failed first read, a failed custom range leaves the panel in place; if it vanished,
    // the user would have no menu to choose another period with.
    void aCustomRangeThatCannotBeReadKeepsTheMenu()
    {
        Fixture f;
        f.open();
        QTRY_COMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("4"));
        f.answer(scansPath, QJsonObject{{"message", "nope"}}, 403);
        const DateRange range{QDate(2026, 3, 3), QDate(2026, 3, 9)};
        f.picker.next = range;
        f.pickFromMenu(4);
        const auto custom = menuAnalyticsProvider(f.context, QStringLiteral("h1"), range);
        QTRY_COMPARE(custom->status(), QueryStatus::error);
        // Lets updates still queued after the error reach the panel before it is checked; a late
        // hide would otherwise go unseen.
        QCoreApplication::processEvents();
        QVERIFY(f.scans()->isVisible());
        QCOMPARE(f.scans()->rangeMenu()->selectedIndex(), 4);
        QCOMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("—"));

        // Back to a preset, read before: its figures again.
        f.pickFromMenu(0);
        QCOMPARE(f.scans()->rangeCard()->valueText(), QStringLiteral("4"));
        QVERIFY(f.scans()->isVisible());
    }

    // Titles and routes are collected in tile order, so the two lists together pin which tile
    // leads where.
    void quickActionsLeadToTheirPages()
    {
        Fixture f;
        f.open();
        QStringList titles;
        for (QuickActionTile *tile : f.page->quickActions()) {
            titles << tile->title();
            QTest::mouseClick(tile, Qt::LeftButton);
        }
        QCOMPARE(titles, (QStringList{"Add Menu Item", "View Orders", "Manage Categories", "QR Management"}));
        QCOMPARE(f.routes,
                 (QStringList{"/dashboard/items", "/dashboard/orders", "/dashboard/categories", "/dashboard/qr"}));
    }

    void pullingDownReadsTheHotelAgain()
    {
        Fixture f;
        f.open();
        f.live.signIn();
        // Counted beforehand because the page has already read the hotel; the refresh must add
        // exactly one read.
        const int hotelReads = f.api.server.count("GET", "/api/restaurant");
        // The new answer has no address, so the subtitle of the first one has to disappear rather
        // than stay.
        f.answer("/api/restaurant", QJsonObject{{"_id", "h1"}, {"name", "Seaview Palace"}});
        VoidTaskProbe refreshing(f.page->state().refresh());
        QTRY_VERIFY(refreshing.isDone());
        QTRY_COMPARE(f.page->header()->titleLabel()->text(), QStringLiteral("Seaview Palace"));
        QCOMPARE(f.api.server.count("GET", "/api/restaurant"), hotelReads + 1);
        QVERIFY(!f.page->header()->subtitleLabel()->isVisible());
    }
};

QTEST_MAIN(TestDashboardPage)
#include "tst_dashboardpage.moc"
