/*
 * In-memory ports that let tests run the runner's window and start-up code without real windows,
 * engine or console. Public fields set beforehand choose the answers, and logs and lists show
 * afterwards what was asked. FakeWindowSystem also talks back: it hands a new window to its owner
 * and sends the owner Message::Destroy when the window goes. FakeEngineLibrary creates
 * FakeViewControllers, which write to the library's EngineRecord, so the record can still be read
 * after a controller is gone.
 */
#pragma once

#include "runner/ports.h"
#include "runner/win32window.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Window, engine and process ports that record what the runner asks of them.

class FakeWindowSystem final : public WindowSystem
{
public:
    void registerWindowClass() override
    {
        log.push_back("registerClass");
        classRegistered = true;
    }

    // As on Windows, a class that still has a window cannot be unregistered.
    void unregisterWindowClass() override
    {
        log.push_back("unregisterClass");
        if (liveWindows.empty())
            classRegistered = false;
    }

    // The point is ignored; a test that needs another scale sets dpi.
    unsigned dpiNear(Point) override { return dpi; }

    NativeWindow createWindow(const std::wstring &title, Rect pixels, Win32Window &owner) override
    {
        log.push_back("create");
        createdTitle = title;
        createdRect = pixels;
        // The request is logged and its title and rectangle kept before the failure, so a failed
        // creation still counts as "create" but has no handle and no owner.
        if (failCreation)
            return nullptr;
        // The address of an array element serves as a handle that is unique and never null. Slots
        // are not reused, so one instance has handles for eight windows.
        NativeWindow window = &windows[nextWindow++];
        lastWindow = window;
        liveWindows.insert(window);
        owners[window] = &owner;
        // The owner learns its handle before createWindow() returns, so code running inside the
        // attach can already use it.
        owner.attachNativeWindow(window);
        return window;
    }

    void destroyWindow(NativeWindow window) override
    {
        log.push_back("destroy");
        // As on Windows, the owner hears Message::Destroy while its window still exists.
        if (Win32Window *owner = owners[window]) {
            // Erased before the dispatch: if the owner destroys the same window again while
            // handling the message, the lookup finds null and no second Message::Destroy is sent.
            owners.erase(window);
            owner->dispatch(window, WindowMessage{Message::Destroy, 0, 0});
        }
        // Removed only after the owner has been told, so during the message the window still
        // counts as live and holds the class.
        liveWindows.erase(window);
    }

    MessageResult defaultProcessing(NativeWindow, const WindowMessage &message) override
    {
        log.push_back("default " + std::to_string(message.id));
        // A value of its own, so tests can tell the default answer from the engine's 42.
        return -1;
    }

    Rect clientRect(NativeWindow) override { return clientArea; }
    void showNormal(NativeWindow) override { log.push_back("show"); }
    void setWindowPosition(NativeWindow, Rect rect) override { positions.push_back(rect); }
    void setParent(NativeWindow, NativeWindow) override { log.push_back("setParent"); }
    void moveWindow(NativeWindow, Rect rect) override { moves.push_back(rect); }
    void setFocus(NativeWindow) override { log.push_back("focus"); }
    std::optional<std::uint32_t> appsUseLightTheme() override { return lightTheme; }
    void setDarkTitleBar(NativeWindow, bool dark) override { darkTitleBar.push_back(dark); }
    void postQuit(int exitCode) override { quitCodes.push_back(exitCode); }

    int count(const std::string &entry) const
    {
        // Entries must match in full: "default 256" does not count "default 257".
        return int(std::count(log.begin(), log.end(), entry));
    }

    unsigned dpi = 96;
    bool failCreation = false;
    // Smaller than the 1280 by 720 window the host tests ask for, so mixing up client size and
    // window size would show.
    Rect clientArea{0, 0, 1264, 681};
    // Empty until a test sets it, so by default no theme value is reported.
    std::optional<std::uint32_t> lightTheme;

    std::vector<std::string> log;
    bool classRegistered = false;
    NativeWindow lastWindow = nullptr;
    std::wstring createdTitle;
    Rect createdRect;
    std::vector<Rect> positions;
    std::vector<Rect> moves;
    std::vector<bool> darkTitleBar;
    std::vector<int> quitCodes;

private:
    char windows[8] = {};
    int nextWindow = 0;
    std::map<NativeWindow, Win32Window *> owners;
    std::set<NativeWindow> liveWindows;
};

