#include "app/gates/applockgate.h"

#include "auth/applockscreen.h"
#include "core/session/applockprovider.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "ui/modaloverlay.h"

#include <QStackedLayout>

namespace {

bool lockShown(const AppLockState &lock, const AuthState &session)
{
    return lock.locked && session.status == AuthStatus::signedIn;
}

} // namespace

AppLockGate::AppLockGate(AppContext &context, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_child(child)
    , m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_stack->addWidget(child);

    const State<AppLockState> &lock = context.read(appLockProvider).state();
    const State<AuthState> &session = context.read(authStateProvider);
    // Either state can change the one fact the gate shows; showLock acts only on a change of it.
    const auto follow = [this, &lock, &session] { showLock(lockShown(lock.value(), session.value())); };
    connect(&lock, &StateNotifier::changed, this, follow);
    connect(&session, &StateNotifier::changed, this, follow);
    follow();
}

AppLockScreen *AppLockGate::lockScreen() const
{
    return m_screen;
}

void AppLockGate::showLock(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_child->setEnabled(!shown);
    if (!shown) {
        // Later: the screen may be inside the handler of its own button (a sign-out).
        m_screen->hide();
        m_screen->deleteLater();
        m_screen = nullptr;
        return;
    }
    // Nothing of the app stays above the lock: its dialogs show guest data and would still act.
    ModalOverlay::closeAllIn(window());
    m_screen = new AppLockScreen(m_context.read(appLockProvider), m_context.read(authProvider), this);
    m_stack->addWidget(m_screen);
    m_stack->setCurrentWidget(m_screen);
    m_screen->setFocus();
}
