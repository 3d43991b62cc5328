/*
 * Assembles the dashboard frame and keeps it in step with the session, the live feed, connectivity
 * and the window width. There are two NavSidebar widgets, one beside the page and one inside the
 * drawer, so session, location, counts and connection have to be set on both. applySession and
 * applyLiveFeed read the current state again on each call, which lets the constructor use them for
 * the first fill too. Navigation goes out through the router, and the new location comes back in
 * through showPage.
 */
#include "app/shell/dashboardshell.h"

#include "app/router/router.h"
#include "app/router/routes.h"
#include "app/shell/navdrawer.h"
#include "app/shell/navsidebar.h"
#include "app/shell/offlinebanner.h"
#include "app/shell/sidebarbox.h"
#include "app/shell/topbar.h"
#include "app/shell/updatebanner.h"
#include "core/attach.h"
#include "core/live/livefeedcontroller.h"
#include "core/live/livefeedprovider.h"
#include "core/platformproviders.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "core/update/updateproviders.h"
#include "ui/onlinestate.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include <tuple>

namespace {

// What the shell shows of the live feed; anything else it publishes is no concern here.
using LiveSummary = std::tuple<int, int, bool>;

// Orders and requests stay separate values, so 3 and 2 turning into 2 and 3 still differs although
// the sum is the same.
LiveSummary summaryOf(const LiveFeedState &state)
{
    return {pendingOrderCount(state), pendingRequestCount(state), state.connected};
}

} // namespace

DashboardShell::DashboardShell(Services services, QWidget *parent)
    : ShellFrame(parent)
    , m_services(std::move(services))
    , m_online(new OnlineState(m_services.connectivity, this))
    , m_sidebar(new NavSidebar({[this](const QString &route) { navigate(route); },
                                [this] { toggleCollapsed(); }, [this] { signOut(); }}))
    , m_sidebarBox(new SidebarBox(m_sidebar))
    , m_drawerSidebar(new NavSidebar({[this](const QString &route) {
                                          // m_drawer is initialised after this sidebar, which
                                          // works because the lambda reads it through this when an
                                          // item is clicked. The drawer counts as closed before
                                          // the route changes.
                                          m_drawer->close();
                                          navigate(route);
                                      },
                                      {}, [this] { signOut(); }}))
    , m_drawer(new NavDrawer(m_drawerSidebar, this))
    , m_topBar(new TopBar)
    , m_offlineBanner(new OfflineBanner)
    , m_updateSlot(new QWidget)
{
    auto *content = new QWidget;
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_contentLayout->addWidget(m_offlineBanner);
    auto *slotLayout = new QVBoxLayout(m_updateSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // The slot holds the place between banner and page, and stays hidden until setUpdateBanner
    // fills it.
    m_updateSlot->hide();
    m_contentLayout->addWidget(m_updateSlot);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topBar);
    column->addWidget(content, 1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebarBox);
    row->addLayout(column, 1);

    connect(m_topBar, &TopBar::menuRequested, m_drawer, &NavDrawer::open);

    m_offlineBanner->setVisible(!m_online->isOnline());
    connect(m_online, &OnlineState::changed, this, [this](bool online) { m_offlineBanner->setVisible(!online); });

    connect(&m_services.session, &StateNotifier::changed, this, &DashboardShell::applySession);
    // The connection reports later changes, so the state that already exists has to be applied by
    // hand; the same goes for the live feed below.
    applySession();
    m_services.liveFeed.state().select(this, summaryOf, [this](const LiveSummary &) { applyLiveFeed(); });
    applyLiveFeed();

    // Held keys repeat, as a reload per repeat is what the key asks for.
    auto *reload = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    // The shortcut works while the focus is on the shell or a widget inside it, not in other
    // windows.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, [this] { m_services.liveFeed.reload(); });

    applyWidth();
}

// Takes over page, which must be a new widget: the current one passed again would be scheduled for
// deletion. m_page is a QPointer, so it reads null if the page was destroyed elsewhere.
void DashboardShell::showPage(const QString &location, QWidget *page)
{
    // Later: the old page may be running the slot that asked for this navigation.
    if (m_page) {
        // The old page lives on until the event loop deletes it; without hiding, both pages would
        // share the layout until then.
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = page;
    m_location = location;
    // The stretch of 1 gives the page the height that the banners leave.
    m_contentLayout->addWidget(page, 1);
    m_sidebar->setLocation(location);
    m_drawerSidebar->setLocation(location);
}

void DashboardShell::setUpdateBanner(QWidget *banner)
{
    m_updateSlot->layout()->addWidget(banner);
    m_updateSlot->show();
}

void DashboardShell::resizeEvent(QResizeEvent *event)
{
    ShellFrame::resizeEvent(event);
    applyWidth();
}

void DashboardShell::toggleCollapsed()
{
    m_collapsed = !m_collapsed;
    m_sidebarBox->setCollapsed(m_collapsed);
}

// The location and the sidebar selection are not touched here; they change in showPage.
void DashboardShell::navigate(const QString &route)
{
    m_services.router.go(route);
}

void DashboardShell::signOut()
{
    // The session controller ignores failures of the server's part; the router leaves the
    // dashboard either way.
    attach(this, m_services.signOut(), [] {});
}

void DashboardShell::applySession()
{
    const AuthState &session = m_services.session.value();
    m_sidebar->setSession(session);
    m_drawerSidebar->setSession(session);
}

void DashboardShell::applyLiveFeed()
{
    const LiveFeedState &state = m_services.liveFeed.state().value();
    const QHash<QString, int> counts{{Route::orders, pendingOrderCount(state)},
                                     {Route::requests, pendingRequestCount(state)}};
    for (NavSidebar *sidebar : {m_sidebar, m_drawerSidebar}) {
        sidebar->setCounts(counts);
        sidebar->setConnected(state.connected);
    }
    // The top bar has one counter for both kinds of work: 3 orders and 2 requests give 5.
    m_topBar->setCount(pendingOrderCount(state) + pendingRequestCount(state));
}

// Picks one of the two layouts: at a width of 767 the top bar shows, at 768 the sidebar does. It
// runs on each resize and must leave the drawer closed when wide, as the top bar that opens it is
// then hidden.
void DashboardShell::applyWidth()
{
    const bool wide = width() >= wideBreakpoint;
    m_wide = wide;
    m_sidebarBox->setVisible(wide);
    m_topBar->setVisible(!wide);
    if (wide)
        m_drawer->closeNow();
}

// The shell is created without a parent, so the caller has to take it over. It and its callbacks
// keep references to the objects read from the context, which must therefore outlive it.
DashboardShell *buildDashboardShell(AppContext &context)
{
    AuthController &auth = context.read(authProvider);
    auto *shell = new DashboardShell({context.read(authStateProvider), context.read(liveFeedProvider),
                                      context.read(connectivityProvider), context.read(routerProvider),
                                      [&auth] { return auth.signOut(); }});
    UpdateController &updater = context.read(updaterProvider);
    shell->setUpdateBanner(new UpdateBanner(updater.state(),
                                            {[&updater] { updater.dismiss(); }, [&updater] { updater.startInstall(); }},
                                            shell->updateBannerSlot()));
    return shell;
}