// Kept apart from the controller that fills it, so tests can still see the calls, and that alive
// went false, after the controller is destroyed.
struct EngineRecord
{
    std::vector<std::string> calls;
    std::vector<std::string> registrarsAsked;
    std::map<std::string, PluginRegistrarRef> registrarsGiven;
    // Stored and not called; a test calls it to play the engine's first frame.
    std::function<void()> nextFrame;
    bool alive = false;
};

class FakeViewController final : public ViewController
{
public:
    // Keeps a reference to the record, which must outlive the controller because the destructor
    // writes to it.
    FakeViewController(EngineRecord &record, bool engine, bool view)
        : m_record(record), m_engine(engine), m_view(view)
    {
        m_record.alive = true;
    }
    ~FakeViewController() override { m_record.alive = false; }

    bool hasEngine() const override { return m_engine; }
    bool hasView() const override { return m_view; }
    NativeWindow viewWindow() override { return &m_viewWindow; }
    // A value means the engine has handled the message; nullopt passes it on to the window.
    std::optional<MessageResult> offerMessage(NativeWindow, const WindowMessage &message) override
    {
        if (message.id == handledMessage)
            return 42;
        return std::nullopt;
    }
    void reloadSystemFonts() override { m_record.calls.push_back("reloadFonts"); }
    void setNextFrameCallback(std::function<void()> callback) override
    {
        m_record.calls.push_back("setNextFrame");
        m_record.nextFrame = std::move(callback);
    }
    void forceRedraw() override { m_record.calls.push_back("redraw"); }
    PluginRegistrarRef pluginRegistrar(const std::string &pluginName) override
    {
        m_record.registrarsAsked.push_back(pluginName);
        // Map nodes do not move when others are added, so the address stays a valid registrar for
        // the controller's lifetime. Asking again under the same name returns the same one.
        PluginRegistrarRef registrar = &m_registrars[pluginName];
        m_record.registrarsGiven[pluginName] = registrar;
        return registrar;
    }

    unsigned handledMessage = 0x0100;

private:
    EngineRecord &m_record;
    bool m_engine;
    bool m_view;
    char m_viewWindow = 0;
    std::map<std::string, char> m_registrars;
};

class FakeEngineLibrary final : public EngineLibrary
{
public:
    std::unique_ptr<ViewController> createViewController(int width, int height,
                                                         const EngineProject &project) override
    {
        createdSize = Size{width, height};
        createdProject = project;
        // A controller is returned even when the engine or view is switched off; the failure shows
        // only through hasEngine() and hasView().
        return std::make_unique<FakeViewController>(record, withEngine, withView);
    }
    void resyncOutputStreams() override { record.calls.push_back("resyncStreams"); }

    bool withEngine = true;
    bool withView = true;
    EngineRecord record;
    Size createdSize;
    EngineProject createdProject;
};

// The two lists grow together, so entry i of one belongs to entry i of the other.
class FakePluginLibraries final : public PluginLibraries
{
public:
    void registerPlugin(const std::string &pluginName, PluginRegistrarRef registrar) override
    {
        registered.push_back(pluginName);
        registrars.push_back(registrar);
    }

    std::vector<std::string> registered;
    std::vector<PluginRegistrarRef> registrars;
};

class FakeProcess final : public ProcessPort
{
public:
    // The call is logged before the configured answer is returned, so refused attempts also appear
    // in the order of events.
    bool attachParentConsole() override { log.push_back("attach"); return hasParentConsole; }
    bool debuggerPresent() override { log.push_back("debugger?"); return underDebugger; }
    bool allocateConsole() override { log.push_back("allocConsole"); return canAllocate; }
    void redirectStandardStreamsToConsole() override { log.push_back("redirectStreams"); }
    void initialiseCom() override { log.push_back("comInit"); }
    void uninitialiseCom() override { log.push_back("comUninit"); }
    // Leaves no log entry, unlike the other calls here.
    std::optional<std::vector<std::u16string>> commandLineArguments() override { return arguments; }
    // Returns at once instead of waiting for messages. Whatever must happen while the application
    // runs goes into duringLoop, which is called after "loop" is logged.
    void runMessageLoop() override
    {
        log.push_back("loop");
        if (duringLoop)
            duringLoop();
    }

    bool hasParentConsole = true;
    bool underDebugger = false;
    bool canAllocate = true;
    // Holds only a program name, with no further arguments, until a test replaces it.
    std::optional<std::vector<std::u16string>> arguments = std::vector<std::u16string>{u"Quorvane Admin.exe"};
    std::function<void()> duringLoop;
    std::vector<std::string> log;
};
