#pragma once

#include <QWidget>

class AppButton;
class AppLockController;
class AuthController;
class QLabel;

// Covers the window while the console is locked: a lock badge, the title, a line on how to
// unlock, the last unlock error, "Unlock" and "Sign out instead". It starts an unlock by
// itself once it is up, so the device prompt opens without a click.
class AppLockScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxColumnWidth = 360;

    AppLockScreen(AppLockController &lock, AuthController &auth, QWidget *parent = nullptr);

    AppButton *unlockButton() const { return m_unlock; }
    AppButton *signOutButton() const { return m_signOut; }
    // The error line's text; empty while it shows nothing.
    QString error() const;

private:
    void startUnlock();
    void showState();

    AppLockController &m_lock;
    QLabel *m_error;
    AppButton *m_unlock;
    AppButton *m_signOut;
};
