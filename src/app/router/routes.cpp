/*
 * Defines the navigation menu, the access rules drawn from it and the table of existing paths.
 * buildNavSections() is the source for permissions and owner flags: routePermissions() and
 * ownerOnlyRoutes() index it by route for the redirect, while visibleNavSections() filters it for
 * a session. homeRouteFor() picks a landing page from that filtered menu. The shared tables are
 * local statics, built on the first call and handed out as const references.
 */
#include "app/router/routes.h"

#include <algorithm>

namespace {

NavItem item(QString icon, QString label, QString route, QStringList permissions)
{
    return {std::move(icon), std::move(label), std::move(route), std::move(permissions), false};
}

NavItem openItem(QString icon, QString label, QString route)
{
    // No permission list means no check at all, so the route is left out of routePermissions()
    // too. An empty list would differ: it would still go to hasAnyPermission().
    return {std::move(icon), std::move(label), std::move(route), std::nullopt, false};
}

NavItem ownerItem(QString icon, QString label, QString route)
{
    // The owner flag alone guards the item; its route goes into ownerOnlyRoutes() and not into
    // routePermissions().
    return {std::move(icon), std::move(label), std::move(route), std::nullopt, true};
}

QList<NavSection> buildNavSections()
{
    using namespace PermissionKey;
    const QStringList settings{settingsManage};
    const QStringList menu{menuManage};
    const QStringList team{staffManage};
    // The bool closing each section is comingSoon, set for Marketing only. It is carried along by
    // visibleNavSections() but plays no part in the filtering.
    return {
        {std::nullopt,
         {ownerItem("space_dashboard", "Dashboard", Route::dashboard)},
         false},
        {QStringLiteral("Operations"),
         {item("bed", "Front Desk / PMS", Route::frontDesk, {requestsFrontdesk, settingsManage}),
          item("receipt_long", "Food Orders", Route::orders, {ordersView}),
          item("room_service", "Service Requests", Route::requests, PermissionKey::anyRequests()),
          item("insights", "Insights", Route::insights, {analyticsView})},
         false},
        {QStringLiteral("Menu"),
         {ownerItem("storefront", "Outlets", Route::outlets),
          item("restaurant_menu", "Menu Items", Route::menuItems, menu),
          item("account_tree", "Categories", Route::categories, menu),
          item("sell", "Tags", Route::tags, menu),
          item("add_circle_outline", "Add-Ons", Route::addOns, menu)},
         false},
        {QStringLiteral("Property"),
         {item("checklist", "Service Catalog", Route::services, {servicesManage}),
          item("place", "Attractions", Route::attractions, {attractionsManage}),
          item("qr_code_2", "Room QR Codes", Route::roomQrCodes, settings)},
         false},
        {QStringLiteral("Marketing"),
         {item("power", "WhatsApp Setup", "/dashboard/whatsapp", settings),
          item("description", "Templates", "/dashboard/whatsapp-automation", settings),
          item("quickreply", "Quick Replies", "/dashboard/whatsapp-quick-replies", settings),
          item("table_chart", "Customer Sheet", "/dashboard/whatsapp-customers", settings),
          item("chat", "Chat Inbox", "/dashboard/whatsapp-chat", settings),
          item("campaign", "Broadcast", "/dashboard/broadcast", settings),
          item("ads_click", "Meta Ads", "/dashboard/meta-ads", settings)},
         true},
        {QStringLiteral("Team"),
         {item("groups", "Staff", Route::staff, team),
          item("admin_panel_settings", "Roles", Route::roles, team)},
         false},
        {QStringLiteral("Account"),
         {ownerItem("settings", "Settings", Route::settings),
          openItem("person", "My Account", Route::account),
          openItem("support_agent", "Contact us", Route::contact)},
         false},
    };
}

bool isVisible(const NavItem &item, const AuthState &state)
{
    // Owner items show while the profile is not there yet, in step with authRedirect(), which lets
    // such a location stand without a profile.
    if (item.ownerOnly)
        return !state.profile || state.profile->isOwner;
    if (item.permissions)
        return hasAnyPermission(state, *item.permissions);
    return true;
}

QList<RouteEntry> buildRouteTable()
{
    // Route::root has no entry. authRedirect() moves it on for every status, so it does not come
    // up for display under that rule.
    QList<RouteEntry> table;
    for (const QString &path : {Route::splash, Route::login, Route::registration,
                                Route::forgotPassword, Route::setup})
        table.append({path, RouteFrame::standalone});
    // A dashboard path has to be listed here as well as in the menu and the page registry. A menu
    // item whose path is missing here would open the not-found page.
    const QStringList dashboardRoutes =
        QStringList{Route::dashboard, Route::frontDesk, Route::orders, Route::requests,
                    Route::insights, Route::outlets, Route::menuItems, Route::categories,
                    Route::tags, Route::addOns, Route::services, Route::attractions,
                    Route::roomQrCodes}
        + marketingRoutes()
        + QStringList{Route::staff, Route::roles, Route::settings, Route::account,
                      Route::contact, Route::noAccess};
    for (const QString &path : dashboardRoutes)
        table.append({path, RouteFrame::shell});
    return table;
}

} // namespace

