#pragma once

#include "core/appcontext.h"
#include "platform/qturllauncher.h"

// Opens links outside the console. The app's entry hands over the one the platform plugin
// registered; tests capture the links instead.
inline constexpr Provider<UrlLauncher> urlLauncherProvider{
    "urlLauncher", [](AppContext &) -> std::shared_ptr<UrlLauncher> { return std::make_shared<QtUrlLauncher>(); }};
