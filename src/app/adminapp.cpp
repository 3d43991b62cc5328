#include "app/adminapp.h"

#include "app/gates/applockgate.h"
#include "app/gates/forcedupdategate.h"
#include "app/router/routerview.h"
#include "app/sessionmessages.h"
#include "app/textscale.h"
#include "core/attach.h"
#include "core/live/livefeedprovider.h"
#include "core/platformproviders.h"
#include "core/query/querycache.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "ui/modaloverlay.h"
#include "ui/theme.h"
#include "core/update/updateproviders.h"
#include "ui/toast.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

AdminApp::AdminApp(AppContext &context, PageRegistry pages, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setWindowTitle(QStringLiteral("Quorvane Admin"));
    // The console speaks US English only, whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Before the first page is built: a page built under Qt's own style and font is polished and
    // laid out a second time when the theme arrives, and that is on the way to the first frame.
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        applyAppTheme(*application, limitTextScale(platformTextScale()));
    m_toasts = new ToastHost(this, context.read(timerServiceProvider));
    m_routerView = new RouterView(context, std::move(pages));
    ToastHost::setAppHost(m_toasts);

    const State<AuthState> &authState = context.read(authStateProvider);
    // Before the session's own message is shown: toasts and questions of the session that
    // ended carry its rooms and guests, and a question would act on a page that is gone.
    authState.select(this, &AuthState::status, [this](AuthStatus status) {
        ModalOverlay::closeAllIn(window());
        if (status == AuthStatus::signedOut)
            m_toasts->clear();
    });
    new SessionMessages(
        authState, [](const QString &message) { showToast(message); },
        [&context] { context.read(authProvider).clearMessage(); }, this);
    // The page of the session that ended is torn down only later, and per-session choices
    // (the insights range) reset as it ends: the reads those resets ask for are neither sent
    // nor cached, so the next session starts from an empty cache.
    context.read(queryCacheProvider).followSession(authState);
    // The live feed follows the session from the start, and its alerts become toasts.
    connect(&context.read(liveFeedProvider), &LiveFeedController::alertRaised, this,
            [](const LiveAlert &alert) { showToast(alert.title, alert.detail, alert.isError); });

    // Read here so that the updater runs from start-up on.
    UpdateController &updater = context.read(updaterProvider);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ForcedUpdateGate(new AppLockGate(context, m_routerView), updater.state(),
                                           [&updater] { updater.startInstall(); }));
}

AdminApp::~AdminApp()
{
    if (ToastHost::appHost() == m_toasts)
        ToastHost::setAppHost(nullptr);
}

void AdminApp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (std::exchange(m_restoreStarted, true))
        return;
    // Queued, so that the splash page is drawn before the session is decided.
    QTimer::singleShot(0, this, [this] {
        attach(this, m_context.read(authProvider).restoreSession(), [] {});
    });
}
