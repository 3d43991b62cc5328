#pragma once

// The UI engine's Windows embedding interface as the runner uses it, and the registration
// functions of the nine platform plugin libraries. The runner links against libraries that
// export these functions.

#ifdef _WIN32

#include <windows.h>

extern "C" {

typedef struct QuorvaneEngineViewController_ *QuorvaneEngineViewControllerRef;
typedef struct QuorvaneEngine_ *QuorvaneEngineRef;
typedef struct QuorvaneEngineView_ *QuorvaneEngineViewRef;
typedef struct QuorvanePluginRegistrar_ *QuorvanePluginRegistrarRef;

struct QuorvaneEngineProperties
{
    const wchar_t *assetsPath;
    const wchar_t *icuDataPath;
    const wchar_t *applicationLibraryPath;
    // Null or empty: the library's default entry.
    const char *entryPoint;
    int entryPointArgumentCount;
    const char **entryPointArguments;
};

// Creates and starts an engine with a view of the given pixel size. The engine copies what it
// needs from properties. Its engine or view may be missing when creation failed.
QuorvaneEngineViewControllerRef QuorvaneEngineViewControllerCreate(int width, int height,
                                                                   const QuorvaneEngineProperties *properties);
// Stops the engine and frees the engine and the view.
void QuorvaneEngineViewControllerDestroy(QuorvaneEngineViewControllerRef controller);
QuorvaneEngineRef QuorvaneEngineViewControllerGetEngine(QuorvaneEngineViewControllerRef controller);
QuorvaneEngineViewRef QuorvaneEngineViewControllerGetView(QuorvaneEngineViewControllerRef controller);
void QuorvaneEngineViewControllerForceRedraw(QuorvaneEngineViewControllerRef controller);
// True when the engine handled the message; its result is then in *result.
bool QuorvaneEngineViewControllerHandleTopLevelWindowProc(QuorvaneEngineViewControllerRef controller,
                                                         HWND window, UINT message, WPARAM wparam,
                                                         LPARAM lparam, LRESULT *result);
HWND QuorvaneEngineViewGetHwnd(QuorvaneEngineViewRef view);

void QuorvaneEngineReloadSystemFonts(QuorvaneEngineRef engine);
// Calls callback(userData) once, after the engine has drawn its next frame.
void QuorvaneEngineSetNextFrameCallback(QuorvaneEngineRef engine, void (*callback)(void *userData),
                                        void *userData);
QuorvanePluginRegistrarRef QuorvaneEngineGetPluginRegistrar(QuorvaneEngineRef engine, const char *pluginName);

UINT QuorvaneEngineGetDpiForMonitor(HMONITOR monitor);
void QuorvaneEngineResyncOutputStreams(void);

// The platform plugin libraries.
void AudioPlayerPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef registrar);
void ConnectivityPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef registrar);
void SecureStoragePluginRegisterWithRegistrar(QuorvanePluginRegistrarRef registrar);
void DeviceAuthPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef registrar);
void PrintingPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef registrar);
void ScreenInfoPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef registrar);
void SharePluginRegisterWithRegistrar(QuorvanePluginRegistrarRef registrar);
void UrlLauncherPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef registrar);
void WindowManagerPluginRegisterWithRegistrar(QuorvanePluginRegistrarRef registrar);

}

#endif
