#pragma once

#include <QObject>

// Tells when the app goes to the background and when it comes back to the foreground.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // Hidden or paused: minimised, or hidden by the system. Losing focus to another window
    // does not count.
    void wentToBackground();
    void resumed();
};

// Resumed = the application becomes active again after having been inactive, hidden or
// suspended. Background = the application is hidden or suspended, or a window of it is
// minimised or hidden (desktop window managers leave the application merely inactive then).
class QtAppLifecycle final : public AppLifecycle
{
    Q_OBJECT
public:
    explicit QtAppLifecycle(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterBackground();
    void becomeActive();

    bool m_wasInactive = false;
    bool m_inBackground = false;
};
