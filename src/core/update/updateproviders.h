#pragma once

#include "core/appcontext.h"
#include "core/state.h"
#include "core/update/updatecontroller.h"
#include "platform/installerlauncher.h"

#include <QString>

// The updater's services. The manifest address is the compiled-in setting; tests override
// it, the download folder and the launcher.

inline constexpr Provider<QString> updateManifestUrlProvider{
    "updateManifestUrl",
    [](AppContext &) { return std::make_shared<QString>(QStringLiteral(QUORVANE_UPDATE_MANIFEST_URL)); }};

// Where each download gets a private folder of its own.
std::shared_ptr<QString> createUpdateDownloadRoot(AppContext &context);
inline constexpr Provider<QString> updateDownloadRootProvider{"updateDownloadRoot", createUpdateDownloadRoot};

inline constexpr Provider<InstallerLauncher> installerLauncherProvider{
    "installerLauncher",
    [](AppContext &) -> std::shared_ptr<InstallerLauncher> { return std::make_shared<ProcessInstallerLauncher>(); }};

std::shared_ptr<AppVersionInfo> createAppVersionInfo(AppContext &context);
// The running program's name, version and build number, read once.
inline constexpr Provider<AppVersionInfo> appVersionInfoProvider{"appVersionInfo", createAppVersionInfo};

inline constexpr Provider<State<UpdateState>> updateStateProvider{
    "updateState", [](AppContext &) { return std::make_shared<State<UpdateState>>(); }};

// Starts the controller as soon as the event loop runs.
std::shared_ptr<UpdateController> createUpdater(AppContext &context);
inline constexpr Provider<UpdateController> updaterProvider{"updater", createUpdater};
