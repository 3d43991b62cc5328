/*
 * Builds the updater's services and the controller that uses them. Several services are passed on
 * as references, so the objects the context provides have to outlive the controller.
 */
#include "core/update/updateproviders.h"

#include "core/platformproviders.h"

#include <QDir>

std::shared_ptr<QString> createUpdateDownloadRoot(AppContext &)
{
    return std::make_shared<QString>(QDir::tempPath());
}

std::shared_ptr<AppVersionInfo> createAppVersionInfo(AppContext &)
{
    // The package details are compiled in, so this lookup has no failure to report and the error
    // stays empty.
    return std::make_shared<AppVersionInfo>(AppVersionInfo{compiledPackageInfo(), QString()});
}

std::shared_ptr<UpdateController> createUpdater(AppContext &context)
{
    TimerService &timers = context.read(timerServiceProvider);
    // The services are filled in by position, so their order here must follow the members of
    // Services.
    auto controller = std::make_shared<UpdateController>(UpdateController::Services{
        context.read(updateStateProvider), context.read(appVersionInfoProvider),
        context.read(installerLauncherProvider), context.read(appLifecycleProvider), timers,
        context.read(clockProvider), QUrl(context.read(updateManifestUrlProvider)),
        context.read(updateDownloadRootProvider)});
    // The timer holds only a weak pointer, so it does not keep the controller alive; if that is
    // gone before the timer fires, nothing starts.
    std::weak_ptr<UpdateController> weak = controller;
    timers.start(std::chrono::milliseconds(0), [weak] {
        if (auto updater = weak.lock())
            updater->start();
    });
    return controller;
}
