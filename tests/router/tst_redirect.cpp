/*
 * Checks how sign-in status, profile and location together decide where the app may go, and which
 * sidebar entries are shown. Tables of named profiles are turned into an AuthState by stateOf and
 * passed to authRedirect, homeRouteFor and visibleNavSections. Further tests apply the redirect
 * repeatedly to prove that it comes to rest, and compare the route, permission and navigation
 * tables with each other. The functions under test are called directly with plain values, so no
 * event loop or server is involved. Many expectations hang on shared tables, so a new page or
 * permission usually touches several tests here.
 */
#include "app/router/redirect.h"
#include "app/router/routes.h"

#include <QTest>

namespace {

// Profiles by name, so the tables read as sentences.
enum class Who { nobody, owner, ordersOnly, settingsOnly, noKeys, menuAndStaff, frontdeskOnly };

// The status and the profile are set independently, so a row can combine any two. Who::nobody
// leaves the profile unset, which differs from noKeys: without a profile no guard applies, while a
// member with an empty list is refused guarded pages.
AuthState stateOf(AuthStatus status, Who who)
{
    AuthState state;
    state.status = status;
    // Members are never marked as owner here, so their access comes from the listed permissions
    // alone.
    const auto member = [](QStringList permissions) {
        Profile profile;
        profile.permissions = std::move(permissions);
        return profile;
    };
    switch (who) {
    case Who::nobody:
        break;
    case Who::owner: {
        Profile owner;
        // The owner is given no permissions, so the rows for the owner prove that the flag is
        // enough by itself.
        owner.isOwner = true;
        state.profile = owner;
        break;
    }
    case Who::ordersOnly:
        state.profile = member({"orders.view"});
        break;
    case Who::settingsOnly:
        state.profile = member({"settings.manage"});
        break;
    case Who::noKeys:
        state.profile = member({});
        break;
    case Who::menuAndStaff:
        state.profile = member({"menu.manage", "staff.manage"});
        break;
    case Who::frontdeskOnly:
        state.profile = member({"requests.frontdesk"});
        break;
    }
    return state;
}

// Keeps the order of the items, so comparing the result also checks the order in the sidebar.
QStringList labelsOf(const NavSection &section)
{
    QStringList labels;
    for (const NavItem &item : section.items)
        labels.append(item.label);
    return labels;
}

} // namespace

// Lets both enums be used as QTest columns. The macros must stand at global scope, so they come
// after the unnamed namespace that holds Who.
Q_DECLARE_METATYPE(AuthStatus)
Q_DECLARE_METATYPE(Who)

