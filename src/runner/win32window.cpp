/*
 * Gives a top-level window its life cycle: creation scaled to the monitor, message handling,
 * embedded content and teardown. open creates the window through the window system, whose messages
 * come back through dispatch to handleMessage. The window class is shared by the process, so a
 * count of live objects decides when it is unregistered. Destruction can start from the object or
 * from the system, and both ways meet in destroy.
 */
#include "runner/win32window.h"

#include "runner/ports.h"

namespace {

// Process-wide window state, used from the UI thread only.
int liveWindows = 0;
bool classRegistered = false;

constexpr double BaseDpi = 96.0;

// Drops the fraction: 15 at a scale of 1.25 is 18.75 and gives 18.
int scaled(int logical, double scale)
{
    return static_cast<int>(logical * scale);
}

} // namespace

Win32Window::Win32Window(WindowSystem &windowSystem)
    : m_windowSystem(windowSystem)
{
    ++liveWindows;
}

Win32Window::~Win32Window()
{
    // The count must fall first, so that destroy sees zero for the last object and unregisters the
    // class.
    --liveWindows;
    destroy();
}

int Win32Window::liveWindowCount()
{
    return liveWindows;
}

bool Win32Window::isClassRegistered()
{
    return classRegistered;
}

bool Win32Window::open(const std::wstring &title, Point origin, Size size)
{
    // Closes an earlier window on reopening. This object is itself counted, so the class stays
    // registered.
    destroy();
    if (!classRegistered) {
        m_windowSystem.registerWindowClass();
        classRegistered = true;
    }

    const double scale = m_windowSystem.dpiNear(origin) / BaseDpi;
    const int x = scaled(origin.x, scale);
    const int y = scaled(origin.y, scale);
    // At 144 DPI the scale is 1.5: origin 10,10 and size 1280x720 give the rectangle 15,15 to
    // 1935,1095.
    const Rect pixels{x, y, x + scaled(size.width, scale), y + scaled(size.height, scale)};
    if (!m_windowSystem.createWindow(title, pixels, *this))
        return false;

    // Relies on m_window having been set while the window was being created; createWindow's result
    // is used just as a success test.
    applySystemTheme(m_window);
    return onWindowCreated();
}

void Win32Window::destroy()
{
    // Runs on each call, even without a window and again when Message::Destroy re-enters, so
    // overrides must bear repeated calls.
    onWindowDestroyed();
    if (m_window) {
        NativeWindow window = m_window;
        // Cleared before the call because destroying sends Message::Destroy, which enters destroy
        // again and must find no window left to destroy.
        m_window = nullptr;
        m_windowSystem.destroyWindow(window);
    }
    // Not gated on the flag: inside the window's own Message::Destroy the system refuses to
    // unregister a class that still has a window (yet the flag gets cleared), so the call made
    // once the window is gone must still happen.
    if (liveWindows == 0) {
        m_windowSystem.unregisterWindowClass();
        classRegistered = false;
    }
}

void Win32Window::embedContent(NativeWindow child)
{
    m_childContent = child;
    m_windowSystem.setParent(child, m_window);
    // Comes after setParent, because a child's position is relative to its parent's client area.
    m_windowSystem.moveWindow(child, clientArea());
    m_windowSystem.setFocus(m_childContent);
}

Rect Win32Window::clientArea() const
{
    return m_window ? m_windowSystem.clientRect(m_window) : Rect{};
}

void Win32Window::reveal()
{
    if (m_window)
        m_windowSystem.showNormal(m_window);
}

MessageResult Win32Window::dispatch(NativeWindow window, const WindowMessage &message)
{
    return handleMessage(window, message);
}

MessageResult Win32Window::handleMessage(NativeWindow window, const WindowMessage &message)
{
    switch (message.id) {
    case Message::Destroy:
        // The system is already destroying the window, so the handle is dropped to keep destroy
        // from doing it a second time.
        m_window = nullptr;
        destroy();
        if (m_quitOnClose)
            m_windowSystem.postQuit(0);
        return 0;
    case Message::DpiChanged: {
        const auto *suggested = reinterpret_cast<const Rect *>(message.lparam);
        if (suggested)
            m_windowSystem.setWindowPosition(window, *suggested);
        return 0;
    }
    case Message::Size:
        if (m_childContent)
            m_windowSystem.moveWindow(m_childContent, clientArea());
        return 0;
    case Message::Activate:
        if (m_childContent)
            m_windowSystem.setFocus(m_childContent);
        return 0;
    case Message::DwmColorizationColorChanged:
        applySystemTheme(window);
        return 0;
    default:
        return m_windowSystem.defaultProcessing(window, message);
    }
}

bool Win32Window::onWindowCreated()
{
    return true;
}

void Win32Window::onWindowDestroyed()
{
}

void Win32Window::applySystemTheme(NativeWindow window)
{
    const std::optional<std::uint32_t> appsUseLightTheme = m_windowSystem.appsUseLightTheme();
    // With no stored preference the title bar is left as it is; a stored 0 means dark.
    if (!appsUseLightTheme)
        return;
    m_windowSystem.setDarkTitleBar(window, *appsUseLightTheme == 0);
}
