#pragma once

#include <QPointer>
#include <QWidget>

class AppContext;
class AppLockScreen;
class QStackedLayout;

// Lays the lock screen over its child while the app is locked and a user is signed in. The
// child stays in place underneath, so nothing of its state is lost, but it is disabled: no
// key, shortcut, click or accessibility action reaches it while the lock holds.
class AppLockGate final : public QWidget
{
    Q_OBJECT

public:
    AppLockGate(AppContext &context, QWidget *child, QWidget *parent = nullptr);

    // The lock screen on show, or null.
    AppLockScreen *lockScreen() const;

private:
    void showLock(bool shown);

    AppContext &m_context;
    QWidget *m_child;
    QStackedLayout *m_stack;
    QPointer<AppLockScreen> m_screen;
    bool m_shown = false;
};
