#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where the session stands. The order is part of the contract: observers compare the values.
enum class AuthStatus {
    unknown,    // before the start-up restore has decided
    signedOut,
    signedIn,
    needsSetup, // signed in, but the account has no hotel yet
};

// The signed-in account as GET "/me" describes it.
struct Profile
{
    QString name;
    QString email;
    bool isOwner = false;
    std::optional<QString> roleName;
    QStringList permissions;
    QStringList notifyScopes;
    QString restaurantName;

    static Profile fromJson(const QJsonObject &json);
    bool operator==(const Profile &) const = default;
};

// The user object of a sign-in, sign-up or password change.
struct AuthUser
{
    QString name;
    QString email;

    static AuthUser fromJson(const QJsonObject &json);
    bool operator==(const AuthUser &) const = default;
};

// The answer of sign-in, sign-up and password change.
struct AuthResult
{
    QString token;
    QString refreshToken;
    AuthUser user;

    static AuthResult fromJson(const QJsonObject &json);
    bool operator==(const AuthResult &) const = default;
};

struct AuthState
{
    AuthStatus status = AuthStatus::unknown;
    std::optional<Profile> profile;
    std::optional<AuthUser> user;
    // Shown once as a toast by the app root, then cleared.
    std::optional<QString> message;
    // Why a signed-in session has no profile: the message of the last failed read, none
    // while a read runs. Pages show it in place of the lists that need the profile.
    std::optional<QString> profileError = std::nullopt;

    bool operator==(const AuthState &) const = default;
};

namespace PermissionKey {
inline constexpr QLatin1StringView ordersView("orders.view");
inline constexpr QLatin1StringView ordersManage("orders.manage");
inline constexpr QLatin1StringView requestsHousekeeping("requests.housekeeping");
inline constexpr QLatin1StringView requestsMaintenance("requests.maintenance");
inline constexpr QLatin1StringView requestsFrontdesk("requests.frontdesk");
inline constexpr QLatin1StringView requestsConcierge("requests.concierge");
inline constexpr QLatin1StringView menuManage("menu.manage");
inline constexpr QLatin1StringView servicesManage("services.manage");
inline constexpr QLatin1StringView attractionsManage("attractions.manage");
inline constexpr QLatin1StringView analyticsView("analytics.view");
inline constexpr QLatin1StringView settingsManage("settings.manage");
inline constexpr QLatin1StringView staffManage("staff.manage");

// Every key, in the order above.
QStringList all();
// The keys that let a user see some of the service requests.
QStringList anyRequests();
} // namespace PermissionKey

// No profile loaded (the permission tests allow everything until one arrives) or an owner
// means allowed; otherwise the profile must hold the key.
bool hasPermission(const AuthState &state, QStringView key);
// The same exemptions; otherwise the profile must hold at least one of the keys, so an empty
// list is refused.
bool hasAnyPermission(const AuthState &state, const QStringList &keys);
