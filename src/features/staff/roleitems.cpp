/*
 * Converts roles and an optional role id into dropdown items, in the order given, and a dropdown
 * value.
 */
#include "features/staff/roleitems.h"

QList<AppDropdownItem> roleItems(const QList<Role> &roles)
{
    QList<AppDropdownItem> items;
    for (const Role &role : roles)
        items.append({role.id, role.name});
    return items;
}

QVariant roleValue(const std::optional<QString> &roleId)
{
    return roleId ? QVariant(*roleId) : QVariant();
}
