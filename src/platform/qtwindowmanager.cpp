/*
 * Works on the top-level window that holds the host view, looked up afresh through window() in
 * each operation. Without a view, window() throws std::runtime_error, so callers must expect that
 * from the plain getters too. Leaving the full-screen, maximised or minimised state goes through
 * clearState(), which drops one flag and keeps the others.
 */
#include "platform/qtwindowmanager.h"

#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

QtWindowManager::QtWindowManager(QWidget *hostView)
    : m_hostView(hostView)
{
}

QWidget &QtWindowManager::window() const
{
    if (!m_hostView)
        throw std::runtime_error("The main window is gone.");
    return *m_hostView->window();
}

void QtWindowManager::initialise()
{
    // Called for its check alone: it throws when there is no view.
    window();
}

QCoro::Task<> QtWindowManager::waitUntilReadyToShow()
{
    // The host window exists before the application starts.
    window();
    co_return;
}

bool QtWindowManager::isFullScreen() const
{
    return window().isFullScreen();
}

void QtWindowManager::leaveFullScreen()
{
    clearState(Qt::WindowFullScreen);
}

bool QtWindowManager::isMaximized() const
{
    return window().isMaximized();
}

void QtWindowManager::unmaximize()
{
    clearState(Qt::WindowMaximized);
}

bool QtWindowManager::isMinimized() const
{
    return window().isMinimized();
}

void QtWindowManager::restore()
{
    clearState(Qt::WindowMinimized);
}

void QtWindowManager::clearState(Qt::WindowState state)
{
    // Changing the state flags keeps a hidden window hidden, unlike showNormal().
    QWidget &w = window();
    // A window that was maximised before it was minimised loses only the minimised flag in
    // restore() and comes back maximised.
    w.setWindowState(w.windowState() & ~state);
}

void QtWindowManager::setSize(QSize size)
{
    window().resize(size);
}

void QtWindowManager::center()
{
    QWidget &w = window();
    const QScreen *screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        throw std::runtime_error("No screen to centre the window on.");
    QRect frame = w.frameGeometry();
    // The frame is centred because move() places the frame's corner. An 800 by 600 frame in an
    // available area of 1920 by 1040 at 0,0 has its centre put at 959,519 and its corner at
    // 560,220.
    frame.moveCenter(screen->availableGeometry().center());
    w.move(frame.topLeft());
}

void QtWindowManager::setMinimumSize(QSize size)
{
    window().setMinimumSize(size);
}

void QtWindowManager::setTitle(const QString &title)
{
    window().setWindowTitle(title);
}

void QtWindowManager::show()
{
    QWidget &w = window();
    // Showing comes first, since a hidden window cannot be activated.
    w.show();
    w.raise();
    w.activateWindow();
}

void QtWindowManager::focus()
{
    QWidget &w = window();
    w.activateWindow();
    w.setFocus(Qt::ActiveWindowFocusReason);
}
