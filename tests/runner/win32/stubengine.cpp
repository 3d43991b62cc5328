// A stand-in for the UI engine's Windows embedding library and the plugin libraries, so that
// the runner's Win32 ports can be compiled and linked without them. It creates no engine, so
// a runner linked against it exits with 1.

#include "runner/engineapi.h"

extern "C" {

QuorvaneEngineViewControllerRef QuorvaneEngineViewControllerCreate(int, int, const QuorvaneEngineProperties *)
{
    return nullptr;
}

void QuorvaneEngineViewControllerDestroy(QuorvaneEngineViewControllerRef) {}

QuorvaneEngineRef QuorvaneEngineViewControllerGetEngine(QuorvaneEngineViewControllerRef)
{
    return nullptr;
}

QuorvaneEngineViewRef QuorvaneEngineViewControllerGetView(QuorvaneEngineViewControllerRef)
{
    return nullptr;
}

void QuorvaneEngineViewControllerForceRedraw(QuorvaneEngineViewControllerRef) {}

bool QuorvaneEngineViewControllerHandleTopLevelWindowProc(QuorvaneEngineViewControllerRef, HWND, UINT, WPARAM,
                                                         LPARAM, LRESULT *)
{
    return false;
}

HWND QuorvaneEngineViewGetHwnd(QuorvaneEngineViewRef)
{
    return nullptr;
}

void QuorvaneEngineReloadSystemFonts(QuorvaneEngineRef) {}

void QuorvaneEngineSetNextFrameCallback(QuorvaneEngineRef, void (*)(void *), void *) {}

QuorvanePluginRegistrarRef QuorvaneEngineGetPluginRegistrar(QuorvaneEngineRef, const char *)
{
    return nullptr;
}

UINT QuorvaneEngineGetDpiForMonitor(HMONITOR)
{
    return 96;
}

void QuorvaneEngineResyncOutputStreams(void) {}

void AudioPlayerPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef) {}
void ConnectivityPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef) {}
void SecureStoragePluginRegisterWithRegistrar(QuorvanePluginRegistrarRef) {}
void DeviceAuthPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef) {}
void PrintingPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef) {}
void ScreenInfoPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef) {}
void SharePluginRegisterWithRegistrar(QuorvanePluginRegistrarRef) {}
void UrlLauncherPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef) {}
void WindowManagerPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef) {}

}
