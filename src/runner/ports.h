#pragma once

#include "runner/engineproject.h"
#include "runner/windowtypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Win32Window;

// The process services the runner's entry uses: console, COM, command line, message loop.
class ProcessPort
{
public:
    virtual ~ProcessPort() = default;

    virtual bool attachParentConsole() = 0;
    virtual bool debuggerPresent() = 0;
    virtual bool allocateConsole() = 0;
    // Reopens standard output and error on the process's console.
    virtual void redirectStandardStreamsToConsole() = 0;
    virtual void initialiseCom() = 0;
    virtual void uninitialiseCom() = 0;
    // The command line split into arguments, the program first; none when it cannot be split.
    virtual std::optional<std::vector<std::u16string>> commandLineArguments() = 0;
    // Runs until the quit message.
    virtual void runMessageLoop() = 0;
};

// The native window system under the top-level window base.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    virtual void registerWindowClass() = 0;
    virtual void unregisterWindowClass() = 0;
    // The DPI of the monitor nearest to a point; 96 means 100 %.
    virtual unsigned dpiNear(Point point) = 0;
    // Creates the hidden top-level window in pixels. While it is being created the window
    // system hands it to owner.attachNativeWindow and routes its messages to owner.dispatch.
    // Null when creation fails.
    virtual NativeWindow createWindow(const std::wstring &title, Rect pixels, Win32Window &owner) = 0;
    // Destroys a window; its owner receives Message::Destroy on the way.
    virtual void destroyWindow(NativeWindow window) = 0;
    virtual MessageResult defaultProcessing(NativeWindow window, const WindowMessage &message) = 0;
    virtual Rect clientRect(NativeWindow window) = 0;
    virtual void showNormal(NativeWindow window) = 0;
    // Moves and sizes without changing the z-order or activating.
    virtual void setWindowPosition(NativeWindow window, Rect rect) = 0;
    virtual void setParent(NativeWindow child, NativeWindow parent) = 0;
    virtual void moveWindow(NativeWindow window, Rect rect) = 0;
    virtual void setFocus(NativeWindow window) = 0;
    // The system's "AppsUseLightTheme" value; none when it cannot be read.
    virtual std::optional<std::uint32_t> appsUseLightTheme() = 0;
    virtual void setDarkTitleBar(NativeWindow window, bool dark) = 0;
    virtual void postQuit(int exitCode) = 0;
};

// One running engine and its view. Destroying it stops the engine and frees the view.
class ViewController
{
public:
    virtual ~ViewController() = default;

    virtual bool hasEngine() const = 0;
    virtual bool hasView() const = 0;
    virtual NativeWindow viewWindow() = 0;
    // The engine's answer when it handled the message, else none.
    virtual std::optional<MessageResult> offerMessage(NativeWindow window, const WindowMessage &message) = 0;
    virtual void reloadSystemFonts() = 0;
    // Called once, after the engine has drawn its next frame.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
    virtual void forceRedraw() = 0;
    virtual PluginRegistrarRef pluginRegistrar(const std::string &pluginName) = 0;
};

// The UI engine's embedding library.
class EngineLibrary
{
public:
    virtual ~EngineLibrary() = default;

    virtual std::unique_ptr<ViewController> createViewController(int width, int height,
                                                                 const EngineProject &project) = 0;
    virtual void resyncOutputStreams() = 0;
};

// The platform plugin libraries, each with one registration function.
class PluginLibraries
{
public:
    virtual ~PluginLibraries() = default;

    virtual void registerPlugin(const std::string &pluginName, PluginRegistrarRef registrar) = 0;
};
