#pragma once

#ifndef _WIN32

#include "runner/hostabi.h"
#include "runner/ports.h"

#include <QApplication>
#include <QLibrary>
#include <QPointer>
#include <QWidget>

#include <map>
#include <thread>

// The runner's Linux/Qt ports: a top-level QWidget stands in for the Win32 window and maps Qt
// events to the window messages the window base handles; the "engine" is the application
// library (data/app.so) loaded with QLibrary, which also carries the platform plugins.

// Catches exceptions that escape an event handler and hands them to the app's error hook, so
// that one failing handler does not end the process.
class RunnerApplication final : public QApplication
{
public:
    RunnerApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
    void setDispatchErrorHost(QuorvaneHost *host) { m_host = host; }

private:
    void report(const char *error);

    QuorvaneHost *m_host = nullptr;
    // Reads the system's fonts while the main thread loads the application library; the first
    // page would otherwise wait for it. Joined before the application goes.
    std::jthread m_fontDatabaseWarmUp;
};

class QtProcess final : public ProcessPort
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

class QtWindowSystem final : public WindowSystem
{
public:
    QtWindowSystem();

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

// The application library as the UI engine: its entry builds the app inside the view.
class QtViewController final : public ViewController
{
public:
    QtViewController(const QString &libraryPath, const QString &assetsPath, QSize size);
    ~QtViewController() override;

    bool hasEngine() const override { return m_started; }
    bool hasView() const override { return !m_view.isNull(); }
    NativeWindow viewWindow() override { return m_view.data(); }
    std::optional<MessageResult> offerMessage(NativeWindow window, const WindowMessage &message) override;
    void reloadSystemFonts() override;
    void setNextFrameCallback(std::function<void()> callback) override;
    void forceRedraw() override;
    PluginRegistrarRef pluginRegistrar(const std::string &pluginName) override;

private:
    void drawFrame();

    QLibrary m_library;
    QByteArray m_assetsPath;
    QPointer<QWidget> m_view;
    QuorvaneHost m_host{};
    bool m_started = false;
    std::function<void()> m_nextFrame;
    std::map<std::string, QuorvanePluginRegistrar> m_registrars;
};

// Creates view controllers from the application library, and registers the plugins that the
// same library carries.
class QtEngineLibrary final : public EngineLibrary, public PluginLibraries
{
public:
    std::unique_ptr<ViewController> createViewController(int width, int height,
                                                         const EngineProject &project) override;
    void resyncOutputStreams() override;
    void registerPlugin(const std::string &pluginName, PluginRegistrarRef registrar) override;

private:
    QString m_libraryPath;
};

#endif
