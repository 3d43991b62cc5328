#pragma once

#include "core/session/authstate.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Every location of the console and the sidebar model the permission rules are derived from.

namespace Route {
inline const QString root = QStringLiteral("/");
inline const QString splash = QStringLiteral("/splash");
inline const QString login = QStringLiteral("/login");
inline const QString registration = QStringLiteral("/register");
inline const QString forgotPassword = QStringLiteral("/forgot-password");
inline const QString setup = QStringLiteral("/setup");
inline const QString dashboard = QStringLiteral("/dashboard");
inline const QString frontDesk = QStringLiteral("/dashboard/pms");
inline const QString orders = QStringLiteral("/dashboard/orders");
inline const QString requests = QStringLiteral("/dashboard/requests");
inline const QString insights = QStringLiteral("/dashboard/insights");
inline const QString outlets = QStringLiteral("/dashboard/outlets");
inline const QString menuItems = QStringLiteral("/dashboard/items");
inline const QString categories = QStringLiteral("/dashboard/categories");
inline const QString tags = QStringLiteral("/dashboard/tags");
inline const QString addOns = QStringLiteral("/dashboard/add-ons");
inline const QString services = QStringLiteral("/dashboard/services");
inline const QString attractions = QStringLiteral("/dashboard/attractions");
inline const QString roomQrCodes = QStringLiteral("/dashboard/qr");
inline const QString staff = QStringLiteral("/dashboard/staff");
inline const QString roles = QStringLiteral("/dashboard/roles");
inline const QString settings = QStringLiteral("/dashboard/settings");
inline const QString account = QStringLiteral("/dashboard/account");
inline const QString contact = QStringLiteral("/dashboard/contact");
inline const QString noAccess = QStringLiteral("/dashboard/no-access");
} // namespace Route

// One sidebar entry. icon names a glyph of the Material icon set (outlined).
struct NavItem
{
    QString icon;
    QString label;
    QString route;
    // None when the item is open to everyone it is shown to.
    std::optional<QStringList> permissions;
    bool ownerOnly = false;

    bool operator==(const NavItem &) const = default;
};

struct NavSection
{
    std::optional<QString> title;
    QList<NavItem> items;
    bool comingSoon = false;

    bool operator==(const NavSection &) const = default;
};

// The seven sidebar sections in display order.
const QList<NavSection> &navSections();
// Route to permission keys, for every sidebar item that has a permission list.
const QHash<QString, QStringList> &routePermissions();
// The routes of the owner-only items.
const QSet<QString> &ownerOnlyRoutes();
const QStringList &marketingRoutes();
// The first of these the user may see is their home route.
const QStringList &preferredHomeRoutes();
// "/login", "/register", "/forgot-password".
const QStringList &signInRoutes();

// The sections the user may see, each with only its visible items; empty sections dropped.
QList<NavSection> visibleNavSections(const AuthState &state);
QString homeRouteFor(const AuthState &state);

// Where a location's page is shown.
enum class RouteFrame {
    standalone, // fills the window
    shell,      // inside the navigation shell
};

struct RouteEntry
{
    QString path;
    RouteFrame frame;

    bool operator==(const RouteEntry &) const = default;
};

// The five standalone routes, then the dashboard routes inside the shell.
const QList<RouteEntry> &routeTable();
// The route of a location, compared whole and exactly; none for an unknown location.
std::optional<RouteEntry> findRoute(const QString &location);
