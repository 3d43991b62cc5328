#pragma once

#include "core/session/applockstate.h"
#include "core/session/authstate.h"
#include "core/state.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <optional>

class AppLifecycle;
class Clock;
class DeviceAuthenticator;

// Locks the console when a session is restored at launch and when the program comes back
// after two minutes or more in the background, and unlocks it through the device's own
// authentication. A device without usable authentication is never kept locked.
class AppLockController : public QObject
{
    Q_OBJECT
public:
    static inline const QString unlockReason = QStringLiteral("Unlock Quorvane Admin");
    static inline const QString notRecognisedMessage = QStringLiteral("Not recognised. Try again.");
    static inline const QString couldNotUnlockMessage = QStringLiteral("Could not unlock.");
    // Background time from which a return locks.
    static constexpr qint64 backgroundLimitMs = 120'000;

    struct Services
    {
        const State<AuthState> &session;
        AppLifecycle &lifecycle;
        DeviceAuthenticator &device;
        Clock &clock;
    };

    explicit AppLockController(Services services, QObject *parent = nullptr);

    const State<AppLockState> &state() const { return m_state; }

    void lock();
    // Runs the device prompt; true when the console is unlocked afterwards. Refused (false)
    // while a prompt runs.
    QCoro::Task<bool> unlock();

private:
    void handleSessionChange();
    void handleBackground();
    void handleResume();
    // After the observers of the current change have run.
    void later(std::function<void()> step);
    // The device cannot authenticate: the lock lifts for good.
    void markUnavailable();
    void failUnlock(const QString &error);
    // A prompt that outlived its session only stops being busy.
    void endOutdatedPrompt();

    Services m_services;
    State<AppLockState> m_state;
    AuthStatus m_lastStatus;
    bool m_signedIn = false;
    // Counts changes of the session's status, so that a prompt can tell it outlived its own.
    quint64 m_sessionChanges = 0;
    std::optional<QDateTime> m_backgroundSince;
};
