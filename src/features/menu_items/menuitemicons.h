#pragma once

#include "ui/icons.h"

// Material Icons of the items page that the kit does not name.
namespace MenuItemIcons {
inline constexpr AppIcon moreHoriz{0xe5d3};
inline constexpr AppIcon dragIndicator{0xe945};
inline constexpr AppIcon restaurantMenu{0xe561};
inline constexpr AppIcon leaf{0xea35};
inline constexpr AppIcon mealPlate{0xf1ea};
inline constexpr AppIcon sparkle{0xe65f};
inline constexpr AppIcon lotus{0xeb4c};
} // namespace MenuItemIcons
