#pragma once

#include "runner/engineproject.h"
#include "runner/win32window.h"

#include <array>
#include <memory>

class EngineLibrary;
class PluginLibraries;
class ViewController;

// The registrar names of the platform plugins, in the order in which they are registered.
inline constexpr std::array<const char *, 9> PluginRegistrationOrder = {
    "AudioPlayerPlugin", "ConnectivityPlugin", "SecureStoragePlugin",
    "DeviceAuthPlugin", "PrintingPlugin", "ScreenInfoPlugin",
    "SharePlugin", "UrlLauncherPlugin", "WindowManagerPlugin",
};

// Hands each plugin library the engine's registrar for it, in PluginRegistrationOrder.
void registerAllPlugins(ViewController &engine, PluginLibraries &plugins);

// The main window: hosts the UI engine's view, registers the platform plugins, and becomes
// visible only once the engine has drawn its first frame. The engine sees every message first.
class EngineHostWindow final : public Win32Window
{
public:
    EngineHostWindow(WindowSystem &windowSystem, EngineLibrary &engineLibrary,
                     PluginLibraries &plugins, EngineProject project);
    ~EngineHostWindow() override;

    bool hasViewController() const { return m_viewController != nullptr; }

protected:
    MessageResult handleMessage(NativeWindow window, const WindowMessage &message) override;
    bool onWindowCreated() override;
    void onWindowDestroyed() override;

private:
    EngineLibrary &m_engineLibrary;
    PluginLibraries &m_plugins;
    EngineProject m_project;
    std::unique_ptr<ViewController> m_viewController;
};
