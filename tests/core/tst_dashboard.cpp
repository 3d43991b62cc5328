/*
 * Checks the logic behind a dashboard page: why a menu item counts as unavailable, how entries are
 * filtered and counted, how scan numbers and guest links are formed, and how the page state reacts
 * to choices and refreshes. The first tests call plain functions on hand-made models. The later
 * ones use Fixture, which joins a scripted API server, a live feed and an AppContext with
 * overridden providers, and puts the page state on top. Choosing a custom range goes through a
 * picker callback that answers at once with whatever the test left in nextPick.
 */
#include "core/dashboard/dashboardpagestate.h"
#include "core/dashboard/menuoverview.h"
#include "core/dashboard/menuscans.h"
#include "core/hotel/hotelqueries.h"
#include "core/insights/menuanalyticsqueries.h"
#include "core/live/livefeedprovider.h"
#include "core/menu/menuqueries.h"
#include "core/models/menu.h"
#include "core/models/services.h"
#include "core/platformproviders.h"
#include "core/rooms/roomqrs.h"
#include "core/services/conciergequeries.h"
#include "support/apitestrig.h"
#include "support/livefeedfixture.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// nullopt means that the category does not say, which is different from false: only an explicit
// false switches it off.
MainCategory mainCategory(const QString &id, std::optional<bool> available)
{
    MainCategory category;
    category.id = id;
    category.isCurrentlyAvailable = available;
    return category;
}

Subcategory subcategory(const QString &id, std::optional<bool> available)
{
    Subcategory category;
    category.id = id;
    category.isCurrentlyAvailable = available;
    return category;
}

// One string serves as both id and name. A nullopt subcategory stands for an item that sits
// directly under its main category.
MenuItem item(const QString &name, const QString &mainCategoryId, std::optional<QString> subcategoryId,
              std::optional<bool> available = true)
{
    MenuItem item;
    item.id = name;
    item.name = name;
    item.mainCategoryId = mainCategoryId;
    item.categoryId = std::move(subcategoryId);
    item.isCurrentlyAvailable = available;
    return item;
}

ServiceType service(const QString &name, const QString &category, bool active)
{
    ServiceType service;
    service.id = name;
    service.name = name;
    service.category = category;
    service.active = active;
    return service;
}

OrderPtr order(const QString &id, OrderStatus status)
{
    Order order;
    order.id = id;
    order.status = status;
    return std::make_shared<const Order>(order);
}

// Main category "off" and subcategory "offSub" are switched off; "on", "onSub" and the ones
// that do not say are on.
const OffMenuParts off = OffMenuParts::of(
    {mainCategory("on", true), mainCategory("off", false), mainCategory("unsaid", std::nullopt)},
    {subcategory("onSub", true), subcategory("offSub", false), subcategory("unsaidSub", std::nullopt)});

// Fifteen items, three of them unavailable, one for each reason.
QList<MenuItem> fifteenItems()
{
    QList<MenuItem> items;
    for (int i = 0; i < 12; ++i)
        items.append(item(QStringLiteral("Dish %1").arg(i), "on", std::nullopt));
    // The second insert counts the first one. Afterwards Dish 0 to 2 are at 0 to 2, Paneer Tikka
    // at 3, Dish 3 to 5 at 4 to 6 and Lassi at 7; the append puts Kheer at 14.
    items.insert(3, item("Paneer Tikka", "off", "onSub"));
    items.insert(7, item("Lassi", "on", "offSub"));
    items.append(item("Kheer", "on", "onSub", false));
    return items;
}

MenuScanCounts counts(std::initializer_list<std::pair<const QString, qint64>> entries)
{
    return MenuScanCounts(entries);
}

} // namespace

// QTest stores and fetches the cells of a data table by their meta type, so the types used as
// columns are declared here.
Q_DECLARE_METATYPE(MenuItem)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<MenuScanCounts>)

class TestDashboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix the order of the checks: main category, then subcategory, then the item itself,
    // and the first one that is off gives the reason. An item in "off" and "offSub" that is also
    // off itself therefore reports "Main category off".
    void unavailableReasons_data()
    {
        QTest::addColumn<MenuItem>("menuItem");
        QTest::addColumn<std::optional<QString>>("reason");

        const std::optional<QString> none;
        QTest::newRow("everything on is available") << item("a", "on", "onSub") << none;
        QTest::newRow("main category off wins over an off subcategory")
            << item("a", "off", "offSub", false) << std::optional<QString>("Main category off");
        QTest::newRow("subcategory off with the item on")
            << item("a", "on", "offSub") << std::optional<QString>("Sub category off");
        QTest::newRow("subcategory off wins over the item off")
            << item("a", "on", "offSub", false) << std::optional<QString>("Sub category off");
        QTest::newRow("item off") << item("a", "on", "onSub", false) << std::optional<QString>("Item off");
        QTest::newRow("item off without a subcategory")
            << item("a", "on", std::nullopt, false) << std::optional<QString>("Item off");
        QTest::newRow("no subcategory is never a subcategory reason") << item("a", "on", std::nullopt) << none;
        QTest::newRow("an item that does not say is available") << item("a", "on", "onSub", std::nullopt) << none;
        QTest::newRow("a main category that does not say counts as on") << item("a", "unsaid", "onSub") << none;
        QTest::newRow("a subcategory that does not say counts as on") << item("a", "on", "unsaidSub") << none;
        QTest::newRow("an unknown category counts as on") << item("a", "gone", "goneSub") << none;
    }
    void unavailableReasons()
    {
        QFETCH(MenuItem, menuItem);
        QFETCH(std::optional<QString>, reason);
        QCOMPARE(itemUnavailableReason(menuItem, off), reason);
    }

    void itemEntriesKeepTheListOrderWithTheirReasons()
    {
        const QList<OverviewEntry> entries = menuItemEntries(fifteenItems(), off);
        QCOMPARE(entries.size(), 15);
        // Fifteen entries less the three with a reason.
        QCOMPARE(activeEntryCount(entries), 12);
        // The braces give the active flag, the detail and the name, in that order. Index 3 is
        // where fifteenItems inserted this dish, so the check also covers the order.
        QCOMPARE(entries.at(3), (OverviewEntry{false, QStringLiteral("Main category off"), QStringLiteral("Paneer Tikka")}));
        QCOMPARE(entries.at(0), (OverviewEntry{true, std::nullopt, QStringLiteral("Dish 0")}));

        // The filter must keep the list order too: the three reasons come out as they stand in the
        // menu, not grouped or sorted.
        const QList<OverviewEntry> inactive = entriesPassing(entries, OverviewFilter::inactive);
        QStringList shown;
        for (const OverviewEntry &entry : inactive)
            shown << entry.name + QStringLiteral(": ") + entry.detail.value_or(QString());
        QCOMPARE(shown, (QStringList{"Paneer Tikka: Main category off", "Lassi: Sub category off", "Kheer: Item off"}));
    }

    // The number in a label and the length of the filtered list must agree, so each row states
    // both. Active and inactive together make up the whole: 12 + 3 = 15.
    void chipLabelsCountTheEntries_data()
    {
        QTest::addColumn<OverviewFilter>("filter");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("passing");
        QTest::newRow("all") << OverviewFilter::all << "All (15)" << 15;
        QTest::newRow("active") << OverviewFilter::active << "Active (12)" << 12;
        QTest::newRow("inactive") << OverviewFilter::inactive << "Inactive (3)" << 3;
    }
    void chipLabelsCountTheEntries()
    {
        QFETCH(OverviewFilter, filter);
        QFETCH(QString, label);
        QFETCH(int, passing);
        const QList<OverviewEntry> entries = menuItemEntries(fifteenItems(), off);
        QCOMPARE(overviewChipLabel(filter, entries), label);
        QCOMPARE(entriesPassing(entries, filter).size(), passing);
    }

    void emptyListsCountZero()
    {
        QCOMPARE(overviewChipLabel(OverviewFilter::inactive, {}), QStringLiteral("Inactive (0)"));
        QVERIFY(entriesPassing({}, OverviewFilter::active).isEmpty());
    }

    void servicesShowTheirCategoryAndCountOnlySwitchedOffAsInactive()
    {
        // The category keys are turned into display names. "spa_and_wellness" can be split at its
        // underscores, but "frontdesk" has no separator and still has to become "Front Desk".
        const QList<OverviewEntry> entries = serviceEntries(
            {service("Extra towels", "housekeeping", true), service("Spa visit", "spa_and_wellness", false),
             service("Taxi", "frontdesk", true)});
        QCOMPARE(entries,
                 (QList<OverviewEntry>{{true, QStringLiteral("Housekeeping"), QStringLiteral("Extra towels")},
                                       {false, QStringLiteral("Spa And Wellness"), QStringLiteral("Spa visit")},
                                       {true, QStringLiteral("Front Desk"), QStringLiteral("Taxi")}}));
        QCOMPARE(overviewChipLabel(OverviewFilter::inactive, entries), QStringLiteral("Inactive (1)"));
    }

    void orderCountersCountEveryOrderOfTheFeed()
    {
        const OrderList orders{order("1", OrderStatus::newOrder),  order("2", OrderStatus::newOrder),
                               order("3", OrderStatus::accepted),  order("4", OrderStatus::preparing),
                               order("5", OrderStatus::ready),     order("6", OrderStatus::served),
                               order("7", OrderStatus::cancelled)};
        QCOMPARE(newOrderCount(orders), 2);
        // Two new orders plus one each accepted, preparing and ready make 5; served and cancelled
        // ones no longer count as active.
        QCOMPARE(activeOrderCount(orders), 5);
        QCOMPARE(newOrderCount({}), 0);
        QCOMPARE(activeOrderCount({}), 0);
    }

    // The range key picks the title and the entry to read, while the total comes from its own
    // entry whatever the range is.
    void scanCards_data()
    {
        QTest::addColumn<QString>("rangeKey");
        QTest::addColumn<std::optional<MenuScanCounts>>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<qint64>>("value");
        QTest::addColumn<std::optional<qint64>>("total");

        const std::optional<qint64> none;
        const auto full = std::optional(counts({{"today", 3}, {"week", 21}, {"month", 80}, {"year", 900}, {"total", 1200}}));
        QTest::newRow("today") << "today" << full << "Today's Scans" << std::optional<qint64>(3)
                               << std::optional<qint64>(1200);
        QTest::newRow("this month") << "month" << full << "This Month" << std::optional<qint64>(80)
                                    << std::optional<qint64>(1200);
        QTest::newRow("this year") << "year" << full << "This Year" << std::optional<qint64>(900)
                                   << std::optional<qint64>(1200);
        // An answer without the chosen key counts as 0 scans, but an answer without a total gives
        // no total. With no answer at all, as in the last row, both values are empty, so a page
        // can tell "none" from "not known yet".
        QTest::newRow("a missing week is 0, a missing total none")
            << "week" << std::optional(counts({{"today", 3}})) << "This Week" << std::optional<qint64>(0) << none;
        QTest::newRow("custom reads its own entry")
            << "custom" << std::optional(counts({{"custom", 17}, {"today", 3}, {"total", 50}})) << "Selected Range"
            << std::optional<qint64>(17) << std::optional<qint64>(50);
        QTest::newRow("no answer yet") << "today" << std::optional<MenuScanCounts>() << "Today's Scans" << none << none;
    }
    void scanCards()
    {
        QFETCH(QString, rangeKey);
        QFETCH(std::optional<MenuScanCounts>, answer);
        QFETCH(QString, title);
        QFETCH(std::optional<qint64>, value);
        QFETCH(std::optional<qint64>, total);
        QCOMPARE(scanCardTitle(rangeKey), title);
        QCOMPARE(scanCardValue(answer, rangeKey), value);
        QCOMPARE(scanTotalValue(answer), total);
    }

    void scanCountsShowAsWholeNumbersOrADash()
    {
        // The dash stands for an unknown count and must stay distinct from a real 0.
        QCOMPARE(scanCountText(std::nullopt), QStringLiteral("—"));
        QCOMPARE(scanCountText(0), QStringLiteral("0"));
        // No digit grouping: the number is not shown as 1,234,567.
        QCOMPARE(scanCountText(1234567), QStringLiteral("1234567"));
    }

    void scanRangesInTheirOrder()
    {
        // Folding each option into "key=label" lets one comparison check the keys, the labels and
        // their order.
        QStringList shown;
        for (const ScanRangeOption &option : scanRangeLabels())
            shown << option.key + QLatin1Char('=') + option.label;
        QCOMPARE(shown, (QStringList{"today=Today", "week=This Week", "month=This Month", "year=This Year",
                                     "custom=Custom Range"}));
    }

    void guestMenuLinks_data()
    {
        QTest::addColumn<QString>("qrSlug");
        QTest::addColumn<std::optional<QString>>("path");
        const std::optional<QString> none;
        QTest::newRow("a plain slug as it is") << "seaview-grand" << std::optional<QString>("/menu/seaview-grand");
        // The slug has to remain one path segment, so its slash becomes %2F; the dots need no
        // encoding and stay.
        QTest::newRow("a slash stays in the segment") << "../admin" << std::optional<QString>("/menu/..%2Fadmin");
        // Left as it is, the question mark would start a query and cut the slug short. It becomes
        // %3F, and the equals sign %3D.
        QTest::newRow("a query mark stays in the segment") << "a?mode=staff"
                                                           << std::optional<QString>("/menu/a%3Fmode%3Dstaff");
        QTest::newRow("dots inside a slug stay") << "sea.view" << std::optional<QString>("/menu/sea.view");
        QTest::newRow("no link for an empty slug") << "" << none;
        // Percent-encoding leaves dots alone, so it cannot stop "." and ".." from being resolved
        // as steps in the path. These two slugs get no link at all.
        QTest::newRow("no link for a dot, which would name the menu root") << "." << none;
        QTest::newRow("no link for two dots, which would climb out of the menu") << ".." << none;
    }
    void guestMenuLinks()
    {
        QFETCH(QString, qrSlug);
        QFETCH(std::optional<QString>, path);
        const std::optional<QString> link = guestMenuLink(qrSlug);
        // The base address is added only when a path is expected; otherwise the result must be
        // nullopt and not a bare base address.
        QCOMPARE(link, path ? std::optional<QString>(guestAppBaseUrl() + *path) : std::nullopt);
    }

    void listsToggleAndReplaceEachOther()
    {
        Fixture f;
        QCOMPARE(f.choices().openList, std::nullopt);
        f.state.toggleList(DashboardList::items);
        QCOMPARE(f.choices().openList, DashboardList::items);
        // A single optional holds the open list, so opening one closes the other, and toggling the
        // open one leaves none.
        f.state.toggleList(DashboardList::services);
        QCOMPARE(f.choices().openList, DashboardList::services);
        f.state.toggleList(DashboardList::services);
        QCOMPARE(f.choices().openList, std::nullopt);
    }

    void presetKeysNeedNoRange()
    {
        Fixture f;
        QCOMPARE(f.choices().rangeKey, QStringLiteral("today"));
        f.state.chooseScanRange("month");
        QCOMPARE(f.choices().rangeKey, QStringLiteral("month"));
        // A preset is sent by its key alone, so there is no date range and the picker is never
        // asked.
        QCOMPARE(f.state.scanRange(), std::nullopt);
        QCOMPARE(f.asked, 0);
    }

    void aDismissedPickerKeepsThePreviousRange()
    {
        Fixture f;
        f.state.chooseScanRange("week");
        // nextPick is still empty, so the picker closes without a range. "week" must survive,
        // which means the key may change to "custom" only once a range has arrived.
        f.state.chooseScanRange("custom");
        QCOMPARE(f.asked, 1);
        // No range had been picked before, so the picker opens without a starting one.
        QCOMPARE(f.askedInitial, std::nullopt);
        QCOMPARE(f.choices().rangeKey, QStringLiteral("week"));
        QCOMPARE(f.choices().customRange, std::nullopt);
    }

    void aPickedRangeIsKeptForTheNextCustomChoice()
    {
        Fixture f;
        const DateRange march{QDate(2026, 3, 3), QDate(2026, 3, 9)};
        f.nextPick = march;
        f.state.chooseScanRange("custom");
        QCOMPARE(f.choices().rangeKey, QStringLiteral("custom"));
        QCOMPARE(f.state.scanRange(), march);

        f.state.chooseScanRange("today");
        // The picked range is remembered, but scanRange() gives none while a preset is chosen;
        // otherwise "today" would be read with the dates from March.
        QCOMPARE(f.choices().customRange, march);
        QCOMPARE(f.state.scanRange(), std::nullopt);

        // The second visit to the picker is dismissed. It must open on the remembered range and
        // then leave the key at "today".
        f.nextPick.reset();
        f.state.chooseScanRange("custom");
        QCOMPARE(f.askedInitial, march);
        QCOMPARE(f.choices().rangeKey, QStringLiteral("today"));
    }

    void presetPeriodsShareOneReadAndARangeHasItsOwn()
    {
        Fixture f;
        // The space in the id is deliberate: routes and counts use the decoded path, and the raw
        // path checked at the end must carry it as %20.
        f.api.server.route("GET", "/menu/admin/menu-analytics/h 1", ScriptedReply::json(200, QJsonObject{{"today", 1}}));
        auto presets = menuAnalyticsProvider(f.context, "h 1", std::nullopt);
        // The reply comes through the event loop, which QTRY_COMPARE keeps running until the
        // status changes or time runs out.
        QTRY_COMPARE(presets->status(), QueryStatus::data);
        // Asking again with the same arguments returns the same query object, and the count below
        // shows that no second request went out.
        QCOMPARE(menuAnalyticsProvider(f.context, "h 1", std::nullopt), presets);
        QCOMPARE(f.api.server.count("GET", "/menu/admin/menu-analytics/h 1"), 1);

        auto march = menuAnalyticsProvider(f.context, "h 1", DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)});
        QVERIFY(march != presets);
        // The count goes by path and ignores the query string, so the read for the range makes it
        // 2.
        QTRY_COMPARE(f.api.server.count("GET", "/menu/admin/menu-analytics/h 1"), 2);
        const RecordedRequest request = f.api.server.requestsTo("GET", "/menu/admin/menu-analytics/h 1").last();
        QCOMPARE(request.query.queryItemValue("from"), QStringLiteral("2026-03-03"));
        QCOMPARE(request.query.queryItemValue("to"), QStringLiteral("2026-03-09"));
        // section cuts the raw path at the question mark, leaving out the dates.
        QCOMPARE(request.rawPath.section(u'?', 0, 0), QStringLiteral("/menu/admin/menu-analytics/h%201"));
    }

    void refreshReadsEverySourceAgainAndWaitsForTheLiveFeed()
    {
        Fixture f;
        // The routes must be in place before the queries below are watched, or the first reads
        // would find no reply.
        f.answerEverything();
        f.live.signIn();
        // One query for each address in f.paths. They are held here and watched below, so that the
        // refresh finds them in use.
        QList<std::shared_ptr<QueryBase>> watched{
            hotelProvider(f.context),
            mainCategoriesProvider(f.context, std::nullopt),
            subcategoriesProvider(f.context, std::nullopt),
            menuItemsProvider(f.context, std::nullopt),
            serviceTypesProvider(f.context),
            menuAnalyticsProvider(f.context, "h1", std::nullopt),
        };
        QObject watcher;
        for (const auto &query : watched)
            query->watch(&watcher, [] {});
        // An outlet's own list is not the dashboard's: it stays as it is.
        auto outletItems = menuItemsProvider(f.context, QStringLiteral("o2"));
        outletItems->watch(&watcher, [] {});
        // Six dashboard reads plus the outlet's own make 7. Both sums must agree: gets() counts
        // the known paths, and the total shows that nothing was sent elsewhere.
        QTRY_VERIFY(f.gets() == 7 && f.api.server.requests().size() == 7);
        const int feedReads = f.live.source.orderFetches;

        // From here on the feed's order fetch stays open until the test resolves it, which lets
        // the test see whether the refresh waits for it.
        f.live.source.holdFetches = true;
        VoidTaskProbe refreshing(f.state.refresh());
        // The fetch has started by the time refresh() returns its task, so no event loop is needed
        // for this check.
        QCOMPARE(f.live.source.orderFetches, feedReads + 1);
        // Six reads over real loopback sockets: a loaded machine can take longer than QTRY's 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(f.api.server.requests().size(), 13, 20000);
        // The menu item path was read by the general list and by the outlet's list, and the
        // refresh adds one read: 3. The other paths have a first read and a refresh: 2.
        for (const QString &path : f.paths)
            QCOMPARE(f.api.server.count("GET", path), path == QLatin1String("/api/menu-item") ? 3 : 2);
        // The six API reads have reached the server, yet the held order fetch must keep the
        // refresh open.
        QVERIFY(!refreshing.isDone());

        f.live.source.heldOrders.takeFirst().resolve({});
        QTRY_VERIFY(refreshing.isDone());
        QVERIFY(!refreshing.failed());
    }

