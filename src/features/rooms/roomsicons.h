#pragma once

#include "ui/icons.h"

// Material icons of the room QR page beyond the shared set.
namespace RoomsIcons {
inline constexpr AppIcon qrCode{0xef6b};
} // namespace RoomsIcons
