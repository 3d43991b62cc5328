#pragma once

#include <QString>

class PlatformServices;
class QWidget;

// What a platform plugin gets when it registers: the host view it serves, the assets folder
// and the services it registers into.
struct PluginRegistrar
{
    QWidget *hostView;
    QString assetsFolder;
    PlatformServices &services;
};

// The Linux/Qt platform plugins, one registration function each. Each records its name in
// PlatformServices::registeredPlugins().
void registerAudioPlayerPlugin(PluginRegistrar &registrar);
void registerConnectivityPlugin(PluginRegistrar &registrar);
void registerSecureStoragePlugin(PluginRegistrar &registrar);
void registerDeviceAuthPlugin(PluginRegistrar &registrar);
void registerPrintingPlugin(PluginRegistrar &registrar);
void registerScreenInfoPlugin(PluginRegistrar &registrar);
void registerSharePlugin(PluginRegistrar &registrar);
void registerUrlLauncherPlugin(PluginRegistrar &registrar);
void registerWindowManagerPlugin(PluginRegistrar &registrar);