private:
    // The order of the members matters. The context borrows objects from api and live, so these
    // come first and are destroyed after it. The page state is built from the context and comes
    // last, after the picker fields that its callback uses.
    struct Fixture
    {
        Fixture()
            : state(context, [this](std::optional<DateRange> initial,
                                    std::function<void(std::optional<DateRange>)> onClosed) {
                ++asked;
                askedInitial = initial;
                // Answers inside the call, so a test sees the outcome as soon as chooseScanRange
                // returns.
                onClosed(nextPick);
            })
        {
            // These overrides run after state has been constructed, and one that follows a first
            // read is refused. Building the page state must therefore not read any of these four
            // providers.
            context.overrideWith(apiClientProvider, *api.client);
            context.overrideWith(clockProvider, api.clock);
            context.overrideWith(timerServiceProvider, api.timers);
            context.overrideWith(liveFeedProvider, *live.feed);
        }

        const DashboardChoices &choices() const { return state.choices().value(); }

        void answerEverything()
        {
            // The id returned here is the one in the analytics path below.
            api.server.route("GET", "/api/restaurant", ScriptedReply::json(200, QJsonObject{{"_id", "h1"}}));
            // The list addresses answer an empty array. The condition leaves out the restaurant
            // and the analytics path, whose answers are objects.
            for (const QString &path : paths) {
                if (path.startsWith(QLatin1String("/api/")) && path != QLatin1String("/api/restaurant"))
                    api.server.route("GET", path, ScriptedReply::json(200, QJsonArray()));
            }
            api.server.route("GET", "/menu/admin/menu-analytics/h1", ScriptedReply::json(200, QJsonObject{}));
        }
        // Counts requests to the known paths only; comparing it with the server's total reveals a
        // stray one.
        int gets() const
        {
            int sum = 0;
            for (const QString &path : paths)
                sum += api.server.count("GET", path);
            return sum;
        }

        const QStringList paths{"/api/restaurant", "/api/main-category", "/api/category", "/api/menu-item",
                                "/api/service-type", "/menu/admin/menu-analytics/h1"};
        ApiTestRig api;
        LiveFeedFixture live;
        AppContext context;
        int asked = 0;
        std::optional<DateRange> askedInitial;
        std::optional<DateRange> nextPick;
        DashboardPageState state;
    };
};

QTEST_GUILESS_MAIN(TestDashboard)
#include "tst_dashboard.moc"
