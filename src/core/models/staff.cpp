/*
 * Reads staff roles and staff accounts from JSON objects into plain structs. A StaffMember refers
 * to its Role by id alone, so whoever needs the role's permissions has to look it up.
 */
#include "core/models/staff.h"

#include "core/models/json.h"

Role Role::fromJson(const QJsonObject &object)
{
    return {
        .id = jsonId(object),
        .name = jsonString(object, QLatin1StringView("name")),
        .permissions = jsonStringList(object, QLatin1StringView("permissions")),
        .notifyScopes = jsonStringList(object, QLatin1StringView("notifyScopes")),
        .isPreset = jsonBool(object, QLatin1StringView("isPreset")),
    };
}

// The role id and the custom lists are read whatever useCustomAccess says; choosing between them
// is left to the caller, which must test that flag first.
StaffMember StaffMember::fromJson(const QJsonObject &object)
{
    // The role's name and "createdAt" are sent too; nothing shows them.
    return {
        .id = jsonId(object),
        .name = jsonString(object, QLatin1StringView("name")),
        .email = jsonString(object, QLatin1StringView("email")),
        .active = jsonBool(object, QLatin1StringView("active"), true),
        .roleId = jsonRefIdOrNull(object, QLatin1StringView("role")),
        .useCustomAccess = jsonBool(object, QLatin1StringView("useCustomAccess")),
        .customPermissions = jsonStringList(object, QLatin1StringView("customPermissions")),
        .customNotifyScopes = jsonStringList(object, QLatin1StringView("customNotifyScopes")),
    };
}
