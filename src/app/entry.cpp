/*
 * Exports the C functions through which a host program starts the console and registers its
 * platform plugins. The start-up function checks the host, gives it an error callback and only
 * queues the real start. The plugin functions meanwhile fill the PlatformServices of the host's
 * view, and the queued start is handed buildRoot, which copies those services into a new context
 * and builds the view tree over it. The services are read once, as the context is built, so a
 * plugin has to be registered before that.
 */
#include "app/adminapp.h"
#include "app/appscope.h"
#include "app/errorhooks.h"
#include "app/guardedzone.h"
#include "app/startup.h"
#include "core/platformproviders.h"
#include "core/platformproviders.h"
#include "platform/platformplugins.h"
#include "platform/platformservices.h"
#include "runner/hostabi.h"
#include "ui/platformwidgetproviders.h"

#include <QTimer>
#include <QWidget>

namespace {

// The app's context over the services the platform plugins registered for this host.
std::unique_ptr<AppContext> contextFor(QWidget *hostView)
{
    auto context = std::make_unique<AppContext>();
    // A null service gets no override, so its provider stays as AppContext has it.
    PlatformServices &services = PlatformServices::of(hostView);
    if (AudioPlayer *audio = services.audioPlayer())
        context->overrideWith(audioPlayerProvider, *audio);
    if (Connectivity *connectivity = services.connectivity())
        context->overrideWith(connectivityProvider, *connectivity);
    if (SecureStorage *storage = services.secureStorage())
        context->overrideWith(secureStorageProvider, *storage);
    if (DeviceAuthenticator *deviceAuth = services.deviceAuthenticator())
        context->overrideWith(deviceAuthenticatorProvider, *deviceAuth);
    if (PrintService *printing = services.printService())
        context->overrideWith(printServiceProvider, *printing);
    if (UrlLauncher *launcher = services.urlLauncher())
        context->overrideWith(urlLauncherProvider, *launcher);
    return context;
}

QWidget *buildRoot(QWidget *hostView)
{
    // AppScope takes the context over before it calls the lambda, and as a child of hostView it is
    // deleted with it.
    return new AppScope(contextFor(hostView), [](AppContext &context) { return new AdminApp(context); }, hostView);
}

void reportDispatchError(const char *error)
{
    reportPlatformError(QString::fromUtf8(error));
}

void registerPlugin(QuorvanePluginRegistrar *registrar, void (*registration)(PluginRegistrar &))
{
    // An incomplete registrar is ignored without a report, since the exported functions return
    // nothing.
    if (!registrar || !registrar->host || !registrar->host->view)
        return;
    QWidget *view = registrar->host->view;
    // Services are kept by view: contextFor finds them only if this is the same view that
    // quorvaneAppMain was given.
    PluginRegistrar plugin{view, QString::fromUtf8(registrar->host->assetsPath),
                           PlatformServices::of(view)};
    registration(plugin);
}

} // namespace

extern "C" Q_DECL_EXPORT int quorvaneAppMain(QuorvaneHost *host)
{
    // The order counts: the pointer is tested before it is read, and the version before the rest
    // of the host is used.
    if (!host || host->abiVersion != QuorvaneHostAbiVersion || !host->view)
        return 1;
    host->reportDispatchError = &reportDispatchError;
    // The runner registers the platform plugins after this returns; the start-up runs on the
    // event loop once they are in place.
    QWidget *view = host->view;
    // With the view as context object, Qt drops the call if the view is destroyed first.
    QTimer::singleShot(0, view, [view] { runGuarded(startApplication(view, &buildRoot)); });
    return 0;
}

// The name is pasted into both functions: SharePlugin gives quorvaneRegisterSharePlugin, which
// passes registerSharePlugin on.
#define QUORVANE_EXPORT_PLUGIN(name) \
    extern "C" Q_DECL_EXPORT void quorvaneRegister##name(QuorvanePluginRegistrar *registrar) \
    { \
        registerPlugin(registrar, &register##name); \
    }

QUORVANE_EXPORT_PLUGIN(AudioPlayerPlugin)
QUORVANE_EXPORT_PLUGIN(ConnectivityPlugin)
QUORVANE_EXPORT_PLUGIN(SecureStoragePlugin)
QUORVANE_EXPORT_PLUGIN(DeviceAuthPlugin)
QUORVANE_EXPORT_PLUGIN(PrintingPlugin)
QUORVANE_EXPORT_PLUGIN(ScreenInfoPlugin)
QUORVANE_EXPORT_PLUGIN(SharePlugin)
QUORVANE_EXPORT_PLUGIN(UrlLauncherPlugin)
QUORVANE_EXPORT_PLUGIN(WindowManagerPlugin)
