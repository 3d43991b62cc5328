/*
 * Puts the runner's ports onto Win32 and the engine's C interface. A window's owner travels
 * through CreateWindowExW to windowProcedure, which stores it with the window and then hands it
 * the messages that follow; the owner calls back into Win32WindowSystem to act on them. A view
 * controller wraps one engine handle and releases it in its destructor. Posting a quit is what
 * normally ends the message loop.
 */
#ifdef _WIN32

#include "runner/win32ports.h"

#include "runner/enginehostwindow.h"
#include "runner/win32window.h"

#include <dwmapi.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstddef>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <utility>

// Message ids pass from windowProcedure to the window classes unconverted, so the portable
// constants must equal the system's.
static_assert(Message::Destroy == WM_DESTROY && Message::Size == WM_SIZE && Message::Activate == WM_ACTIVATE
              && Message::Close == WM_CLOSE && Message::FontChange == WM_FONTCHANGE
              && Message::DpiChanged == WM_DPICHANGED
              && Message::DwmColorizationColorChanged == WM_DWMCOLORIZATIONCOLORCHANGED);
// WM_DPICHANGED carries a pointer to a RECT that Win32Window reads as a Rect; a different layout
// would give it wrong coordinates.
static_assert(sizeof(Rect) == sizeof(RECT) && offsetof(Rect, left) == offsetof(RECT, left)
              && offsetof(Rect, top) == offsetof(RECT, top) && offsetof(Rect, right) == offsetof(RECT, right)
              && offsetof(Rect, bottom) == offsetof(RECT, bottom));
// commandLineArguments reads wchar_t strings as char16_t, which needs units of the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

constexpr wchar_t WindowClassName[] = L"QUORVANE_ADMIN_WINDOW";
constexpr int ApplicationIcon = 101;
constexpr DWORD ImmersiveDarkModeAttribute = 20;

HWND hwnd(NativeWindow window)
{
    return static_cast<HWND>(window);
}

// Windows 10 1607 and later scale the non-client area of a per-monitor window themselves once
// asked; older systems lack the function and keep unscaled frames.
void enableNonClientDpiScaling(HWND window)
{
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32)
        return;
    using EnableNonClientDpiScaling = BOOL(WINAPI *)(HWND);
    if (auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
            reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling"))))
        enable(window);
    // Balances LoadLibraryA, so the function pointer must not be kept beyond this point.
    FreeLibrary(user32);
}

// Links the system's messages to the C++ owner. The owner must stay alive as long as the window,
// because the window holds just a plain pointer to it.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        auto *owner = static_cast<Win32Window *>(create->lpCreateParams);
        // The owner is stored during WM_NCCREATE, so that the later creation messages, such as
        // WM_CREATE and WM_SIZE, already reach it. It also learns its handle here, before
        // CreateWindowExW has returned one.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        enableNonClientDpiScaling(window);
        owner->attachNativeWindow(window);
        // The default handling must still run: its nonzero result lets creation go on, and it sets
        // the window's title.
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto *owner = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return owner->dispatch(window, WindowMessage{message, wparam, lparam});
    // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no owner yet and get the
    // default handling.
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

bool Win32Process::attachParentConsole()
{
    return AttachConsole(ATTACH_PARENT_PROCESS) != 0;
}

bool Win32Process::debuggerPresent()
{
    return IsDebuggerPresent() != 0;
}

bool Win32Process::allocateConsole()
{
    return AllocConsole() != 0;
}

void Win32Process::redirectStandardStreamsToConsole()
{
    FILE *reopened = nullptr;
    freopen_s(&reopened, "CONOUT$", "w", stdout);
    // If stderr cannot be reopened, descriptor 2 is made a duplicate of stdout's, so that errors
    // go to the same place.
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    // Keeps std::cout and std::cerr in step with the C streams that were just reopened.
    std::ios::sync_with_stdio();
}

void Win32Process::initialiseCom()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void Win32Process::uninitialiseCom()
{
    CoUninitialize();
}

std::optional<std::vector<std::u16string>> Win32Process::commandLineArguments()
{
    int count = 0;
    wchar_t **split = CommandLineToArgvW(GetCommandLineW(), &count);
    // No value means that the split failed, which the caller can tell apart from an empty list.
    if (!split)
        return std::nullopt;
    std::vector<std::u16string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t *>(split[i]));
    // The array and its strings are a single allocation, so one call frees them all, and it must
    // come after the copies are made.
    LocalFree(split);
    return arguments;
}

