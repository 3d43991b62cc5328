#ifndef _WIN32

#include "runner/qtports.h"

#include "runner/win32window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace {

QString programFolderPath(const std::wstring &relativePath)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromStdWString(relativePath));
}

QRect toQRect(Rect rect)
{
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

// The top-level window. Its events reach the window base as the messages it handles.
class HostWidget final : public QWidget
{
public:
    explicit HostWidget(Win32Window &owner) : m_owner(&owner) {}

    // Destroys the window the way the system would: the owner hears Message::Destroy first.
    void destroyNative()
    {
        if (m_destroying)
            return;
        m_destroying = true;
        send(Message::Destroy);
        m_owner = nullptr;
        hide();
        deleteLater();
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Closing is the window base's decision (its default processing destroys the window).
        event->ignore();
        send(Message::Close);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        send(Message::Size);
    }

    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        switch (event->type()) {
        case QEvent::ActivationChange:
            send(Message::Activate, isActiveWindow() ? 1 : 0);
            break;
        case QEvent::ApplicationFontChange:
            send(Message::FontChange);
            break;
        case QEvent::ThemeChange:
            send(Message::DwmColorizationColorChanged);
            break;
        default:
            break;
        }
        return handled;
    }

private:
    void send(unsigned id, std::uintptr_t wparam = 0)
    {
        if (m_owner)
            m_owner->dispatch(this, WindowMessage{id, wparam, 0});
    }

    Win32Window *m_owner;
    bool m_destroying = false;
};

QWidget *widget(NativeWindow window)
{
    return static_cast<QWidget *>(window);
}

} // namespace

RunnerApplication::RunnerApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_fontDatabaseWarmUp([] { QFontDatabase::families(); })
{
}

bool RunnerApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        report(error.what());
    } catch (...) {
        report("Unknown error");
    }
    return false;
}

void RunnerApplication::report(const char *error)
{
    if (m_host && m_host->reportDispatchError)
        m_host->reportDispatchError(error);
    else
        std::fprintf(stderr, "[platform] %s\n", error);
}

// A Linux process keeps the streams its parent gave it, so it counts as attached.
bool QtProcess::attachParentConsole()
{
    return true;
}

bool QtProcess::debuggerPresent()
{
    return false;
}

bool QtProcess::allocateConsole()
{
    return false;
}

void QtProcess::redirectStandardStreamsToConsole()
{
}

// There is no COM apartment to set up outside Windows.
void QtProcess::initialiseCom()
{
}

void QtProcess::uninitialiseCom()
{
}

std::optional<std::vector<std::u16string>> QtProcess::commandLineArguments()
{
    std::vector<std::u16string> arguments;
    for (const QString &argument : QCoreApplication::arguments())
        arguments.emplace_back(reinterpret_cast<const char16_t *>(argument.utf16()), argument.size());
    return arguments;
}

void QtProcess::runMessageLoop()
{
    QCoreApplication::exec();
}

