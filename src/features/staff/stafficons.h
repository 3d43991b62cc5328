#pragma once

#include "ui/icons.h"

// Material icons of the staff and roles pages beyond the shared set.
namespace StaffIcons {
inline constexpr AppIcon tune{0xe429};
inline constexpr AppIcon key{0xe73c};
inline constexpr AppIcon deleteOutline{0xe92e};
} // namespace StaffIcons
