#include "app/adminapp.h"

#include "app/gates/applockgate.h"
#include "app/gates/forcedupdategate.h"
#include "app/router/routerview.h"
#include "core/query/querycache.h"
#include "core/session/authstateprovider.h"

#include <QTimer>
#include <QVBoxLayout>

AdminApp::AdminApp(AppContext &context, SessionActions session, SessionMessages::ShowToast showToast,
                   PageRegistry pages, QWidget *parent)
    : QWidget(parent)
    , m_session(std::move(session))
    , m_routerView(new RouterView(context, std::move(pages)))
{
    setWindowTitle(QStringLiteral("Quorvane Admin"));

    const State<AuthState> &authState = context.read(authStateProvider);
    new SessionMessages(authState, std::move(showToast), m_session.clearMessage, this);
    context.read(queryCacheProvider).clearOnSignOut(authState);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ForcedUpdateGate(new AppLockGate(m_routerView)));
}

void AdminApp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (std::exchange(m_restoreStarted, true))
        return;
    // Queued, so that the splash page is drawn before the session is decided.
    QTimer::singleShot(0, this, [this] { m_session.restoreSession(); });
}