QtWindowSystem::QtWindowSystem()
{
    // Quitting is the window base's decision, not a side effect of hiding the last window.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Qt needs no window class.
void QtWindowSystem::registerWindowClass()
{
}

void QtWindowSystem::unregisterWindowClass()
{
}

// Qt's coordinates are already device-independent: one logical unit per pixel here.
unsigned QtWindowSystem::dpiNear(Point)
{
    return 96;
}

NativeWindow QtWindowSystem::createWindow(const std::wstring &title, Rect pixels, Win32Window &owner)
{
    auto *window = new HostWidget(owner);
    window->setWindowTitle(QString::fromStdWString(title));
    window->setGeometry(toQRect(pixels));
    owner.attachNativeWindow(window);
    return window;
}

void QtWindowSystem::destroyWindow(NativeWindow window)
{
    static_cast<HostWidget *>(window)->destroyNative();
}

MessageResult QtWindowSystem::defaultProcessing(NativeWindow window, const WindowMessage &message)
{
    if (message.id == Message::Close)
        destroyWindow(window);
    return 0;
}

Rect QtWindowSystem::clientRect(NativeWindow window)
{
    const QRect rect = widget(window)->rect();
    return Rect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

void QtWindowSystem::showNormal(NativeWindow window)
{
    widget(window)->showNormal();
}

void QtWindowSystem::setWindowPosition(NativeWindow window, Rect rect)
{
    widget(window)->setGeometry(toQRect(rect));
}

void QtWindowSystem::setParent(NativeWindow child, NativeWindow parent)
{
    QWidget *view = widget(child);
    view->setParent(widget(parent));
    // A child window stays visible inside its parent, as on Windows.
    view->show();
}

void QtWindowSystem::moveWindow(NativeWindow window, Rect rect)
{
    widget(window)->setGeometry(toQRect(rect));
}

void QtWindowSystem::setFocus(NativeWindow window)
{
    widget(window)->setFocus(Qt::ActiveWindowFocusReason);
}

// The desktop's theme reaches Qt's title bars without help; there is no registry to read.
std::optional<std::uint32_t> QtWindowSystem::appsUseLightTheme()
{
    return std::nullopt;
}

void QtWindowSystem::setDarkTitleBar(NativeWindow, bool)
{
}

void QtWindowSystem::postQuit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

QtViewController::QtViewController(const QString &libraryPath, const QString &assetsPath, QSize size)
    : m_library(libraryPath)
    , m_assetsPath(assetsPath.toUtf8())
{
    if (!m_library.load()) {
        std::fprintf(stderr, "Could not load the application: %s\n", qPrintable(m_library.errorString()));
        return;
    }
    const auto appMain = reinterpret_cast<QuorvaneAppMain>(m_library.resolve(QuorvaneAppMainSymbol));
    if (!appMain) {
        std::fprintf(stderr, "The application has no entry: %s\n", qPrintable(m_library.errorString()));
        return;
    }

    m_view = new QWidget;
    m_view->resize(size);
    m_host = QuorvaneHost{QuorvaneHostAbiVersion, m_view.data(), m_assetsPath.constData(), nullptr};
    if (appMain(&m_host) != 0) {
        std::fprintf(stderr, "The application could not start in this program.\n");
        return;
    }
    m_started = true;
    if (auto *application = dynamic_cast<RunnerApplication *>(QCoreApplication::instance()))
        application->setDispatchErrorHost(&m_host);
}

QtViewController::~QtViewController()
{
    if (auto *application = dynamic_cast<RunnerApplication *>(QCoreApplication::instance()))
        application->setDispatchErrorHost(nullptr);
    delete m_view.data();
}

// The app receives its Qt events directly; nothing is routed through the window base.
std::optional<MessageResult> QtViewController::offerMessage(NativeWindow, const WindowMessage &)
{
    return std::nullopt;
}

void QtViewController::reloadSystemFonts()
{
    if (m_view) {
        m_view->updateGeometry();
        m_view->update();
    }
}

void QtViewController::setNextFrameCallback(std::function<void()> callback)
{
    m_nextFrame = std::move(callback);
}

void QtViewController::forceRedraw()
{
    if (m_view)
        QTimer::singleShot(0, m_view.data(), [this] { drawFrame(); });
}

void QtViewController::drawFrame()
{
    // Qt paints a window only while it is exposed: the hidden view's frame is made ready here
    // (styles polished, layouts settled) and painted by the window as it appears. Rendering it
    // off-screen instead painted every widget twice before the first frame reached the screen.
    m_view->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (std::function<void()> callback = std::exchange(m_nextFrame, nullptr))
        callback();
}

PluginRegistrarRef QtViewController::pluginRegistrar(const std::string &pluginName)
{
    const auto it = m_registrars.try_emplace(pluginName).first;
    it->second = QuorvanePluginRegistrar{&m_host, it->first.c_str()};
    return &it->second;
}

std::unique_ptr<ViewController> QtEngineLibrary::createViewController(int width, int height,
                                                                      const EngineProject &project)
{
    m_libraryPath = programFolderPath(project.applicationLibraryPath);
    return std::make_unique<QtViewController>(m_libraryPath, programFolderPath(project.assetsPath),
                                              QSize(width, height));
}

// The process's streams are already the engine's.
void QtEngineLibrary::resyncOutputStreams()
{
}

void QtEngineLibrary::registerPlugin(const std::string &pluginName, PluginRegistrarRef registrar)
{
    QLibrary library(m_libraryPath);
    const QByteArray symbol = QByteArray(QuorvanePluginSymbolPrefix) + QByteArray::fromStdString(pluginName);
    const auto registration = reinterpret_cast<QuorvanePluginRegistration>(library.resolve(symbol.constData()));
    if (!registration) {
        std::fprintf(stderr, "The application has no %s.\n", pluginName.c_str());
        return;
    }
    registration(static_cast<QuorvanePluginRegistrar *>(registrar));
}

#endif
