#pragma once

#include "runner/windowtypes.h"

#include <string>

class WindowSystem;

// The base of the program's top-level window: registers the window class once per process,
// creates the native window hidden and scaled to its monitor's DPI, routes its messages to
// handleMessage, follows the system's dark or light app theme in the title bar, keeps one
// child (the engine's view) filling the client area, and ends the message loop when the
// window is destroyed, if asked to.
class Win32Window
{
public:
    explicit Win32Window(WindowSystem &windowSystem);
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Origin and size in logical units (96 DPI). True when the native window exists and
    // onWindowCreated agreed.
    bool open(const std::wstring &title, Point origin, Size size);
    void destroy();
    void setQuitOnClose(bool quitOnClose) { m_quitOnClose = quitOnClose; }
    void embedContent(NativeWindow child);
    Rect clientArea() const;
    // Shows the window in its normal (restored) state.
    void reveal();
    NativeWindow nativeWindow() const { return m_window; }

    // For the window system: the native window being created for this object, and every
    // message it receives afterwards.
    void attachNativeWindow(NativeWindow window) { m_window = window; }
    MessageResult dispatch(NativeWindow window, const WindowMessage &message);

    static int liveWindowCount();
    static bool isClassRegistered();

protected:
    virtual MessageResult handleMessage(NativeWindow window, const WindowMessage &message);
    virtual bool onWindowCreated();
    virtual void onWindowDestroyed();

    void applySystemTheme(NativeWindow window);
    WindowSystem &windowSystem() const { return m_windowSystem; }

private:
    WindowSystem &m_windowSystem;
    bool m_quitOnClose = false;
    NativeWindow m_window = nullptr;
    NativeWindow m_childContent = nullptr;
};
