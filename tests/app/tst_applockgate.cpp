/*
 * Checks that the lock gate covers and disables a page while a signed-in session is locked, and
 * gives it back with its state on unlock. The rig sets the session status in a shared context, the
 * lock provider answers with a device prompt, and the test resolves that prompt and looks at the
 * gate. The path to signed-in matters: coming straight from the initial status counts as a
 * restored session and locks, while passing through signed-out counts as signing in by hand and
 * does not.
 */
#include "app/gates/applockgate.h"
#include "ui/theme.h"
#include "auth/applockscreen.h"
#include "core/platformproviders.h"
#include "core/session/applockprovider.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "platform/applifecycle.h"
#include "support/fakedeviceauth.h"
#include "support/fakesecurestorage.h"
#include "support/faketime.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "ui/daterangepicker.h"
#include "ui/modaloverlay.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

namespace {

AuthState stateOf(AuthStatus status)
{
    AuthState state;
    state.status = status;
    return state;
}

// A page with a field, a button and the shell's Ctrl+R, counting what reaches it.
struct ProbePage : QWidget
{
    ProbePage()
    {
        auto *layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("Press"), this);
        layout->addWidget(field);
        // In a corner, away from the lock screen's centred buttons: a click there must hit nothing.
        layout->addStretch();
        layout->addWidget(button, 0, Qt::AlignLeft);
        // A shortcut's default context is the whole window, so Ctrl+R works wherever the focus is,
        // as long as this page is enabled. It therefore tests that the page is disabled, not just
        // that the focus is elsewhere.
        auto *reload = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
        connect(reload, &QShortcut::activated, this, [this] { ++reloads; });
        connect(button, &QPushButton::clicked, this, [this] { ++presses; });
    }

    QLineEdit *field;
    QPushButton *button;
    int reloads = 0;
    int presses = 0;
};

struct GateRig
{
    GateRig()
    {
        // Requests go to the loopback interface, so signing out in a test cannot reach a real
        // server.
        context.override(backendOriginProvider,
                         [](AppContext &) { return std::make_shared<QString>(QStringLiteral("http://127.0.0.1:9")); });
        context.overrideWith(clockProvider, clock);
        context.overrideWith(timerServiceProvider, timers);
        context.overrideWith(randomProvider, random);
        context.overrideWith(secureStorageProvider, storage);
        context.overrideWith(appLifecycleProvider, lifecycle);
        context.overrideWith(deviceAuthenticatorProvider, device);
        // The gate takes the page in as a descendant and deletes it with itself, so the raw
        // pointer is valid for as long as the gate is.
        page = new ProbePage;
        gate = std::make_unique<AppLockGate>(context, page);
        gate->resize(800, 600);
    }

    void setStatus(AuthStatus status)
    {
        context.read(authStateProvider).set(stateOf(status));
        QCoreApplication::processEvents();
    }

    // Restored at launch: locked, with the automatic prompt waiting.
    void restoreLocked()
    {
        setStatus(AuthStatus::signedIn);
        // The prompt starts from the event loop, hence the polling. A failure here leaves just
        // this helper, and the calling test runs on.
        QTRY_COMPARE(device.prompts().size(), 1);
    }

    const AppLockState &lock() { return context.read(appLockProvider).state().value(); }

    FakeClock clock;
    FakeTimerService timers{&clock};
    ScriptedRandom random;
    FakeSecureStorage storage;
    AppLifecycle lifecycle;
    FakeDeviceAuthenticator device;
    AppContext context;
    ProbePage *page;
    // Declared last so that it is destroyed first, while the context and the fakes behind it still
    // exist.
    std::unique_ptr<AppLockGate> gate;
};

} // namespace

class TestAppLockGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void restoredSessionOpensLockedAndPromptsWithoutAClick()
    {
        GateRig rig;
        QVERIFY(!rig.gate->lockScreen());
        rig.restoreLocked();
        QVERIFY(rig.gate->lockScreen());
        QVERIFY(rig.lock().busy);
        QVERIFY(rig.gate->lockScreen()->unlockButton()->isSpinnerShown());

        // The answer takes effect within resolve(): no events are run before the screen is
        // checked.
        rig.device.prompts().last().resolve(true);
        QVERIFY(!rig.gate->lockScreen());
        QVERIFY(rig.page->isEnabled());
    }

    void signingInByHandOpensUnlocked()
    {
        GateRig rig;
        rig.setStatus(AuthStatus::signedOut);
        rig.setStatus(AuthStatus::signedIn);
        QVERIFY(!rig.gate->lockScreen());
        QVERIFY(rig.device.prompts().isEmpty());
    }

    void lockedWhileSignedOutShowsNothing()
    {
        GateRig rig;
        rig.setStatus(AuthStatus::signedOut);
        rig.context.read(appLockProvider).lock();
        // The lock state and the screen are separate: the lock is set, but while signed out the
        // gate does not act on it.
        QVERIFY(rig.lock().locked);
        QVERIFY(!rig.gate->lockScreen());
        QVERIFY(rig.page->isEnabled());
    }

    void nothingReachesThePageWhileLocked()
    {
        GateRig rig;
        rig.gate->show();
        // Focus and shortcuts need an active window. Without one, the key presses below could be
        // ignored for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(rig.gate.get()));
        rig.page->field->setFocus();
        QTest::keyClicks(rig.page->field, QStringLiteral("kept"));
        rig.restoreLocked();

        // Tab walks the lock screen only.
        for (int press = 0; press < 6; ++press) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : rig.gate.get(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(rig.gate->lockScreen()->isAncestorOf(focus), qPrintable(focus->objectName()));
        }
        // The shell's Ctrl+R, a click where the button is, an accessibility press.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        // The click goes to the native window, so Qt works out which widget lies at that point.
        // Sent straight to the button, it would bypass the lock screen above it.
        QTest::mouseClick(rig.gate->windowHandle(), Qt::LeftButton, {},
                          rig.page->button->mapTo(rig.gate.get(), rig.page->button->rect().center()));
        QVERIFY(rig.gate->lockScreen());
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(rig.page->button);
        QVERIFY(button && button->actionInterface());
        // A press that got through would hold the button down until its click.
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(rig.page->reloads, 0);
        QCOMPARE(rig.page->presses, 0);
        QVERIFY(button->state().disabled);
        QVERIFY(!rig.page->button->isDown());

        // Unlocked, the page works again with its state intact.
        rig.device.prompts().last().resolve(true);
        QCOMPARE(rig.page->field->text(), QStringLiteral("kept"));
        rig.page->field->setFocus();
        // The same key now counts, which shows that the lock, not a broken shortcut, kept the
        // reloads at zero.
        QTest::keyClick(rig.page->field, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(rig.page->reloads, 1);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(rig.page->button->isDown());
        // The accessibility press holds the button down and clicks a moment later by timer, so the
        // count is polled.
        QTRY_COMPARE(rig.page->presses, 1);
    }

    void theLockClosesTheDialogsAboveThePage()
    {
        GateRig rig;
        rig.gate->show();
        // Signing in by hand leaves the page unlocked, so both dialogs can open before lock() is
        // called.
        rig.setStatus(AuthStatus::signedOut);
        rig.setStatus(AuthStatus::signedIn);
        QList<bool> confirmations;
        showConfirmDialog(rig.page, {QStringLiteral("Check out?"), QStringLiteral("Room 204"), QStringLiteral("Check out")},
                          [&confirmations](bool confirmed) { confirmations.append(confirmed); });
        CalendarRangePicker picker;
        QList<std::optional<DateRange>> ranges;
        picker.pick(rig.page, QDate(2026, 3, 5), std::nullopt,
                    [&ranges](std::optional<DateRange> picked) { ranges.append(picked); });

        rig.context.read(appLockProvider).lock();
        QVERIFY(rig.gate->lockScreen());
        // Comparing whole lists shows that each callback ran exactly once, this one with false and
        // the picker's with no range: locking counts as declining.
        QCOMPARE(confirmations, QList<bool>{false});
        QCOMPARE(ranges, (QList<std::optional<DateRange>>{std::nullopt}));
        // A closed dialog may still be a child awaiting deletion, so visibility is tested, not
        // existence.
        for (QWidget *child : rig.gate->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<ModalOverlay *>(child) || qobject_cast<QDialog *>(child))
                QVERIFY(!child->isVisible());
        }
    }

    void aFailedPromptShowsWhyAndUnlockTriesAgain()
    {
        GateRig rig;
        rig.restoreLocked();
        // The screen has to survive a failed prompt, because this pointer is used across both
        // attempts.
        AppLockScreen *screen = rig.gate->lockScreen();
        // A click while the automatic prompt is up starts no second one.
        screen->unlockButton()->click();
        QCOMPARE(rig.device.prompts().size(), 1);

        rig.device.prompts().last().resolve(false);
        QCOMPARE(screen->error(), QStringLiteral("Not recognised. Try again."));
        QVERIFY(!screen->unlockButton()->isSpinnerShown());

        screen->unlockButton()->click();
        QCOMPARE(rig.device.prompts().size(), 2);
        QCOMPARE(screen->error(), QString());
        rig.device.prompts().last().resolve(true);
        QVERIFY(!rig.gate->lockScreen());
    }

    void signingOutFromTheLockScreenRemovesIt()
    {
        GateRig rig;
        rig.restoreLocked();
        rig.gate->lockScreen()->signOutButton()->click();
        QTRY_COMPARE(rig.context.read(authStateProvider).value().status, AuthStatus::signedOut);
        QVERIFY(!rig.gate->lockScreen());
        QVERIFY(rig.page->isEnabled());
        // The screen goes with the status, but the lock itself may be released a turn of the event
        // loop later, so events are run before it is checked.
        QCoreApplication::processEvents();
        QVERIFY(!rig.lock().locked);
    }

    void returningAfterTwoMinutesLocksAgain()
    {
        GateRig rig;
        rig.setStatus(AuthStatus::signedOut);
        rig.setStatus(AuthStatus::signedIn);
        Q_EMIT rig.lifecycle.wentToBackground();
        // The clock moves here, not the timers, so the time away has to be found by comparing
        // clock readings on return.
        rig.clock.advance(std::chrono::minutes(2));
        Q_EMIT rig.lifecycle.resumed();
        QVERIFY(rig.gate->lockScreen());
        QTRY_COMPARE(rig.device.prompts().size(), 1);
    }

    void withoutDeviceAuthenticationTheLockLiftsAtOnce()
    {
        GateRig rig;
        rig.device.supported = false;
        bool screenShown = false;
        // The screen may come and go within one run of the event loop, so it is sampled at each
        // change of the lock state. A check made after the lock has lifted would miss it.
        QObject::connect(&rig.context.read(appLockProvider).state(), &StateNotifier::changed, rig.gate.get(),
                         [&] { screenShown = screenShown || rig.gate->lockScreen(); });
        rig.setStatus(AuthStatus::signedIn);
        QTRY_VERIFY(!rig.lock().available);
        QVERIFY(screenShown);
        QVERIFY(!rig.gate->lockScreen());
        QVERIFY(rig.device.prompts().isEmpty());
    }
};

// Starts a QApplication, which the widgets, focus and shortcuts here need.
QTEST_MAIN(TestAppLockGate)
#include "tst_applockgate.moc"
