/*
 * Tests when a signed-in console locks and how the device prompt unlocks it. One AppLockController
 * is wired to a session state, lifecycle signals, a fake authenticator and a fake clock; tests act
 * through these and read the outcome from the controller's published state. Session changes take
 * effect in a deferred step, so events must be processed before the result shows, whereas
 * lifecycle signals act at once. An unlock stays pending until the test resolves or fails the
 * latest prompt.
 */
#include "core/session/applockcontroller.h"
#include "platform/applifecycle.h"
#include "support/fakedeviceauth.h"
#include "support/faketime.h"
#include "support/taskprobe.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(AuthStatus)

using namespace std::chrono_literals;

namespace {

// Everything except the status keeps its default, so the state has no profile.
AuthState stateOf(AuthStatus status)
{
    AuthState state;
    state.status = status;
    return state;
}

// The initial status is in place before the controller exists, so it does not count as a session
// change. Later changes do, and the status they start from decides whether they lock.
struct LockRig
{
    explicit LockRig(AuthStatus initial = AuthStatus::unknown)
        : session(stateOf(initial))
    {
    }

    // Publishes the status and lets the deferred steps run.
    void moveTo(AuthStatus status)
    {
        session.set(stateOf(status));
        // The controller only reacts once the event loop runs; without this the lock would still
        // show its old value.
        QCoreApplication::processEvents();
    }

    // The console goes to the background for `away`, then comes back.
    void awayFor(std::chrono::milliseconds away)
    {
        Q_EMIT lifecycle.wentToBackground();
        // Only the fake clock moves, so an hour away costs the test no time.
        clock.advance(away);
        Q_EMIT lifecycle.resumed();
    }

    // Looks up the current value at each call, so it is called again after every step instead of
    // being kept.
    const AppLockState &lock() const { return controller.state().value(); }

    State<AuthState> session;
    AppLifecycle lifecycle;
    FakeDeviceAuthenticator device;
    FakeClock clock;
    // Declared last, so it is built after the four objects it works with and destroyed before
    // them.
    AppLockController controller{{session, lifecycle, device, clock}};
};

// A signed-in console that is locked and has a prompt waiting.
struct PromptRig : LockRig
{
    PromptRig()
        : LockRig(AuthStatus::signedIn)
    {
        // Starting signed in does not lock by itself, hence the explicit call. It opens no prompt;
        // tests do that with unlock().
        controller.lock();
    }
};

} // namespace

