/*
 * Declares the Windows side of the runner's port interfaces, so that the start-up and window code
 * can work without Win32 calls of its own. The process and window-system classes hold no state:
 * windows are named by the handle passed in, and messages return through the Win32Window given at
 * creation. The engine library creates the view controller, which does hold state: the engine's
 * handle and one waiting frame callback.
 */
#pragma once

#ifdef _WIN32

#include "runner/engineapi.h"
#include "runner/ports.h"

// The runner's Win32 ports: the process (console, COM, command line, message loop), the
// window system (class, window procedure, DPI, registry theme, DWM title bar) and the UI
// engine's embedding library with the plugin libraries.

class Win32Process final : public ProcessPort
{
public:
    bool attachParentConsole() override;
    bool debuggerPresent() override;
    bool allocateConsole() override;
    void redirectStandardStreamsToConsole() override;
    void initialiseCom() override;
    void uninitialiseCom() override;
    std::optional<std::vector<std::u16string>> commandLineArguments() override;
    void runMessageLoop() override;
};

// Handles come in as NativeWindow and are cast to HWND, so just windows of this system may be
// passed.
class Win32WindowSystem final : public WindowSystem
{
public:
    void registerWindowClass() override;
    void unregisterWindowClass() override;
    unsigned dpiNear(Point point) override;
    NativeWindow createWindow(const std::wstring &title, Rect pixels, Win32Window &owner) override;
    void destroyWindow(NativeWindow window) override;
    MessageResult defaultProcessing(NativeWindow window, const WindowMessage &message) override;
    Rect clientRect(NativeWindow window) override;
    void showNormal(NativeWindow window) override;
    void setWindowPosition(NativeWindow window, Rect rect) override;
    void setParent(NativeWindow child, NativeWindow parent) override;
    void moveWindow(NativeWindow window, Rect rect) override;
    void setFocus(NativeWindow window) override;
    std::optional<std::uint32_t> appsUseLightTheme() override;
    void setDarkTitleBar(NativeWindow window, bool dark) override;
    void postQuit(int exitCode) override;
};

// Sole owner of an engine controller handle. Copying is deleted because two owners would destroy
// the handle twice, and because the engine may hold this object's address for the frame callback.
class Win32ViewController final : public ViewController
{
public:
    explicit Win32ViewController(QuorvaneEngineViewControllerRef controller);
    ~Win32ViewController() override;
    Win32ViewController(const Win32ViewController &) = delete;
    Win32ViewController &operator=(const Win32ViewController &) = delete;

    bool hasEngine() const override;
    bool hasView() const override;
    NativeWindow viewWindow() override;
    std::optional<MessageResult> offerMessage(NativeWindow window, const WindowMessage &message) override;
    void reloadSystemFonts() override;
    void setNextFrameCallback(std::function<void()> callback) override;
    void forceRedraw() override;
    PluginRegistrarRef pluginRegistrar(const std::string &pluginName) override;

private:
    // Static because the engine takes a plain function pointer; self is the controller that was
    // passed with it.
    static void onNextFrame(void *self);

    // May be null when creation failed; the destructor, hasEngine and hasView test for that.
    QuorvaneEngineViewControllerRef m_controller;
    // Empty unless a callback is waiting; onNextFrame takes it out before running it.
    std::function<void()> m_nextFrame;
};

class Win32EngineLibrary final : public EngineLibrary
{
public:
    std::unique_ptr<ViewController> createViewController(int width, int height,
                                                         const EngineProject &project) override;
    void resyncOutputStreams() override;
};

// Finds the registration function by the plugin's exact name; the registrar must be one that the
// engine handed out.
class Win32PluginLibraries final : public PluginLibraries
{
public:
    void registerPlugin(const std::string &pluginName, PluginRegistrarRef registrar) override;
};

#endif
