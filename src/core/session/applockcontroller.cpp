/*
 * Keeps one AppLockState and drives it from three sides: session changes, time spent in the
 * background and the result of a device prompt. A session change updates m_signedIn and
 * m_sessionChanges at once but queues its effect on the lock, while a long enough absence locks
 * directly. unlock() is a coroutine that compares m_sessionChanges before and after its waits, so
 * that a recognised or refused user counts only for the session the prompt was started in.
 */
#include "core/session/applockcontroller.h"

#include "platform/applifecycle.h"
#include "platform/clock.h"
#include "platform/deviceauth.h"

namespace {

// Platform error codes that mean the device has no usable authentication.
bool meansUnavailable(const QString &code)
{
    // Lower-casing and matching a part of the code lets "NotEnrolled" count just as "notenrolled"
    // does.
    const QString lower = code.toLower();
    return lower.contains(QLatin1StringView("notavailable")) || lower.contains(QLatin1StringView("notenrolled"))
        || lower.contains(QLatin1StringView("passcodenotset"));
}

} // namespace

// Has to exist before the start-up restore publishes its result, because the launch lock depends
// on seeing the status go from unknown to signedIn.
AppLockController::AppLockController(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_lastStatus(services.session.value().status)
{
    // Changes only: the status at creation is where the comparison starts.
    connect(&m_services.session, &StateNotifier::changed, this, &AppLockController::handleSessionChange);
    connect(&m_services.lifecycle, &AppLifecycle::wentToBackground, this, &AppLockController::handleBackground);
    connect(&m_services.lifecycle, &AppLifecycle::resumed, this, &AppLockController::handleResume);
}

void AppLockController::lock()
{
    // Locking twice changes nothing, so an error already shown on the lock screen stays.
    if (m_state.value().locked)
        return;
    m_state.update([](AppLockState &state) {
        state.locked = true;
        state.error.reset();
    });
}

QCoro::Task<bool> AppLockController::unlock()
{
    if (m_state.value().busy)
        co_return false;
    // busy goes up before the first wait, so a second call made meanwhile is turned away by the
    // check above instead of opening another prompt.
    m_state.update([](AppLockState &state) {
        state.busy = true;
        state.error.reset();
    });
    // A prompt that ends in another session (the user signed out meanwhile) decides nothing:
    // its lock would hold the next sign-in.
    const quint64 session = m_sessionChanges;
    try {
        auto supportCheck = m_services.device.isSupported();
        if (!co_await supportCheck) {
            markUnavailable();
            co_return true;
        }
        auto prompt = m_services.device.authenticate(unlockReason);
        const bool recognised = co_await prompt;
        // If the user signs out while the prompt is open, the counter moves, say from 1 to 2, and
        // even a successful answer is dropped.
        if (session != m_sessionChanges) {
            endOutdatedPrompt();
            co_return false;
        }
        if (recognised) {
            m_state.update([](AppLockState &state) {
                state.locked = false;
                state.busy = false;
            });
            co_return true;
        }
        // A refusal sets the lock again, whereas failUnlock() leaves it as it stood.
        m_state.update([](AppLockState &state) {
            state.locked = true;
            state.busy = false;
            state.error = notRecognisedMessage;
        });
        co_return false;
    } catch (const DeviceAuthError &error) {
        // Tested before the session comparison because it is a fact about the device, whichever
        // session asked.
        if (meansUnavailable(error.code())) {
            markUnavailable();
            co_return true;
        }
        if (session != m_sessionChanges) {
            endOutdatedPrompt();
            co_return false;
        }
        const QString message = QString::fromUtf8(error.what());
        failUnlock(message.isEmpty() ? couldNotUnlockMessage : message);
        co_return false;
    } catch (...) {
        if (session != m_sessionChanges)
            endOutdatedPrompt();
        else
            failUnlock(couldNotUnlockMessage);
        co_return false;
    }
}

void AppLockController::endOutdatedPrompt()
{
    m_state.update([](AppLockState &state) { state.busy = false; });
}

void AppLockController::markUnavailable()
{
    m_state.set(AppLockState{.locked = false, .available = false, .busy = false, .error = std::nullopt});
}

void AppLockController::failUnlock(const QString &error)
{
    m_state.update([&error](AppLockState &state) {
        state.busy = false;
        state.error = error;
    });
}

void AppLockController::handleSessionChange()
{
    // The exchange stores the new status and hands back the old one, so each notification is
    // compared with the one before it.
    const AuthStatus previous = std::exchange(m_lastStatus, m_services.session.value().status);
    const AuthStatus current = m_lastStatus;
    if (current != previous)
        ++m_sessionChanges;
    // signedIn follows signedIn when only other parts of the state change, such as the profile
    // arriving; that neither locks nor counts as a new session.
    if (current == AuthStatus::signedIn) {
        if (previous == AuthStatus::signedIn)
            return;
        m_signedIn = true;
        // Only a session restored at launch locks; a sign-in by hand does not.
        if (previous == AuthStatus::unknown)
            later([this] { lock(); });
        return;
    }
    m_signedIn = false;
    later([this] { m_state.update([](AppLockState &state) { state.locked = false; }); });
}

// With stamps at 0 s and 90 s and a return at 120 s, the absence is 120,000 ms and locks; keeping
// the later stamp would give 30,000 ms and not lock.
void AppLockController::handleBackground()
{
    // The first stamp of a stay in the background counts.
    if (!m_backgroundSince)
        m_backgroundSince = m_services.clock.now();
}

void AppLockController::handleResume()
{
    // Taking the stamp out also clears it, so the next stay in the background is measured afresh
    // even if this one did not lock.
    const std::optional<QDateTime> since = std::exchange(m_backgroundSince, std::nullopt);
    if (m_signedIn && since && since->msecsTo(m_services.clock.now()) >= backgroundLimitMs)
        lock();
}

void AppLockController::later(std::function<void()> step)
{
    // The queued call runs from the event loop, and Qt discards it if this object is destroyed
    // first.
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}
