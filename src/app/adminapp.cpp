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
#include "ui/theme.h"
#include "ui/toast.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

AdminApp::AdminApp(AppContext &context, PageRegistry pages, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_toasts(new ToastHost(this, context.read(timerServiceProvider)))
    , m_routerView(new RouterView(context, std::move(pages)))
{
    setWindowTitle(QStringLiteral("Quorvane Admin"));
    // The console speaks US English only, whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        applyAppTheme(*application, limitTextScale(platformTextScale()));
    ToastHost::setAppHost(m_toasts);

    const State<AuthState> &authState = context.read(authStateProvider);
    new SessionMessages(
        authState, [](const QString &message) { showToast(message); },
        [&context] { context.read(authProvider).clearMessage(); }, this);
    context.read(queryCacheProvider).clearOnSignOut(authState);
    // The live feed follows the session from the start, and its alerts become toasts.
    connect(&context.read(liveFeedProvider), &LiveFeedController::alertRaised, this,
            [](const LiveAlert &alert) { showToast(alert.title, alert.detail, alert.isError); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ForcedUpdateGate(new AppLockGate(m_routerView)));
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
