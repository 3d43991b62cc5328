#pragma once

#include "core/models/staff.h"
#include "ui/appdropdown.h"

#include <optional>

// One enabled choice per role: the role's id, labelled with its name.
QList<AppDropdownItem> roleItems(const QList<Role> &roles);
// A member's role as a dropdown value: none is the invalid value.
QVariant roleValue(const std::optional<QString> &roleId);