const QList<NavSection> &navSections()
{
    static const QList<NavSection> sections = buildNavSections();
    return sections;
}

const QHash<QString, QStringList> &routePermissions()
{
    // Building this map calls navSections(), which builds the menu first if need be. insert()
    // overwrites, so if two items shared a route, the later one's permissions would count.
    static const QHash<QString, QStringList> permissions = [] {
        QHash<QString, QStringList> map;
        for (const NavSection &section : navSections()) {
            for (const NavItem &item : section.items) {
                if (item.permissions)
                    map.insert(item.route, *item.permissions);
            }
        }
        return map;
    }();
    return permissions;
}

const QSet<QString> &ownerOnlyRoutes()
{
    static const QSet<QString> routes = [] {
        QSet<QString> set;
        for (const NavSection &section : navSections()) {
            for (const NavItem &item : section.items) {
                if (item.ownerOnly)
                    set.insert(item.route);
            }
        }
        return set;
    }();
    return routes;
}

const QStringList &marketingRoutes()
{
    // These paths repeat the literals of the Marketing section and must match them. A path changed
    // only in the menu is not found when clicked; one changed only here exists but has no
    // permission entry, so the redirect no longer guards it.
    static const QStringList routes{
        "/dashboard/whatsapp",       "/dashboard/whatsapp-automation",
        "/dashboard/whatsapp-quick-replies", "/dashboard/whatsapp-customers",
        "/dashboard/whatsapp-chat",  "/dashboard/broadcast",
        "/dashboard/meta-ads"};
    return routes;
}

const QStringList &preferredHomeRoutes()
{
    // The order is the preference: homeRouteFor() takes the first of these that the session can
    // see.
    static const QStringList routes{Route::dashboard, Route::orders,   Route::requests,
                                    Route::frontDesk, Route::insights, Route::menuItems,
                                    Route::staff,     Route::settings, Route::account};
    return routes;
}

const QStringList &signInRoutes()
{
    static const QStringList routes{Route::login, Route::registration, Route::forgotPassword};
    return routes;
}

QList<NavSection> visibleNavSections(const AuthState &state)
{
    QList<NavSection> visible;
    for (const NavSection &section : navSections()) {
        NavSection kept{section.title, {}, section.comingSoon};
        std::ranges::copy_if(section.items, std::back_inserter(kept.items),
                             [&](const NavItem &item) { return isVisible(item, state); });
        // A section with nothing visible is dropped, so its title does not stand alone in the
        // menu.
        if (!kept.items.isEmpty())
            visible.append(std::move(kept));
    }
    return visible;
}

QString homeRouteFor(const AuthState &state)
{
    QStringList visibleRoutes;
    for (const NavSection &section : visibleNavSections(state)) {
        for (const NavItem &item : section.items)
            visibleRoutes.append(item.route);
    }
    // For a staff member whose only permission is menuManage, the dashboard is for owners and the
    // next four routes are hidden, so Route::menuItems is the home.
    for (const QString &route : preferredHomeRoutes()) {
        if (visibleRoutes.contains(route))
            return route;
    }
    for (const QString &route : visibleRoutes) {
        if (route != Route::account && route != Route::contact)
            return route;
    }
    return Route::noAccess;
}

const QList<RouteEntry> &routeTable()
{
    static const QList<RouteEntry> table = buildRouteTable();
    return table;
}

std::optional<RouteEntry> findRoute(const QString &location)
{
    const auto &table = routeTable();
    // The whole string has to match, so a known path with a trailing slash or a query added is not
    // found.
    const auto found = std::ranges::find(table, location, &RouteEntry::path);
    if (found == table.end())
        return std::nullopt;
    return *found;
}
