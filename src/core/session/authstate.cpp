/*
 * Reads the backend's JSON into the session's value types and answers permission questions about
 * an AuthState. Both permission tests first ask isExempt() and look into the profile only when it
 * says no.
 */
#include "core/session/authstate.h"

#include "core/models/json.h"

#include <algorithm>

using namespace Qt::StringLiterals;

Profile Profile::fromJson(const QJsonObject &json)
{
    Profile profile;
    profile.name = jsonString(json, "name"_L1);
    profile.email = jsonString(json, "email"_L1);
    profile.isOwner = jsonBool(json, "isOwner"_L1);
    profile.roleName = jsonRefName(json.value("role"_L1));
    profile.permissions = jsonStringList(json, "permissions"_L1);
    profile.notifyScopes = jsonStringList(json, "notifyScopes"_L1);
    profile.restaurantName = jsonString(json, "restaurantName"_L1);
    return profile;
}

AuthUser AuthUser::fromJson(const QJsonObject &json)
{
    return {jsonString(json, "name"_L1), jsonString(json, "email"_L1)};
}

AuthResult AuthResult::fromJson(const QJsonObject &json)
{
    return {jsonString(json, "token"_L1), jsonString(json, "refreshToken"_L1),
            AuthUser::fromJson(jsonMap(json, "user"_L1))};
}

// Written out by hand, so a new key has to be added here as well as in the header.
QStringList PermissionKey::all()
{
    return {ordersView, ordersManage, requestsHousekeeping, requestsMaintenance,
            requestsFrontdesk, requestsConcierge, menuManage, servicesManage,
            attractionsManage, analyticsView, settingsManage, staffManage};
}

QStringList PermissionKey::anyRequests()
{
    return {requestsHousekeeping, requestsMaintenance, requestsFrontdesk, requestsConcierge};
}

namespace {

// A false result guarantees that a profile is present, which lets the callers dereference it
// unchecked. The status is not consulted, so a signed-out state without a profile is exempt too.
bool isExempt(const AuthState &state)
{
    return !state.profile || state.profile->isOwner;
}

} // namespace

bool hasPermission(const AuthState &state, QStringView key)
{
    // The short circuit matters: the right-hand side would dereference an empty optional if it ran
    // without a profile.
    return isExempt(state) || state.profile->permissions.contains(key);
}

bool hasAnyPermission(const AuthState &state, const QStringList &keys)
{
    if (isExempt(state))
        return true;
    return std::ranges::any_of(keys, [&](const QString &key) {
        return state.profile->permissions.contains(key);
    });
}
