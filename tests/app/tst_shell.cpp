/*
 * Checks the dashboard shell as a whole: which pages its sidebars list, how counts, connection and
 * sign-in state reach them, and how layout, drawer and navigation behave. Each test builds its
 * shell over a faked live feed, mostly through ShellRig, then changes the feed, the session or the
 * window and reads the widgets back. Tests about visibility, geometry or real mouse and key input
 * show the window first. Slides are run to their end by hand wherever the final geometry matters.
 */
#include "app/router/router.h"
#include "app/shell/dashboardshell.h"
#include "app/shell/navdrawer.h"
#include "app/shell/navitemtile.h"
#include "app/shell/navsectionheading.h"
#include "app/shell/navsidebar.h"
#include "app/shell/offlinebanner.h"
#include "app/shell/shellbuttons.h"
#include "app/shell/sidebarbox.h"
#include "app/shell/topbar.h"
#include "ui/theme.h"

#include "support/livefeedfixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

Profile staffWith(QStringList permissions, QString email = QStringLiteral("asha@hotel.test"))
{
    Profile profile;
    profile.name = QStringLiteral("Asha");
    profile.email = std::move(email);
    profile.permissions = std::move(permissions);
    return profile;
}

// The permission list stays empty: the flag alone must open the owner's pages, as the first row of
// the sidebar test expects.
Profile owner()
{
    Profile profile = staffWith({}, QStringLiteral("owner@hotel.test"));
    profile.isOwner = true;
    return profile;
}

// The number makes the id unique within a list, and the status makes the order count as pending.
Order newOrder(int number)
{
    Order order;
    order.id = QStringLiteral("o%1").arg(number);
    order.roomLabel = QStringLiteral("101");
    order.status = OrderStatus::newOrder;
    return order;
}

ServiceRequest newRequest(int number)
{
    ServiceRequest request;
    request.id = QStringLiteral("r%1").arg(number);
    request.roomLabel = QStringLiteral("204");
    request.status = RequestStatus::newRequest;
    return request;
}

// Keeps the sidebar's order, so a comparison checks the sequence of the items as well as their
// presence.
QStringList labelsOf(const NavSidebar &sidebar)
{
    QStringList labels;
    for (const NavItemTile *tile : sidebar.tiles())
        labels << tile->item().label;
    return labels;
}

QStringList headingsOf(const NavSidebar &sidebar)
{
    QStringList titles;
    for (const NavSectionHeading *heading : sidebar.headings())
        titles << heading->title();
    return titles;
}

// Runs the slide animations under root to their end, so a test sees the final geometry
// without waiting.
void finishAnimations(QObject *root)
{
    // The search goes through nested children too. Animations that are not running are left alone,
    // since setting their time would write an end value nobody asked for.
    for (QVariantAnimation *animation : root->findChildren<QVariantAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(animation->duration());
    }
    // Layouts react to a new size through posted events. Sending them here lets neighbours such as
    // the page take their final place without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// A page with a text field, to show that the shell's keys work wherever the focus is.
QWidget *fieldPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *field = new QLineEdit;
    // The name by which the Ctrl+R test finds the field again.
    field->setObjectName(QStringLiteral("field"));
    layout->addWidget(field);
    layout->addStretch();
    return page;
}

// The shell over a real live feed with faked services, a router that never redirects and a
// sign-out path that counts its calls.
struct ShellRig
{
    // Declaration order matters: the router and the shell refer to the feed fixture, and the shell
    // also to the router. Destruction runs the other way, so the shell goes first.
    LiveFeedFixture live;
    Router router{live.auth, QStringLiteral("/dashboard"),
                  [](const AuthState &, const QString &) { return std::optional<QString>(); }};
    int signOuts = 0;
    std::unique_ptr<DashboardShell> shell;

