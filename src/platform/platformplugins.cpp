/*
 * Each function makes one service, moves it into the registrar's PlatformServices and then notes
 * the plugin's name there. The functions do not use one another's services, so their call order
 * shows only in the order of the noted names. Registering a plugin twice destroys its earlier
 * service, along with the validity of pointers handed out to it, and notes the name again.
 */
#include "platform/platformplugins.h"

#include "platform/keychainstorage.h"
#include "platform/platformservices.h"
#include "platform/qtaudioplayer.h"
#include "platform/qtconnectivity.h"
#include "platform/qtprintservice.h"
#include "platform/qtscreeninfo.h"
#include "platform/qturllauncher.h"
#include "platform/qtwindowmanager.h"
#include "platform/unavailabledeviceauth.h"
#include "platform/unsupportedshare.h"

#include <QWidget>

void registerAudioPlayerPlugin(PluginRegistrar &registrar)
{
    // Only the assets folder is stored here; the sound module loads at the first play().
    registrar.services.setAudioPlayer(std::make_unique<QtAudioPlayer>(registrar.assetsFolder));
    registrar.services.noteRegistered(QStringLiteral("AudioPlayerPlugin"));
}

void registerConnectivityPlugin(PluginRegistrar &registrar)
{
    // The network backend is not loaded here but at the first isOnline().
    registrar.services.setConnectivity(QtConnectivity::withDefaultBackend());
    registrar.services.noteRegistered(QStringLiteral("ConnectivityPlugin"));
}

void registerSecureStoragePlugin(PluginRegistrar &registrar)
{
    // Every keychain job is made with this service name; under another name, entries stored
    // earlier would not be found.
    registrar.services.setSecureStorage(std::make_unique<KeychainStorage>(QStringLiteral("Quorvane Admin")));
    registrar.services.noteRegistered(QStringLiteral("SecureStoragePlugin"));
}

void registerDeviceAuthPlugin(PluginRegistrar &registrar)
{
    registrar.services.setDeviceAuthenticator(std::make_unique<UnavailableDeviceAuthenticator>());
    registrar.services.noteRegistered(QStringLiteral("DeviceAuthPlugin"));
}

void registerPrintingPlugin(PluginRegistrar &registrar)
{
    // The view and the folder are kept for the first print, when the printing module is loaded.
    registrar.services.setPrintService(std::make_unique<QtPrintService>(registrar.hostView, registrar.assetsFolder));
    registrar.services.noteRegistered(QStringLiteral("PrintingPlugin"));
}

void registerScreenInfoPlugin(PluginRegistrar &registrar)
{
    registrar.services.setScreenInfo(std::make_unique<QtScreenInfo>());
    registrar.services.noteRegistered(QStringLiteral("ScreenInfoPlugin"));
}

void registerSharePlugin(PluginRegistrar &registrar)
{
    registrar.services.setShareService(std::make_unique<UnsupportedShareService>());
    registrar.services.noteRegistered(QStringLiteral("SharePlugin"));
}

void registerUrlLauncherPlugin(PluginRegistrar &registrar)
{
    registrar.services.setUrlLauncher(std::make_unique<QtUrlLauncher>());
    registrar.services.noteRegistered(QStringLiteral("UrlLauncherPlugin"));
}

void registerWindowManagerPlugin(PluginRegistrar &registrar)
{
    registrar.services.setWindowManager(std::make_unique<QtWindowManager>(registrar.hostView));
    registrar.services.noteRegistered(QStringLiteral("WindowManagerPlugin"));
}
