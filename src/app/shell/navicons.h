#pragma once

#include "ui/icons.h"

#include <QString>

// The glyphs of the navigation shell, from the bundled Material Icons font.
namespace ShellIcons {
inline constexpr AppIcon chevronLeft{0xe5cb};
inline constexpr AppIcon chevronRight{0xe5cc};
inline constexpr AppIcon logout{0xe9ba};
inline constexpr AppIcon menu{0xe5d2};
inline constexpr AppIcon wifiOff{0xe648};
inline constexpr AppIcon lockPerson{0xf8f3};
} // namespace ShellIcons

// The glyph of a sidebar item's icon name ("receipt_long"); a plain dot for a name it does
// not know, so a new item never shows an empty square.
AppIcon navItemIcon(const QString &name);