void Win32Process::runMessageLoop()
{
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error. Comparing with > 0 ends the loop on
    // both, where a plain truth test would go on after an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32WindowSystem::registerWindowClass()
{
    // The zeroed structure leaves the background brush null, so the system does not fill the
    // client area before the content paints.
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(ApplicationIcon));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WindowClassName;
    RegisterClassW(&windowClass);
}

void Win32WindowSystem::unregisterWindowClass()
{
    UnregisterClassW(WindowClassName, GetModuleHandleW(nullptr));
}

unsigned Win32WindowSystem::dpiNear(Point point)
{
    // The nearest monitor is used when the point lies on none, so there is a monitor to ask even
    // for an off-screen origin.
    const HMONITOR monitor = MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
    return QuorvaneEngineGetDpiForMonitor(monitor);
}

NativeWindow Win32WindowSystem::createWindow(const std::wstring &title, Rect pixels, Win32Window &owner)
{
    // The last argument reaches windowProcedure as lpCreateParams and must be the Win32Window
    // itself, as it is cast back to that type. The rectangle is the outer frame, so the client
    // area comes out smaller. Without WS_VISIBLE the window stays hidden until showNormal.
    return CreateWindowExW(0, WindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, pixels.left, pixels.top,
                           pixels.width(), pixels.height(), nullptr, nullptr, GetModuleHandleW(nullptr), &owner);
}

void Win32WindowSystem::destroyWindow(NativeWindow window)
{
    // WM_DESTROY is delivered to the owner before this call returns, so the owner has to expect to
    // be re-entered.
    DestroyWindow(hwnd(window));
}

MessageResult Win32WindowSystem::defaultProcessing(NativeWindow window, const WindowMessage &message)
{
    return DefWindowProcW(hwnd(window), message.id, message.wparam, message.lparam);
}

