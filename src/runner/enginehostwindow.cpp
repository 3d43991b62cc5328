/*
 * Creates the engine's view once the native window exists, registers the plugins, embeds the view
 * and waits for a frame before revealing the window. The view controller is dropped when the
 * window is destroyed, and messages reach the base class only if the engine leaves them
 * unanswered.
 */
#include "runner/enginehostwindow.h"

#include "runner/ports.h"

void registerAllPlugins(ViewController &engine, PluginLibraries &plugins)
{
    for (const char *name : PluginRegistrationOrder)
        plugins.registerPlugin(name, engine.pluginRegistrar(name));
}

EngineHostWindow::EngineHostWindow(WindowSystem &windowSystem, EngineLibrary &engineLibrary,
                                   PluginLibraries &plugins, EngineProject project)
    : Win32Window(windowSystem)
    , m_engineLibrary(engineLibrary)
    , m_plugins(plugins)
    , m_project(std::move(project))
{
}

EngineHostWindow::~EngineHostWindow()
{
    m_viewController.reset();
}

bool EngineHostWindow::onWindowCreated()
{
    if (!Win32Window::onWindowCreated())
        return false;

    const Rect frame = clientArea();
    // Frees an earlier engine first; assignment alone would keep it alive while its replacement is
    // created.
    m_viewController.reset();
    m_viewController = m_engineLibrary.createViewController(frame.width(), frame.height(), m_project);
    if (!m_viewController || !m_viewController->hasEngine() || !m_viewController->hasView())
        return false;

    registerAllPlugins(*m_viewController, m_plugins);
    embedContent(m_viewController->viewWindow());
    // Set before the redraw is requested, so that the frame it brings cannot pass without
    // revealing the window.
    m_viewController->setNextFrameCallback([this] { reveal(); });
    m_viewController->forceRedraw();
    return true;
}

void EngineHostWindow::onWindowDestroyed()
{
    // reset() clears the pointer before deleting, so a message that arrives during the teardown
    // skips the engine.
    m_viewController.reset();
}

MessageResult EngineHostWindow::handleMessage(NativeWindow window, const WindowMessage &message)
{
    if (m_viewController) {
        if (const std::optional<MessageResult> result = m_viewController->offerMessage(window, message))
            return *result;
    }
    if (message.id == Message::FontChange && m_viewController)
        m_viewController->reloadSystemFonts();
    return Win32Window::handleMessage(window, message);
}