class TestRedirect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void redirect_data()
    {
        QTest::addColumn<AuthStatus>("status");
        QTest::addColumn<Who>("who");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("target"); // empty: stays

        using S = AuthStatus;
        const QString stay;
        // Returns the new row by reference, so the values streamed after the call land in it. They
        // must follow the column order: status, profile, location, target.
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

        // Undecided: everything waits on the splash page.
        row("unknown at splash") << S::unknown << Who::nobody << "/splash" << stay;
        row("unknown at orders") << S::unknown << Who::nobody << "/dashboard/orders" << "/splash";
        row("unknown at login") << S::unknown << Who::nobody << "/login" << "/splash";
        row("unknown at root") << S::unknown << Who::nobody << "/" << "/splash";
        // Even a location that no route matches waits on the splash page while the status is
        // undecided.
        row("unknown at unknown location") << S::unknown << Who::nobody << "/nowhere" << "/splash";

        // Signed out: only the sign-in pages.
        row("signed out at splash") << S::signedOut << Who::nobody << "/splash" << "/login";
        row("signed out at dashboard") << S::signedOut << Who::nobody << "/dashboard" << "/login";
        row("signed out at login") << S::signedOut << Who::nobody << "/login" << stay;
        row("signed out at register") << S::signedOut << Who::nobody << "/register" << stay;
        row("signed out at forgot password") << S::signedOut << Who::nobody << "/forgot-password" << stay;
        // Set-up belongs to the needsSetup status; someone signed out is sent to sign in first.
        row("signed out at setup") << S::signedOut << Who::nobody << "/setup" << "/login";
        row("signed out at account") << S::signedOut << Who::nobody << "/dashboard/account" << "/login";
        // An unknown location goes to the sign-in page here, while a signed-in user is left on it.
        row("signed out at unknown location") << S::signedOut << Who::nobody << "/nowhere" << "/login";
        // "/login/" is not the same location as "/login", so it does not count as a sign-in page
        // and is redirected to the exact path.
        row("signed out, trailing slash") << S::signedOut << Who::nobody << "/login/" << "/login";

        // Needs set-up: only "/setup".
        row("setup at setup") << S::needsSetup << Who::nobody << "/setup" << stay;
        // The sign-in pages, open to someone signed out, are closed while set-up is pending.
        row("setup at login") << S::needsSetup << Who::nobody << "/login" << "/setup";
        row("setup at dashboard") << S::needsSetup << Who::nobody << "/dashboard" << "/setup";
        row("setup at splash") << S::needsSetup << Who::nobody << "/splash" << "/setup";

        // Signed in without a profile: no guard applies, home is the dashboard.
        row("no profile at splash") << S::signedIn << Who::nobody << "/splash" << "/dashboard";
        row("no profile at login") << S::signedIn << Who::nobody << "/login" << "/dashboard";
        row("no profile at root") << S::signedIn << Who::nobody << "/" << "/dashboard";
        row("no profile at setup") << S::signedIn << Who::nobody << "/setup" << "/dashboard";
        // This page is for owners only, yet it stays open: without a profile there is nothing to
        // judge by, so access is not refused.
        row("no profile at settings") << S::signedIn << Who::nobody << "/dashboard/settings" << stay;
        row("no profile at qr") << S::signedIn << Who::nobody << "/dashboard/qr" << stay;
        row("no profile at unknown location") << S::signedIn << Who::nobody << "/nowhere" << stay;

        // Owner: every page.
        row("owner at login") << S::signedIn << Who::owner << "/login" << "/dashboard";
        row("owner at register") << S::signedIn << Who::owner << "/register" << "/dashboard";
        row("owner at setup") << S::signedIn << Who::owner << "/setup" << "/dashboard";
        row("owner at dashboard") << S::signedIn << Who::owner << "/dashboard" << stay;
        row("owner at outlets") << S::signedIn << Who::owner << "/dashboard/outlets" << stay;
        row("owner at settings") << S::signedIn << Who::owner << "/dashboard/settings" << stay;
        row("owner at staff") << S::signedIn << Who::owner << "/dashboard/staff" << stay;
        row("owner at whatsapp") << S::signedIn << Who::owner << "/dashboard/whatsapp" << stay;
        // The no-access page does not send away someone who has access; it is a page like the
        // others.
        row("owner at no access") << S::signedIn << Who::owner << "/dashboard/no-access" << stay;

        // Member with "orders.view" only.
        row("orders at splash") << S::signedIn << Who::ordersOnly << "/splash" << "/dashboard/orders";
        // Leaving the sign-in page leads to the member's own home. "/dashboard" would not do,
        // since the next row shows that this member is refused there.
        row("orders at login") << S::signedIn << Who::ordersOnly << "/login" << "/dashboard/orders";
        // A refused page leads to the no-access page, not to the member's home, so the refusal is
        // visible.
        row("orders at dashboard") << S::signedIn << Who::ordersOnly << "/dashboard" << "/dashboard/no-access";
        row("orders at orders") << S::signedIn << Who::ordersOnly << "/dashboard/orders" << stay;
        row("orders at qr") << S::signedIn << Who::ordersOnly << "/dashboard/qr" << "/dashboard/no-access";
        row("orders at requests") << S::signedIn << Who::ordersOnly << "/dashboard/requests" << "/dashboard/no-access";
        row("orders at outlets") << S::signedIn << Who::ordersOnly << "/dashboard/outlets" << "/dashboard/no-access";
        row("orders at settings") << S::signedIn << Who::ordersOnly << "/dashboard/settings" << "/dashboard/no-access";
        row("orders at whatsapp") << S::signedIn << Who::ordersOnly << "/dashboard/whatsapp" << "/dashboard/no-access";
        row("orders at account") << S::signedIn << Who::ordersOnly << "/dashboard/account" << stay;
        row("orders at contact") << S::signedIn << Who::ordersOnly << "/dashboard/contact" << stay;
        // This page must stay open to members who are refused elsewhere. If it were guarded
        // itself, the redirect would point back at its own location and never settle.
        row("orders at no access") << S::signedIn << Who::ordersOnly << "/dashboard/no-access" << stay;
        // An unknown location is not treated as a refused page, even below "/dashboard".
        row("orders at unknown location") << S::signedIn << Who::ordersOnly << "/dashboard/nowhere" << stay;

        // Member with "settings.manage": front desk, QR codes and marketing, never owner pages.
        row("settings key at pms") << S::signedIn << Who::settingsOnly << "/dashboard/pms" << stay;
        row("settings key at qr") << S::signedIn << Who::settingsOnly << "/dashboard/qr" << stay;
        row("settings key at meta ads") << S::signedIn << Who::settingsOnly << "/dashboard/meta-ads" << stay;
        // The key shares its name with the page but does not open it: "/dashboard/settings" is for
        // owners only, whatever permissions a member has.
        row("settings key at settings") << S::signedIn << Who::settingsOnly << "/dashboard/settings" << "/dashboard/no-access";
        row("settings key at splash") << S::signedIn << Who::settingsOnly << "/splash" << "/dashboard/pms";

        // One of several keys is enough.
        row("frontdesk at requests") << S::signedIn << Who::frontdeskOnly << "/dashboard/requests" << stay;
        // The front desk page accepts either "requests.frontdesk" or "settings.manage"; the
        // settings key row above gets in by the other one.
        row("frontdesk at pms") << S::signedIn << Who::frontdeskOnly << "/dashboard/pms" << stay;
        // This member may open both requests and the front desk page, so the row also fixes which
        // of the two is preferred as home.
        row("frontdesk at splash") << S::signedIn << Who::frontdeskOnly << "/splash" << "/dashboard/requests";

        // Member without keys.
        row("no keys at splash") << S::signedIn << Who::noKeys << "/splash" << "/dashboard/account";
        // An empty permission list is still a profile, so the guards apply in full.
        row("no keys at orders") << S::signedIn << Who::noKeys << "/dashboard/orders" << "/dashboard/no-access";
        row("no keys at account") << S::signedIn << Who::noKeys << "/dashboard/account" << stay;

        // Locations are compared whole and exactly.
        row("query string is another location") << S::signedIn << Who::ordersOnly << "/dashboard?x=1" << stay;
        // This member is refused at "/dashboard", so staying on "/Dashboard" proves that the case
        // is not folded before comparing.
        row("case matters") << S::signedIn << Who::ordersOnly << "/Dashboard" << stay;
    }
    void redirect()
    {
        QFETCH(AuthStatus, status);
        QFETCH(Who, who);
        QFETCH(QString, location);
        QFETCH(QString, target);
        const std::optional<QString> result = authRedirect(stateOf(status, who), location);
        // No redirect is an empty optional, which is turned into an empty string here to match the
        // rows marked stay.
        QCOMPARE(result.value_or(QString()), target);
    }

    // Every redirect lands on a location that stays, in at most two steps.
    void redirectsSettleQuickly_data()
    {
        QTest::addColumn<AuthStatus>("status");
        QTest::addColumn<Who>("who");
        // Crosses 4 statuses with 6 profiles, giving 24 rows. Combinations such as signed out with
        // an owner profile are included, so settling does not depend on the two fitting together.
        for (AuthStatus status : {AuthStatus::unknown, AuthStatus::signedOut, AuthStatus::signedIn, AuthStatus::needsSetup}) {
            for (Who who : {Who::nobody, Who::owner, Who::ordersOnly, Who::settingsOnly, Who::noKeys, Who::menuAndStaff}) {
                QTest::addRow("status %d, profile %d", int(status), int(who)) << status << who;
            }
        }
    }
    void redirectsSettleQuickly()
    {
        QFETCH(AuthStatus, status);
        QFETCH(Who, who);
        const AuthState state = stateOf(status, who);
        // The rule holds the state by reference, which is fine because both live until the end of
        // this test.
        const RedirectRule rule = [&](const QString &location) { return authRedirect(state, location); };
        // Neither of these is in the route table, so they are added by hand to cover locations
        // without a page.
        QStringList locations{"/", "/nowhere"};
        for (const RouteEntry &entry : routeTable())
            locations.append(entry.path);
        for (const QString &location : std::as_const(locations)) {
            // An empty result means that two steps were not enough. Each location is a separate
            // start, and the message names the one that failed.
            const std::optional<QString> settled = followRedirects(rule, location, 2);
            QVERIFY2(settled, qPrintable(location));
            // Asks once more at the place reached, so the settled location is proven to be one
            // that authRedirect leaves alone.
            QVERIFY2(!authRedirect(state, *settled), qPrintable(location));
        }
    }

    void followRedirectsStopsLoops()
    {
        // Each location points at the other, so without a limit this would run forever. The call
        // relies on the default limit.
        const RedirectRule pingPong = [](const QString &location) -> std::optional<QString> {
            return location == "/a" ? "/b" : "/a";
        };
        QCOMPARE(followRedirects(pingPong, "/a"), std::nullopt);

        int steps = 0;
        // Never returns to an earlier location, so remembering visited places would not stop it;
        // the limit on steps has to.
        const RedirectRule endless = [&](const QString &) -> std::optional<QString> {
            return "/step" + QString::number(++steps);
        };
        QCOMPARE(followRedirects(endless, "/start", 5), std::nullopt);
        // With a limit of 5, five redirects are followed and a sixth call finds that the location
        // still wants to move. The count proves that it stops right there.
        QCOMPARE(steps, 6);

        const RedirectRule twoSteps = [](const QString &location) -> std::optional<QString> {
            if (location == "/a")
                return "/b";
            if (location == "/b")
                return "/c";
            return std::nullopt;
        };
        // Going from "/a" over "/b" to "/c" takes exactly two steps, and "/c" stays, so a limit of
        // 2 is just enough. With 1 the walk stands at "/b", which still redirects, and the result
        // is empty rather than a halfway location.
        QCOMPARE(followRedirects(twoSteps, "/a", 2), std::optional<QString>("/c"));
        QCOMPARE(followRedirects(twoSteps, "/a", 1), std::nullopt);
    }

    // The home is the first preferred page that the profile may open, so these rows pin the order
    // of preference as well as the permissions.
    void homeRoute_data()
    {
        QTest::addColumn<Who>("who");
        QTest::addColumn<QString>("home");
        QTest::newRow("no profile") << Who::nobody << "/dashboard";
        QTest::newRow("owner") << Who::owner << "/dashboard";
        QTest::newRow("orders") << Who::ordersOnly << "/dashboard/orders";
        QTest::newRow("front desk key") << Who::frontdeskOnly << "/dashboard/requests";
        QTest::newRow("settings key") << Who::settingsOnly << "/dashboard/pms";
        // Both keys open a page of their own, and the menu page wins over the staff page.
        QTest::newRow("menu and staff") << Who::menuAndStaff << "/dashboard/items";
        // The account page needs no permission, so it serves as home when nothing else is open.
        QTest::newRow("no keys") << Who::noKeys << "/dashboard/account";
    }
    void homeRoute()
    {
        QFETCH(Who, who);
        QFETCH(QString, home);
        QCOMPARE(homeRouteFor(stateOf(AuthStatus::signedIn, who)), home);
    }

    void homeRouteWithoutPreferredPage()
    {
        // "attractions.manage" opens no preferred page but one; "My Account" comes first
        // because it is among the preferred ones.
        AuthState state = stateOf(AuthStatus::signedIn, Who::noKeys);
        // Starts from noKeys because that state has a profile to write into; nobody would leave it
        // unset.
        state.profile->permissions = {"attractions.manage"};
        QCOMPARE(homeRouteFor(state), QStringLiteral("/dashboard/account"));
    }

    void sidebarForOrdersOnly()
    {
        const QList<NavSection> sections = visibleNavSections(stateOf(AuthStatus::signedIn, Who::ordersOnly));
        // Sections without a visible item disappear instead of staying as empty headings: two of
        // the seven remain.
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0].title, std::optional<QString>("Operations"));
        QCOMPARE(labelsOf(sections[0]), QStringList{"Food Orders"});
        QCOMPARE(sections[1].title, std::optional<QString>("Account"));
        QCOMPARE(labelsOf(sections[1]), (QStringList{"My Account", "Contact us"}));
    }

    void sidebarForSettingsKey()
    {
        const QList<NavSection> sections = visibleNavSections(stateOf(AuthStatus::signedIn, Who::settingsOnly));
        // The labels of the sections are joined into one list, so the comparison fixes the order
        // of the sections and of the items within them.
        QStringList labels;
        for (const NavSection &section : sections)
            labels += labelsOf(section);
        QCOMPARE(labels, (QStringList{"Front Desk / PMS", "Room QR Codes", "WhatsApp Setup", "Templates",
                                      "Quick Replies", "Customer Sheet", "Chat Inbox", "Broadcast",
                                      "Meta Ads", "My Account", "Contact us"}));
        // Finds the section by title, not by position, because its index depends on which sections
        // were filtered out. The title is optional, so the search value is wrapped as well.
        const auto marketing = std::ranges::find(sections, std::optional<QString>("Marketing"), &NavSection::title);
        QVERIFY(marketing != sections.end());
        // Filtering must carry over the section's other fields, not just its title and items.
        QVERIFY(marketing->comingSoon);
    }

    void sidebarWithoutKeys()
    {
        const QList<NavSection> sections = visibleNavSections(stateOf(AuthStatus::signedIn, Who::noKeys));
        // The account section is left because its two items ask for no permission.
        QCOMPARE(sections.size(), 1);
        QCOMPARE(labelsOf(sections[0]), (QStringList{"My Account", "Contact us"}));
    }

    void sidebarWithoutProfileOrAsOwnerShowsEverything()
    {
        for (Who who : {Who::nobody, Who::owner}) {
            const QList<NavSection> visible = visibleNavSections(stateOf(AuthStatus::signedIn, who));
            // Compares whole sections, so nothing may be dropped, reordered or altered. A missing
            // profile is treated like an owner, in line with the redirect rules.
            QCOMPARE(visible, navSections());
        }
    }

    void derivedTables()
    {
        QCOMPARE(navSections().size(), 7);
        // Fixed counts make a page added to or dropped from the tables show up here, so update
        // them together with the tables.
        QCOMPARE(routePermissions().size(), 20);
        // Pages that are open to each member have no entry at all, rather than an entry with an
        // empty list.
        QVERIFY(!routePermissions().contains("/dashboard/account"));
        QVERIFY(!routePermissions().contains("/dashboard/contact"));
        // A list of keys means that one of them is enough, as the front desk rows of the redirect
        // table show.
        QCOMPARE(routePermissions().value("/dashboard/pms"), (QStringList{"requests.frontdesk", "settings.manage"}));
        // Ownership is kept apart from the permissions, which is why "settings.manage" does not
        // open the settings page.
        QCOMPARE(ownerOnlyRoutes(), (QSet<QString>{"/dashboard", "/dashboard/outlets", "/dashboard/settings"}));
        // The marketing pages share a single key, so a member with the settings key sees the whole
        // group in the sidebar.
        for (const QString &route : marketingRoutes())
            QCOMPARE(routePermissions().value(route), QStringList{"settings.manage"});
    }

    void routeTableShape()
    {
        int standalone = 0;
        int shell = 0;
        // The conditional picks which counter to increment; a frame other than standalone counts
        // as shell. The two totals below therefore add up to the whole table of 31 routes.
        for (const RouteEntry &entry : routeTable())
            ++(entry.frame == RouteFrame::standalone ? standalone : shell);
        QCOMPARE(standalone, 5);
        QCOMPARE(shell, 26);
        // Every sidebar item has a page inside the shell.
        for (const NavSection &section : navSections()) {
            // Compares path and frame at once, and an item without a route fails as an empty
            // optional. The outer parentheses keep the macro from splitting its arguments at the
            // comma inside the braces.
            for (const NavItem &item : section.items)
                QCOMPARE(findRoute(item.route), (std::optional<RouteEntry>({item.route, RouteFrame::shell})));
        }
        QCOMPARE(findRoute("/setup")->frame, RouteFrame::standalone);
        QCOMPARE(findRoute("/dashboard/no-access")->frame, RouteFrame::shell);
        // Lookup is exact: neither the root nor a trailing slash finds a page. This is also why
        // the settling test adds "/" to its locations itself.
        QVERIFY(!findRoute("/"));
        QVERIFY(!findRoute("/dashboard/"));
        QVERIFY(!findRoute("/nowhere"));
    }
};

// No widgets are created, so a main without GUI is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestRedirect)
#include "tst_redirect.moc"
