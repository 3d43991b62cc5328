/*
 * Builds the lock controller from references the context hands out, passed in the order Services
 * declares them; those objects must outlive the controller.
 */
#include "core/session/applockprovider.h"

#include "core/platformproviders.h"
#include "core/session/authstateprovider.h"

std::shared_ptr<AppLockController> createAppLockController(AppContext &context)
{
    return std::make_shared<AppLockController>(AppLockController::Services{
        context.read(authStateProvider), context.read(appLifecycleProvider),
        context.read(deviceAuthenticatorProvider), context.read(clockProvider)});
}