class TestAppLockController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsUnlockedAndAvailable()
    {
        LockRig rig;
        QCOMPARE(rig.lock(), AppLockState());
        QVERIFY(rig.lock().available);
    }

    void sessionChangesLockOnlyARestore_data()
    {
        QTest::addColumn<AuthStatus>("from");
        QTest::addColumn<bool>("locked");
        // Going from unknown to signed in means a stored session came back without anyone proving
        // who they are, so it locks. In the other rows somebody has just signed in or set up the
        // hotel.
        QTest::newRow("restored at launch") << AuthStatus::unknown << true;
        QTest::newRow("signed in by hand") << AuthStatus::signedOut << false;
        QTest::newRow("hotel just set up") << AuthStatus::needsSetup << false;
    }

    void sessionChangesLockOnlyARestore()
    {
        QFETCH(AuthStatus, from);
        QFETCH(bool, locked);
        LockRig rig(from);
        // Set directly instead of through moveTo(), so the state before the deferred step can be
        // seen.
        rig.session.set(stateOf(AuthStatus::signedIn));
        // Deferred until the session change has reached every observer.
        QVERIFY(!rig.lock().locked);
        QCoreApplication::processEvents();
        QCOMPARE(rig.lock().locked, locked);
    }

    void aProfileArrivingChangesNothing()
    {
        LockRig rig(AuthStatus::signedOut);
        rig.moveTo(AuthStatus::signedIn);
        AuthState withProfile = stateOf(AuthStatus::signedIn);
        withProfile.profile = Profile{};
        // This is a change from signed in to signed in. The controller must look at the previous
        // status, not merely at the new one, or each profile update could lock the console.
        rig.session.set(withProfile);
        QCoreApplication::processEvents();
        QVERIFY(!rig.lock().locked);
    }

    void leavingTheSessionLiftsTheLockKeepingItsError()
    {
        PromptRig rig;
        TaskProbe<bool> unlock(rig.controller.unlock());
        // A refused prompt leaves the console locked with an error, the starting point for the
        // sign-out below.
        rig.device.prompts().last().resolve(false);
        QCOMPARE(rig.lock().error, AppLockController::notRecognisedMessage);

        rig.session.set(stateOf(AuthStatus::signedOut));
        QVERIFY(rig.lock().locked);
        QCoreApplication::processEvents();
        QVERIFY(!rig.lock().locked);
        // Signing out removes the lock only; the message from the last attempt stays in the state.
        QCOMPARE(rig.lock().error, AppLockController::notRecognisedMessage);
    }

    void aPromptThatEndsAfterSignOutDecidesNothing_data()
    {
        // The column holds a function, so each row can end the prompt in its own way after the
        // sign-out has taken place.
        QTest::addColumn<std::function<void(FakeDeviceAuthenticator &)>>("answer");
        using Answer = std::function<void(FakeDeviceAuthenticator &)>;
        QTest::newRow("not recognised") << Answer([](FakeDeviceAuthenticator &d) { d.prompts().last().resolve(false); });
        QTest::newRow("recognised") << Answer([](FakeDeviceAuthenticator &d) { d.prompts().last().resolve(true); });
        QTest::newRow("locked out") << Answer([](FakeDeviceAuthenticator &d) {
            d.prompts().last().fail(std::make_exception_ptr(DeviceAuthError(QStringLiteral("LockedOut"), QStringLiteral("Wait."))));
        });
    }
    void aPromptThatEndsAfterSignOutDecidesNothing()
    {
        QFETCH(std::function<void(FakeDeviceAuthenticator &)>, answer);
        PromptRig rig;
        TaskProbe<bool> unlock(rig.controller.unlock());
        // Signs out while the prompt is still open, which lifts the lock before any answer
        // arrives.
        rig.moveTo(AuthStatus::signedOut);
        answer(rig.device);
        QVERIFY(unlock.isDone());
        // Equal to the default state in all three cases: a late refusal leaves no error, a late
        // lockout no message, and the busy mark is gone.
        QCOMPARE(rig.lock(), AppLockState());

        // The next sign-in by hand opens unlocked, and can be locked and prompted again.
        rig.moveTo(AuthStatus::signedIn);
        QVERIFY(!rig.lock().locked);
        rig.controller.lock();
        TaskProbe<bool> again(rig.controller.unlock());
        // A second prompt proves that the first attempt was really finished; while one is running,
        // unlock() opens no other.
        QCOMPARE(rig.device.prompts().size(), 2);
        rig.device.prompts().last().resolve(true);
        QVERIFY(again.value());
    }

    void backgroundTimeDecides_data()
    {
        QTest::addColumn<AuthStatus>("status");
        QTest::addColumn<qint64>("awayMs");
        QTest::addColumn<bool>("locked");
        QTest::newRow("just under two minutes") << AuthStatus::signedIn << qint64(119'999) << false;
        QTest::newRow("one minute fifty-nine") << AuthStatus::signedIn << qint64(119'000) << false;
        // The limit is inclusive: 120,000 ms locks and 119,999 ms does not.
        QTest::newRow("two minutes") << AuthStatus::signedIn << qint64(120'000) << true;
        QTest::newRow("an hour") << AuthStatus::signedIn << qint64(3'600'000) << true;
        // Without a signed-in session there is nothing to protect, however long the absence.
        QTest::newRow("signed out, an hour") << AuthStatus::signedOut << qint64(3'600'000) << false;
        QTest::newRow("setting up the hotel, an hour") << AuthStatus::needsSetup << qint64(3'600'000) << false;
    }

    void backgroundTimeDecides()
    {
        QFETCH(AuthStatus, status);
        QFETCH(qint64, awayMs);
        QFETCH(bool, locked);
        // Starts signed out because a move from unknown to signed in would lock on its own and
        // hide the effect of the time away.
        LockRig rig(AuthStatus::signedOut);
        rig.moveTo(status);
        rig.awayFor(std::chrono::milliseconds(awayMs));
        QCOMPARE(rig.lock().locked, locked);
    }

    void focusLossIsNotBackground()
    {
        LockRig rig(AuthStatus::signedOut);
        rig.moveTo(AuthStatus::signedIn);
        // Another window took the focus for ten minutes: only the return is reported.
        rig.clock.advance(10min);
        // A return without an earlier move to the background has no starting stamp, so the ten
        // minutes count for nothing.
        Q_EMIT rig.lifecycle.resumed();
        QVERIFY(!rig.lock().locked);
    }

    void theFirstStampOfAStayCounts()
    {
        LockRig rig(AuthStatus::signedOut);
        rig.moveTo(AuthStatus::signedIn);
        Q_EMIT rig.lifecycle.wentToBackground();
        rig.clock.advance(90s);
        // A repeated background signal must not restart the count. From the first stamp it is 90 +
        // 30 = 120 seconds, which locks; from this one it would be only 30.
        Q_EMIT rig.lifecycle.wentToBackground();
        rig.clock.advance(30s);
        Q_EMIT rig.lifecycle.resumed();
        QVERIFY(rig.lock().locked);
    }

    void aReturnClearsTheStamp()
    {
        LockRig rig(AuthStatus::signedOut);
        rig.moveTo(AuthStatus::signedIn);
        rig.awayFor(100s);
        QVERIFY(!rig.lock().locked);
        // Time in the foreground does not count as background.
        rig.clock.advance(5min);
        Q_EMIT rig.lifecycle.resumed();
        QVERIFY(!rig.lock().locked);
    }

    void lockClearsTheErrorOnlyWhenItLocks()
    {
        PromptRig rig;
        TaskProbe<bool> unlock(rig.controller.unlock());
        rig.device.prompts().last().resolve(false);
        // Attached after the failed attempt, so it counts only what the following lock()
        // publishes.
        QSignalSpy published(&rig.controller.state(), &StateNotifier::changed);
        rig.controller.lock();
        // Locking a console that is already locked is a no-op: nothing is published and the error
        // stays readable.
        QCOMPARE(published.count(), 0);
        QCOMPARE(rig.lock().error, AppLockController::notRecognisedMessage);
    }

    void unlockOutcomes_data()
    {
        QTest::addColumn<std::function<void(FakeDeviceAuthenticator &)>>("answer");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("error");
        using Answer = std::function<void(FakeDeviceAuthenticator &)>;
        const auto fail = [](std::exception_ptr error) -> Answer {
            // The exception is captured by value, because the row is run after this data function
            // has returned.
            return [error](FakeDeviceAuthenticator &device) { device.prompts().last().fail(error); };
        };
        const auto deviceError = [&fail](const char *code, const char *message) {
            return fail(std::make_exception_ptr(DeviceAuthError(QString::fromUtf8(code), QString::fromUtf8(message))));
        };
        QTest::newRow("recognised") << Answer([](FakeDeviceAuthenticator &d) { d.prompts().last().resolve(true); })
                                    << true << true << QString();
        QTest::newRow("cancelled or not recognised")
            << Answer([](FakeDeviceAuthenticator &d) { d.prompts().last().resolve(false); }) << false << true
            << QString("Not recognised. Try again.");
        // When the device has no usable authentication, keeping the lock would shut the user out
        // for good. The console opens and is marked unavailable, without an error.
        QTest::newRow("not enrolled") << deviceError("NotEnrolled", "No fingerprints") << true << false << QString();
        QTest::newRow("no passcode") << deviceError("PasscodeNotSet", "") << true << false << QString();
        // The code is matched as a part of the text and without regard to case, so a prefix and
        // capitals make no difference.
        QTest::newRow("not available, any case") << deviceError("auth_NOTAVAILABLE", "x") << true << false << QString();
        // A lockout is temporary, so the console stays locked and available, and the platform's
        // own message is shown.
        QTest::newRow("locked out") << deviceError("LockedOut", "Too many attempts. Try again later.") << false << true
                                    << QString("Too many attempts. Try again later.");
        // An empty message would leave the user without an explanation, so the general text takes
        // its place.
        QTest::newRow("platform error without a message") << deviceError("OtherOperatingSystem", "") << false << true
                                                           << QString("Could not unlock.");
        // For exceptions of other types the internal text "boom" is not shown; the general message
        // is used.
        QTest::newRow("any other failure") << fail(std::make_exception_ptr(std::runtime_error("boom"))) << false << true
                                           << QString("Could not unlock.");
    }

    void unlockOutcomes()
    {
        QFETCH(std::function<void(FakeDeviceAuthenticator &)>, answer);
        QFETCH(bool, unlocked);
        QFETCH(bool, available);
        QFETCH(QString, error);
        PromptRig rig;
        TaskProbe<bool> unlock(rig.controller.unlock());
        // Busy is set as soon as the prompt is open, before any answer.
        QVERIFY(rig.lock().busy);
        QCOMPARE(rig.device.reasons(), QStringList{"Unlock Quorvane Admin"});

        answer(rig.device);
        QVERIFY(unlock.isDone());
        QCOMPARE(unlock.value(), unlocked);
        // The task's result and the published state must agree: true exactly when the lock is
        // gone.
        QCOMPARE(rig.lock().locked, !unlocked);
        QCOMPARE(rig.lock().available, available);
        QVERIFY(!rig.lock().busy);
        // Having no error is read as an empty string here, which is what the rows that succeed
        // expect.
        QCOMPARE(rig.lock().error.value_or(QString()), error);
    }

    void deviceWithoutAuthenticationIsNeverKeptLocked()
    {
        PromptRig rig;
        // Switched off after the rig was locked, so the controller has to ask the device when
        // unlock() is called.
        rig.device.supported = false;
        TaskProbe<bool> unlock(rig.controller.unlock());
        QVERIFY(unlock.isDone());
        QVERIFY(unlock.value());
        // The unlock succeeds at once, without showing a prompt that could not be answered.
        QVERIFY(rig.device.prompts().isEmpty());
        QCOMPARE(rig.lock(), (AppLockState{.locked = false, .available = false, .busy = false, .error = {}}));

        // Unavailability sticks: a later prompt that fails does not bring it back.
        rig.device.supported = true;
        rig.controller.lock();
        TaskProbe<bool> again(rig.controller.unlock());
        // A refusal leaves availability alone, so the false below can only come from the earlier
        // attempt.
        rig.device.prompts().last().resolve(false);
        QVERIFY(!rig.lock().available);
    }

    void onePromptAtATime()
    {
        PromptRig rig;
        TaskProbe<bool> first(rig.controller.unlock());
        TaskProbe<bool> second(rig.controller.unlock());
        // The second call ends immediately with false instead of waiting for or sharing the first
        // prompt, which stays open and can still unlock.
        QVERIFY(second.isDone());
        QVERIFY(!second.value());
        QCOMPARE(rig.device.prompts().size(), 1);
        rig.device.prompts().last().resolve(true);
        QVERIFY(first.value());
        QVERIFY(!rig.lock().locked);
    }

    void theNextAttemptClearsTheError()
    {
        PromptRig rig;
        TaskProbe<bool> first(rig.controller.unlock());
        rig.device.prompts().last().resolve(false);
        QCOMPARE(rig.lock().error, AppLockController::notRecognisedMessage);
        TaskProbe<bool> second(rig.controller.unlock());
        // The old message is removed when the new attempt begins, not when it ends, so it does not
        // stand beside an open prompt.
        QVERIFY(!rig.lock().error);
        QVERIFY(rig.lock().busy);
        // Ends the open prompt, so no attempt is left pending when the rig is destroyed.
        rig.device.prompts().last().resolve(true);
    }
};

QTEST_MAIN(TestAppLockController)
#include "tst_applockcontroller.moc"