    explicit ShellRig(Profile profile = owner())
    {
        // Signs in before the shell exists, so the shell starts with this profile. That is also
        // why the shell is held by pointer and built in the body.
        live.signIn(std::move(profile));
        shell = std::make_unique<DashboardShell>(DashboardShell::Services{
            live.auth, *live.feed, live.connectivity, router, [this]() -> QCoro::Task<> {
                // Runs as soon as the shell calls the function, with nothing awaited, so a test
                // can read the count right after a click.
                ++signOuts;
                co_return;
            }});
        shell->showPage(QStringLiteral("/dashboard"), fieldPage());
    }

    // Replaces both lists instead of adding to them, so a second call can lower the counts: (3, 1)
    // followed by (0, 1) leaves no order and one request.
    void setPending(int orders, int requests)
    {
        live.source.orders.clear();
        for (int i = 0; i < orders; ++i)
            live.source.orders << newOrder(i);
        live.source.requests.clear();
        for (int i = 0; i < requests; ++i)
            live.source.requests << newRequest(i);
        // The callers read badges immediately afterwards, so the faked timers are flushed here to
        // let the reload take effect before returning.
        live.feed->reload();
        live.timers.flush();
    }

    // Must return void, because QVERIFY leaves the function with a bare return.
    void showAt(int width, int height = 800)
    {
        // Sized before it is shown, so the first visible layout is already the one for the
        // requested width.
        shell->resize(width, height);
        shell->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
    }
};

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void sidebarListsPermittedPages_data()
    {
        QTest::addColumn<Profile>("profile");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("labels");

        QTest::newRow("owner") << owner()
                               << QStringList{"OPERATIONS", "MENU", "PROPERTY", "MARKETING", "TEAM", "ACCOUNT"}
                               << QStringList{"Dashboard", "Front Desk / PMS", "Food Orders", "Service Requests",
                                              "Insights", "Outlets", "Menu Items", "Categories", "Tags",
                                              "Add-Ons", "Service Catalog", "Attractions", "Room QR Codes",
                                              "WhatsApp Setup", "Templates", "Quick Replies", "Customer Sheet",
                                              "Chat Inbox", "Broadcast", "Meta Ads", "Staff", "Roles",
                                              "Settings", "My Account", "Contact us"};
        // A single key brings in its own page and heading. My Account and Contact us need no key,
        // as the row without any shows.
        QTest::newRow("orders only") << staffWith({"orders.view"}) << QStringList{"OPERATIONS", "ACCOUNT"}
                                     << QStringList{"Food Orders", "My Account", "Contact us"};
        QTest::newRow("no keys") << staffWith({}) << QStringList{"ACCOUNT"}
                                 << QStringList{"My Account", "Contact us"};
    }
    void sidebarListsPermittedPages()
    {
        QFETCH(Profile, profile);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, labels);
        ShellRig rig(profile);

        // The fixed sidebar and the one in the drawer are separate widgets and must list the same
        // pages.
        for (NavSidebar *sidebar : {rig.shell->sidebar(), rig.shell->drawerSidebar()}) {
            QCOMPARE(headingsOf(*sidebar), headings);
            QCOMPARE(labelsOf(*sidebar), labels);
        }
        // MARKETING is the fourth heading of the owner's list. value() gives null for the shorter
        // lists, where the pointer is not used.
        const NavSectionHeading *marketing = rig.shell->sidebar()->headings().value(3);
        if (headings.contains(QStringLiteral("MARKETING"))) {
            QCOMPARE(marketing->title(), QStringLiteral("MARKETING"));
            QVERIFY(marketing->isComingSoon());
        }
    }

    void permissionChangeRebuildsOnlyWhenTheListChanges()
    {
        ShellRig rig(staffWith({"orders.view"}));
        NavSidebar *sidebar = rig.shell->sidebar();
        // Holds the tile pointers themselves, so an equal list later means the very same widgets,
        // not new ones with the same labels.
        const QList<NavItemTile *> before = sidebar->tiles();

        // A session change that leaves the visible pages alone keeps every tile.
        rig.live.auth.update([](AuthState &state) { state.message = QStringLiteral("Welcome back"); });
        QCOMPARE(sidebar->tiles(), before);

        // The new page must appear at its place in the fixed order, between Food Orders and My
        // Account, not at the end.
        rig.live.auth.update([](AuthState &state) { state.profile->permissions << "analytics.view"; });
        QCOMPARE(labelsOf(*sidebar), (QStringList{"Food Orders", "Insights", "My Account", "Contact us"}));
    }

    // The menu button shows the sum of both counts, so 2 orders and 3 requests give 5. Numbers are
    // written out up to 99, from 100 on the text is "99+", and zero gives an empty text instead of
    // "0".
    void badgesFollowPendingCounts_data()
    {
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("ordersText");
        QTest::addColumn<QString>("requestsText");
        QTest::addColumn<QString>("menuText");

        QTest::newRow("five orders") << 5 << 0 << "5" << "" << "5";
        QTest::newRow("both") << 2 << 3 << "2" << "3" << "5";
        QTest::newRow("99 requests") << 0 << 99 << "" << "99" << "99";
        QTest::newRow("100 requests") << 0 << 100 << "" << "99+" << "99+";
        QTest::newRow("none") << 0 << 0 << "" << "" << "";
    }
    void badgesFollowPendingCounts()
    {
        QFETCH(int, orders);
        QFETCH(int, requests);
        QFETCH(QString, ordersText);
        QFETCH(QString, requestsText);
        QFETCH(QString, menuText);
        ShellRig rig;
        NavSidebar *sidebar = rig.shell->sidebar();
        // Taken before the counts change, to compare the widgets afterwards.
        const QList<NavItemTile *> tiles = sidebar->tiles();

        rig.setPending(orders, requests);

        // Expanded: pills at the end of the items, no badges on the icons.
        QCOMPARE(sidebar->tile(Route::orders)->pillText(), ordersText);
        QCOMPARE(sidebar->tile(Route::requests)->pillText(), requestsText);
        QCOMPARE(sidebar->tile(Route::orders)->badgeText(), QString());
        // A page without a count of its own must stay without a pill, whatever the others show.
        QCOMPARE(sidebar->tile(Route::insights)->pillText(), QString());
        QCOMPARE(rig.shell->drawerSidebar()->tile(Route::orders)->pillText(), ordersText);
        QCOMPARE(rig.shell->topBar()->menuButton()->badgeText(), menuText);
        // Counts are updated in place: the live feed never rebuilds the list.
        QCOMPARE(sidebar->tiles(), tiles);

        // Collapsed: the count moves onto the icon.
        rig.shell->sidebar()->toggleButton()->click();
        QCOMPARE(sidebar->tile(Route::orders)->badgeText(), ordersText);
        QCOMPARE(sidebar->tile(Route::requests)->badgeText(), requestsText);
        // The count is shown in one place at a time, so the pill is empty once the badge has it.
        QCOMPARE(sidebar->tile(Route::orders)->pillText(), QString());
    }

    void countsFallWhenWorkIsHandled()
    {
        ShellRig rig;
        rig.setPending(3, 1);
        QCOMPARE(rig.shell->sidebar()->tile(Route::orders)->pillText(), QStringLiteral("3"));

        // Drops the orders to zero and keeps the request, so the pill must vanish while the menu
        // button falls from 4 to 1.
        rig.setPending(0, 1);
        QCOMPARE(rig.shell->sidebar()->tile(Route::orders)->pillText(), QString());
        QCOMPARE(rig.shell->topBar()->menuButton()->badgeText(), QStringLiteral("1"));

        // Sign-out stops the feed, which empties the lists.
        rig.live.signOut();
        QCOMPARE(rig.shell->topBar()->menuButton()->badgeText(), QString());
    }

    void liveDotFollowsTheSocket()
    {
        ShellRig rig;
        LiveDot *dot = rig.shell->sidebar()->liveDot();
        // The rig signs in but does not connect the socket, so the dot starts in its disconnected
        // state.
        QVERIFY(!dot->isConnected());
        QCOMPARE(dot->toolTip(), QStringLiteral("Reconnecting…"));
        QCOMPARE(dot->color(), QColor(0xDD, 0xE2, 0xE9));

        rig.live.connectSocket();
        QVERIFY(dot->isConnected());
        QCOMPARE(dot->toolTip(), QStringLiteral("Live updates on"));
        QCOMPARE(dot->color(), QColor(0x10, 0xB9, 0x81));

        // Hands the event straight to the feed, as if the socket had just dropped.
        rig.live.feed->handleRealtimeEvent(RealtimeEvent::disconnected);
        QVERIFY(!dot->isConnected());
        QCOMPARE(dot->toolTip(), QStringLiteral("Reconnecting…"));
    }

    void offlineBannerFollowsConnectivity()
    {
        ShellRig rig;
        // isVisible() is true only when the parents are shown too, so the window has to be on
        // screen for these checks.
        rig.showAt(1280);
        OfflineBanner *banner = rig.shell->offlineBanner();
        QVERIFY(!banner->isVisible());
        // The slot takes no room as long as no update banner has been put into it.
        QVERIFY(!rig.shell->updateBannerSlot()->isVisible());

        rig.live.connectivity.setOnline(false);
        QVERIFY(banner->isVisible());
        QStringList texts;
        for (const QLabel *label : banner->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("You're offline. Showing the last loaded data.")));
        // Above the update banner's place, which sits above the page.
        QCOMPARE(banner->parentWidget(), rig.shell->updateBannerSlot()->parentWidget());
        // The slot is empty and hidden here, so equal positions are accepted as well.
        QVERIFY(banner->y() <= rig.shell->updateBannerSlot()->y());
        QVERIFY(rig.shell->page()->y() >= banner->geometry().bottom());

        rig.live.connectivity.setOnline(true);
        QVERIFY(!banner->isVisible());
    }

    // The connection is lost before the shell is built, so no change is reported afterwards: the
    // shell has to read the current state when it is constructed. ShellRig builds its shell in its
    // own constructor, too early for this, so the parts are put together by hand.
    void offlineAtStartShowsTheBanner()
    {
        LiveFeedFixture live;
        live.connectivity.setOnline(false);
        Router router(live.auth);
        DashboardShell shell({live.auth, *live.feed, live.connectivity, router, []() -> QCoro::Task<> { co_return; }});
        // Asks for isHidden() because this shell is never shown, which would make isVisible()
        // false in any case.
        QVERIFY(!shell.offlineBanner()->isHidden());
    }

    void updateBannerGoesInItsSlot()
    {
        ShellRig rig;
        rig.showAt(1280);
        auto *banner = new QLabel(QStringLiteral("A new version is available"));
        rig.shell->setUpdateBanner(banner);
        // A child added to a window already on screen stays hidden until it is shown, so this
        // proves that the shell shows the banner.
        QVERIFY(banner->isVisible());
        // Both positions are mapped to the shell, as the two widgets need not share a parent.
        QVERIFY(banner->mapTo(rig.shell.get(), QPoint()).y() < rig.shell->page()->mapTo(rig.shell.get(), QPoint()).y());
    }

    // 767 and 768 sit on either side of the switch: 768 is the first wide width.
    void layoutSwitchesAt768_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("767") << 767 << false;
        QTest::newRow("768") << 768 << true;
        QTest::newRow("1280") << 1280 << true;
        QTest::newRow("500") << 500 << false;
    }
    // Wide windows show the sidebar box at the left and narrow ones the top bar above the page,
    // never both. The page itself is visible in either layout and starts where the bar or box
    // ends.
    void layoutSwitchesAt768()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        ShellRig rig;
        rig.showAt(width);

        QCOMPARE(rig.shell->isWide(), wide);
        QCOMPARE(rig.shell->sidebarBox()->isVisible(), wide);
        QCOMPARE(rig.shell->topBar()->isVisible(), !wide);
        QCOMPARE(rig.shell->page()->isVisible(), true);
        if (wide) {
            QCOMPARE(rig.shell->sidebarBox()->width(), 256);
            // One pixel less than its box, which keeps the last column for itself; collapsed, the
            // pair is 63 and 64.
            QCOMPARE(rig.shell->sidebar()->width(), 255);
            QCOMPARE(rig.shell->page()->mapTo(rig.shell.get(), QPoint()).x(), 256);
        } else {
            QCOMPARE(rig.shell->topBar()->height(), 56);
            QCOMPARE(rig.shell->page()->mapTo(rig.shell.get(), QPoint()).y(), 56);
            QCOMPARE(rig.shell->page()->width(), width);
        }
    }

    void growingWideClosesTheDrawer()
    {
        ShellRig rig;
        // Any width below 768 would do: the menu button belongs to the narrow layout.
        rig.showAt(700);
        rig.shell->topBar()->menuButton()->click();
        QVERIFY(rig.shell->drawer()->isOpen());
        QVERIFY(rig.shell->drawer()->isVisible());

        rig.shell->resize(1000, 800);
        QVERIFY(!rig.shell->drawer()->isOpen());
        // The drawer is gone at once here, without its slide being run to the end as after a tap.
        QVERIFY(!rig.shell->drawer()->isVisible());
        QVERIFY(rig.shell->sidebarBox()->isVisible());
    }

    // Collapsing changes the contents at once and lets the box slide after them. The sidebar has
    // its final width of 63 straight away, while the box is still wider than its target of 64.
    // Expanding works the same way towards 255 and 256.
    void collapseHidesTextAndKeepsIcons()
    {
        ShellRig rig;
        rig.showAt(1280);
        NavSidebar *sidebar = rig.shell->sidebar();
        QCOMPARE(sidebar->toggleButton()->toolTip(), QStringLiteral("Collapse"));
        QVERIFY(sidebar->accountRow()->isVisible());
        QVERIFY(sidebar->logo()->isVisible());
        QVERIFY(sidebar->dividers().size() > 0);
        // The dividers exist all along but stay hidden while the headings do their job of
        // separating the sections.
        for (QWidget *divider : sidebar->dividers())
            QVERIFY(!divider->isVisible());

        sidebar->toggleButton()->click();
        QVERIFY(rig.shell->isCollapsed());
        // The width the slide is heading for, known before the box has moved.
        QCOMPARE(rig.shell->sidebarBox()->targetWidth(), 64);
        QCOMPARE(sidebar->width(), 63);
        QCOMPARE(sidebar->toggleButton()->toolTip(), QStringLiteral("Expand"));
        QVERIFY(!sidebar->logo()->isVisible());
        QVERIFY(!sidebar->accountRow()->isVisible());
        QVERIFY(sidebar->signOutButton()->isCollapsed());
        for (NavSectionHeading *heading : sidebar->headings())
            QVERIFY(!heading->isVisible());
        // Every titled section after the first one is set off by a divider.
        QCOMPARE(sidebar->dividers().size(), 6);
        for (QWidget *divider : sidebar->dividers())
            QVERIFY(divider->isVisible());
        for (NavItemTile *tile : sidebar->tiles()) {
            QVERIFY(tile->isCollapsed());
            // With the label hidden, the tooltip is what still names the page; it is empty again
            // after expanding.
            QCOMPARE(tile->toolTip(), tile->item().label);
        }
        // The toggle sits centred alone.
        const QRect toggle = sidebar->toggleButton()->geometry();
        // The centre of a width of 63 is 31 in whole pixels; one pixel either way is allowed for
        // rounding.
        QVERIFY(qAbs(toggle.center().x() - 63 / 2) <= 1);

        // The box slides to its new width.
        QVERIFY(rig.shell->sidebarBox()->width() > 64);
        finishAnimations(rig.shell.get());
        QCOMPARE(rig.shell->sidebarBox()->width(), 64);
        QCOMPARE(rig.shell->page()->mapTo(rig.shell.get(), QPoint()).x(), 64);

        sidebar->toggleButton()->click();
        QVERIFY(!rig.shell->isCollapsed());
        QCOMPARE(sidebar->width(), 255);
        QVERIFY(sidebar->accountRow()->isVisible());
        QCOMPARE(sidebar->tiles().first()->toolTip(), QString());
        finishAnimations(rig.shell.get());
        QCOMPARE(rig.shell->sidebarBox()->width(), 256);
    }

    // The collapsed state belongs to the shell and not to the page, so putting in another page
    // must not reset it.
    void collapsedStateSurvivesPageChanges()
    {
        ShellRig rig;
        rig.shell->sidebar()->toggleButton()->click();
        rig.shell->showPage(Route::orders, fieldPage());
        QVERIFY(rig.shell->isCollapsed());
        QVERIFY(rig.shell->sidebar()->tile(Route::orders)->isCollapsed());
    }

    void currentPageIsTheOnlySelectedItem_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("selected");
        // Each of these locations begins with "/dashboard", so matching by prefix would wrongly
        // select Dashboard as well.
        QTest::newRow("whatsapp") << "/dashboard/whatsapp" << "WhatsApp Setup";
        QTest::newRow("dashboard") << "/dashboard" << "Dashboard";
        QTest::newRow("orders") << "/dashboard/orders" << "Food Orders";
        // A location without an item of its own; the empty text stands for no selection.
        QTest::newRow("no access") << "/dashboard/no-access" << "";
    }
    void currentPageIsTheOnlySelectedItem()
    {
        QFETCH(QString, location);
        QFETCH(QString, selected);
        ShellRig rig;
        rig.shell->showPage(location, fieldPage());

        for (NavSidebar *sidebar : {rig.shell->sidebar(), rig.shell->drawerSidebar()}) {
            // Collects the labels of the selected tiles, so the comparison catches a missing
            // selection as well as a second one.
            QStringList marked;
            for (NavItemTile *tile : sidebar->tiles()) {
                if (tile->isSelected())
                    marked << tile->item().label;
            }
            QCOMPARE(marked, selected.isEmpty() ? QStringList() : QStringList{selected});
        }
        // Without a selected page there is no tile to look up by this location.
        if (!selected.isEmpty())
            QCOMPARE(rig.shell->sidebar()->tile(location)->foreground(), QColor(0x5B, 0x54, 0xBB));
    }

    void pageSwapKeepsTheShell()
    {
        ShellRig rig;
        // Turns null by itself when the page is deleted, which a plain pointer would not show.
        QPointer<QWidget> first = rig.shell->page();
        NavSidebar *sidebar = rig.shell->sidebar();
        auto *second = fieldPage();
        rig.shell->showPage(Route::orders, second);
        QCOMPARE(rig.shell->page(), second);
        QCOMPARE(rig.shell->location(), Route::orders);
        QCOMPARE(rig.shell->sidebar(), sidebar);
        // The old page is deleted later, through a posted event. It is sent by hand here, since
        // the test does not return to an event loop before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
    }

    void tappingAnItemGoesThere()
    {
        ShellRig rig;
        rig.showAt(1280);
        QTest::mouseClick(rig.shell->sidebar()->tile(Route::orders), Qt::LeftButton);
        QCOMPARE(rig.router.location(), Route::orders);
    }

    void drawerClosesBeforeTheRouterMoves()
    {
        ShellRig rig;
        rig.showAt(700);
        QVERIFY(!rig.shell->drawer()->isOpen());
        // The drawer's sidebar cannot be collapsed, so it has no toggle.
        QVERIFY(rig.shell->drawerSidebar()->toggleButton() == nullptr);
        QTest::mouseClick(rig.shell->topBar()->menuButton(), Qt::LeftButton);
        QVERIFY(rig.shell->drawer()->isOpen());
        QCOMPARE(rig.shell->drawer()->panel()->width(), 288);

        // Starts as true, so the test also fails if the router never reports a move.
        bool openWhenMoved = true;
        // Reads the drawer at the very moment the location changes, which a check after the click
        // could not tell. The shell as context object ends the connection when it is destroyed.
        QObject::connect(&rig.router, &Router::locationChanged, rig.shell.get(),
                         [&] { openWhenMoved = rig.shell->drawer()->isOpen(); });
        rig.shell->drawerSidebar()->tile(Route::requests)->click();
        QCOMPARE(rig.router.location(), Route::requests);
        QVERIFY(!openWhenMoved);
        finishAnimations(rig.shell.get());
        // The drawer counts as closed from the start of its slide but is hidden only at the end,
        // so the slide has to be finished first.
        QVERIFY(!rig.shell->drawer()->isVisible());
    }

    void closedDrawerLeavesNoKeyboardFocusBehind()
    {
        // Hiding the drawer while it holds the focus would move the focus on as Tab does,
        // and the menu button would keep its keyboard highlight.
        ShellRig rig;
        rig.showAt(700);
        // Focus is tracked for the active window, so the shell has to be that before focus can be
        // compared.
        QApplication::setActiveWindow(rig.shell.get());
        ShellIconButton *menu = rig.shell->topBar()->menuButton();
        // May be null; what matters is that the same answer comes back after closing.
        QWidget *focusedBefore = QApplication::focusWidget();
        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(rig.shell->drawer()->hasFocus());
        QTest::keyClick(rig.shell->drawer(), Qt::Key_Escape);
        // The drawer is hidden at the end of the slide, which is the moment when the focus could
        // be passed on.
        finishAnimations(rig.shell.get());
        QVERIFY(!rig.shell->drawer()->isVisible());
        QCOMPARE(QApplication::focusWidget(), focusedBefore);
        QVERIFY(!menu->hasKeyboardFocus());
    }

    void escapeAndScrimCloseTheDrawer()
    {
        ShellRig rig;
        rig.showAt(700);
        rig.shell->topBar()->menuButton()->click();
        QTest::keyClick(rig.shell->drawer(), Qt::Key_Escape);
        QVERIFY(!rig.shell->drawer()->isOpen());

        rig.shell->topBar()->menuButton()->click();
        // The panel is 288 wide in a window of 700, so x = 500 lands on the scrim beside it.
        QTest::mouseClick(rig.shell->drawer(), Qt::LeftButton, {}, QPoint(500, 400));
        QVERIFY(!rig.shell->drawer()->isOpen());
        // Closing must not count as a click on anything behind the drawer, so the location stays.
        QCOMPARE(rig.router.location(), QStringLiteral("/dashboard"));
    }

    void signOutCallsTheSignOutPath()
    {
        ShellRig rig;
        rig.showAt(1280);
        QTest::mouseClick(rig.shell->sidebar()->signOutButton(), Qt::LeftButton);
        QCOMPARE(rig.signOuts, 1);
        // The drawer is closed at this point, so its button is triggered through click(), which
        // does not need a visible widget as a simulated mouse press does.
        rig.shell->drawerSidebar()->signOutButton()->click();
        QCOMPARE(rig.signOuts, 2);
    }

    // The profile's address wins if both exist, the one used for signing in is the fallback, and
    // with neither the account row is hidden. The sign-out button stays in all three cases.
    void accountTextComesFromProfileThenSignIn_data()
    {
        QTest::addColumn<QString>("profileEmail");
        QTest::addColumn<QString>("userEmail");
        QTest::addColumn<QString>("shown");
        QTest::newRow("profile") << "asha@hotel.test" << "login@hotel.test" << "asha@hotel.test";
        QTest::newRow("sign-in only") << "" << "login@hotel.test" << "login@hotel.test";
        QTest::newRow("none") << "" << "" << "";
    }
    void accountTextComesFromProfileThenSignIn()
    {
        QFETCH(QString, profileEmail);
        QFETCH(QString, userEmail);
        QFETCH(QString, shown);
        ShellRig rig(staffWith({"orders.view"}, profileEmail));
        // Changes the user after the shell was built, so the account text has to follow the
        // session and cannot be read just once.
        rig.live.auth.update([&](AuthState &state) { state.user = AuthUser{QStringLiteral("Asha"), userEmail}; });
        rig.showAt(1280);

        NavSidebar *sidebar = rig.shell->sidebar();
        QCOMPARE(sidebar->accountText(), shown);
        QCOMPARE(sidebar->accountRow()->isVisible(), !shown.isEmpty());
        QVERIFY(sidebar->signOutButton()->isVisible());
    }

    // Reloading wants exactly Ctrl+R: a further Shift or Alt, or no modifier at all, must not
    // fetch anything.
    void ctrlRReloadsTheLiveLists_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("reloads");
        // Converted to the flags type, because table data must match the type of its column
        // exactly.
        QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
        QTest::newRow("ctrl shift") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << 0;
        QTest::newRow("ctrl alt") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << 0;
        QTest::newRow("plain") << Qt::KeyboardModifiers(Qt::NoModifier) << 0;
    }
    void ctrlRReloadsTheLiveLists()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, reloads);
        ShellRig rig;
        rig.showAt(1280);
        rig.shell->activateWindow();
        // Key shortcuts work in the active window, so the test waits for the shell to become that.
        QVERIFY(QTest::qWaitForWindowActive(rig.shell.get()));
        auto *field = rig.shell->page()->findChild<QLineEdit *>(QStringLiteral("field"));
        // A text field is the hard case, since it handles key presses itself and could keep them
        // from the shell.
        field->setFocus();
        QVERIFY(field->hasFocus());
        // Signing in may already have fetched orders, so the test compares the growth and not the
        // total.
        const int before = rig.live.source.orderFetches;

        QTest::keyClick(field, Qt::Key_R, modifiers);
        // Lets a reload that waits on the faked timers reach the source before the fetches are
        // counted.
        rig.live.timers.flush();
        QCOMPARE(rig.live.source.orderFetches - before, reloads);
    }

    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<QString>("name");
        QTest::newRow("wide") << QSize(1280, 820) << false << false << "shell-1280";
        QTest::newRow("collapsed") << QSize(1280, 820) << true << false << "shell-1280-collapsed";
        QTest::newRow("narrow") << QSize(700, 800) << false << false << "shell-700";
        QTest::newRow("drawer") << QSize(700, 800) << false << true << "shell-700-drawer";
    }
    // Runs only when a target folder is set in the environment and is skipped otherwise. The state
    // is chosen to put much into one picture: 5 orders, 120 requests that show as "99+", a
    // connected dot and the offline banner.
    void screenshots()
    {
        QFETCH(QSize, size);
        QFETCH(bool, collapsed);
        QFETCH(bool, drawer);
        QFETCH(QString, name);
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("pictures for review only: set QUORVANE_SCREENSHOT_DIR");
        ShellRig rig;
        rig.setPending(5, 120);
        rig.live.connectSocket();
        rig.live.connectivity.setOnline(false);
        auto *page = new QLabel(QStringLiteral("Food Orders"));
        page->setAlignment(Qt::AlignCenter);
        rig.shell->showPage(Route::orders, page);
        rig.showAt(size.width(), size.height());
        // Collapsing and opening the drawer come after the window is shown, because they act on
        // the layout chosen for its width.
        if (collapsed)
            rig.shell->sidebar()->toggleButton()->click();
        if (drawer)
            rig.shell->topBar()->menuButton()->click();
        // Otherwise the picture would catch the box or the drawer in the middle of its slide.
        finishAnimations(rig.shell.get());

        QCOMPARE(rig.shell->isWide(), size.width() >= 768);
        // Saving does not create missing folders, so the folder is made first; an existing one is
        // no error.
        QDir().mkpath(folder);
        QVERIFY(rig.shell->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