Rect Win32WindowSystem::clientRect(NativeWindow window)
{
    RECT rect{};
    // The client rectangle starts at 0,0, so its right and bottom are the width and height. If the
    // call fails, the zeroed rectangle is returned.
    GetClientRect(hwnd(window), &rect);
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

void Win32WindowSystem::showNormal(NativeWindow window)
{
    ShowWindow(hwnd(window), SW_SHOWNORMAL);
}

void Win32WindowSystem::setWindowPosition(NativeWindow window, Rect rect)
{
    // SWP_NOZORDER makes the null insert-after handle ignored; together the flags move and resize
    // the window without raising or activating it.
    SetWindowPos(hwnd(window), nullptr, rect.left, rect.top, rect.width(), rect.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32WindowSystem::setParent(NativeWindow child, NativeWindow parent)
{
    SetParent(hwnd(child), hwnd(parent));
}

void Win32WindowSystem::moveWindow(NativeWindow window, Rect rect)
{
    MoveWindow(hwnd(window), rect.left, rect.top, rect.width(), rect.height(), TRUE);
}

void Win32WindowSystem::setFocus(NativeWindow window)
{
    SetFocus(hwnd(window));
}

std::optional<std::uint32_t> Win32WindowSystem::appsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The type filter makes a value that is not a DWORD fail like a missing one. Both give no
    // value, which differs from a stored 0.
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER,
                                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void Win32WindowSystem::setDarkTitleBar(NativeWindow window, bool dark)
{
    // The attribute is read as a four-byte BOOL, so a C++ bool must not be passed directly.
    const BOOL enabled = dark ? TRUE : FALSE;
    DwmSetWindowAttribute(hwnd(window), ImmersiveDarkModeAttribute, &enabled, sizeof(enabled));
}

void Win32WindowSystem::postQuit(int exitCode)
{
    // Makes GetMessageW return 0 once the queue is drained. runMessageLoop discards the exit code.
    PostQuitMessage(exitCode);
}

// Takes over the handle, which may be null after a failed creation; hasEngine and hasView then
// answer false.
Win32ViewController::Win32ViewController(QuorvaneEngineViewControllerRef controller)
    : m_controller(controller)
{
}

Win32ViewController::~Win32ViewController()
{
    if (m_controller)
        QuorvaneEngineViewControllerDestroy(m_controller);
}

bool Win32ViewController::hasEngine() const
{
    return m_controller && QuorvaneEngineViewControllerGetEngine(m_controller);
}

bool Win32ViewController::hasView() const
{
    return m_controller && QuorvaneEngineViewControllerGetView(m_controller);
}

NativeWindow Win32ViewController::viewWindow()
{
    // Does not test the controller for null itself, so hasView should be asked first.
    return QuorvaneEngineViewGetHwnd(QuorvaneEngineViewControllerGetView(m_controller));
}

std::optional<MessageResult> Win32ViewController::offerMessage(NativeWindow window, const WindowMessage &message)
{
    LRESULT result = 0;
    // A value means that the engine has handled the message and gives the result to return; no
    // value leaves it to the caller.
    if (QuorvaneEngineViewControllerHandleTopLevelWindowProc(m_controller, hwnd(window), message.id,
                                                            message.wparam, message.lparam, &result))
        return result;
    return std::nullopt;
}

void Win32ViewController::reloadSystemFonts()
{
    QuorvaneEngineReloadSystemFonts(QuorvaneEngineViewControllerGetEngine(m_controller));
}

void Win32ViewController::setNextFrameCallback(std::function<void()> callback)
{
    // There is one slot, so a second call before the frame replaces the waiting callback. It is
    // filled before the engine is told, and the engine gets a plain pointer to this object.
    m_nextFrame = std::move(callback);
    QuorvaneEngineSetNextFrameCallback(QuorvaneEngineViewControllerGetEngine(m_controller),
                                       &Win32ViewController::onNextFrame, this);
}

void Win32ViewController::onNextFrame(void *self)
{
    auto *controller = static_cast<Win32ViewController *>(self);
    // The slot is emptied before the call, so the callback runs once and may itself set a callback
    // for a later frame without losing it.
    if (std::function<void()> callback = std::exchange(controller->m_nextFrame, nullptr))
        callback();
}

void Win32ViewController::forceRedraw()
{
    QuorvaneEngineViewControllerForceRedraw(m_controller);
}

PluginRegistrarRef Win32ViewController::pluginRegistrar(const std::string &pluginName)
{
    return QuorvaneEngineGetPluginRegistrar(QuorvaneEngineViewControllerGetEngine(m_controller), pluginName.c_str());
}

std::unique_ptr<ViewController> Win32EngineLibrary::createViewController(int width, int height,
                                                                         const EngineProject &project)
{
    // These pointers borrow from the project's strings, which must not change while the array is
    // in use. The array itself ends with this function.
    std::vector<const char *> arguments;
    for (const std::string &argument : project.entryPointArguments)
        arguments.push_back(argument.c_str());
    const QuorvaneEngineProperties properties{
        project.assetsPath.c_str(),
        project.icuDataPath.c_str(),
        project.applicationLibraryPath.c_str(),
        project.entryPoint.empty() ? nullptr : project.entryPoint.c_str(),
        static_cast<int>(arguments.size()),
        arguments.data(),
    };
    // A controller object is returned even when the engine gives a null handle, so the caller must
    // check hasEngine and hasView, not the returned pointer.
    return std::make_unique<Win32ViewController>(QuorvaneEngineViewControllerCreate(width, height, &properties));
}

void Win32EngineLibrary::resyncOutputStreams()
{
    QuorvaneEngineResyncOutputStreams();
}

void Win32PluginLibraries::registerPlugin(const std::string &pluginName, PluginRegistrarRef registrar)
{
    using Registration = void (*)(QuorvanePluginRegistrarRef);
    // One entry per name of PluginRegistrationOrder, at the same place, so the two lists
    // cannot drift apart.
    static const Registration registrations[] = {
        AudioPlayerPluginRegisterWithRegistrar, ConnectivityPluginRegisterWithRegistrar,
        SecureStoragePluginRegisterWithRegistrar, DeviceAuthPluginRegisterWithRegistrar,
        PrintingPluginRegisterWithRegistrar, ScreenInfoPluginRegisterWithRegistrar,
        SharePluginRegisterWithRegistrar, UrlLauncherPluginRegisterWithRegistrar,
        WindowManagerPluginRegisterWithRegistrar,
    };
    // This compares the counts. The order has to be kept by hand, since the position of a name
    // selects its function.
    static_assert(std::size(registrations) == PluginRegistrationOrder.size());
    // A name that is not in the list registers nothing and reports nothing.
    for (std::size_t i = 0; i < PluginRegistrationOrder.size(); ++i) {
        if (pluginName == PluginRegistrationOrder[i]) {
            registrations[i](static_cast<QuorvanePluginRegistrarRef>(registrar));
            return;
        }
    }
}

#endif
