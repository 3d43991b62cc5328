#pragma once

#include <QCoroTask>
#include <QSize>
#include <QString>

// The console's main window as the application controls it. Calls may throw when the
// platform fails.
class WindowManager
{
public:
    virtual ~WindowManager() = default;

    virtual void initialise() = 0;
    // Completes once the window can be shown.
    virtual QCoro::Task<> waitUntilReadyToShow() = 0;

    virtual bool isFullScreen() const = 0;
    virtual void leaveFullScreen() = 0;
    virtual bool isMaximized() const = 0;
    virtual void unmaximize() = 0;
    virtual bool isMinimized() const = 0;
    virtual void restore() = 0;

    virtual void setSize(QSize size) = 0;
    virtual void center() = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void setTitle(const QString &title) = 0;
    // Shows the window as the active window.
    virtual void show() = 0;
    virtual void focus() = 0;
};
