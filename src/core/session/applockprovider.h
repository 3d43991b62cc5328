#pragma once

#include "core/appcontext.h"
#include "core/session/applockcontroller.h"

std::shared_ptr<AppLockController> createAppLockController(AppContext &context);

// Kept for the whole process: the app root creates it at start-up.
inline constexpr Provider<AppLockController> appLockProvider{"appLock", createAppLockController};
