#pragma once

#include "app/router/shellframe.h"
#include "core/session/authstate.h"
#include "core/state.h"

#include <QCoroTask>
#include <QHash>

#include <functional>

class AppContext;
class Connectivity;
class LiveFeedController;
class NavDrawer;
class NavSidebar;
class OfflineBanner;
class OnlineState;
class QVBoxLayout;
class Router;
class SidebarBox;
class TopBar;

// The frame around every dashboard page: the sidebar beside the page when the shell is at
// least 768 wide, else a top bar whose menu opens the sidebar as a drawer. Above the page it
// stacks the offline banner and the update banner. The sidebar shows the pending counts and
// the live-updates dot of the live feed, and Ctrl+R anywhere inside reloads the live lists.
// Live-feed changes only repaint the counters and the dot.
class DashboardShell final : public ShellFrame
{
    Q_OBJECT
public:
    struct Services
    {
        const State<AuthState> &session;
        LiveFeedController &liveFeed;
        Connectivity &connectivity;
        Router &router;
        // Ends the session; the router then leaves the dashboard by itself.
        std::function<QCoro::Task<>()> signOut;
    };

    explicit DashboardShell(Services services, QWidget *parent = nullptr);

    void showPage(const QString &location, QWidget *page) override;
    QWidget *page() const override { return m_page; }

    // Puts the update banner in its place between the offline banner and the page; the
    // banner hides itself while there is nothing to offer.
    void setUpdateBanner(QWidget *banner);

    bool isWide() const { return m_wide; }
    bool isCollapsed() const { return m_collapsed; }
    const QString &location() const { return m_location; }
    NavSidebar *sidebar() const { return m_sidebar; }
    SidebarBox *sidebarBox() const { return m_sidebarBox; }
    NavSidebar *drawerSidebar() const { return m_drawerSidebar; }
    NavDrawer *drawer() const { return m_drawer; }
    TopBar *topBar() const { return m_topBar; }
    OfflineBanner *offlineBanner() const { return m_offlineBanner; }
    QWidget *updateBannerSlot() const { return m_updateSlot; }

    static constexpr int wideBreakpoint = 768;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void toggleCollapsed();
    void navigate(const QString &route);
    void signOut();
    void applySession();
    void applyLiveFeed();
    void applyWidth();

    Services m_services;
    OnlineState *m_online;
    NavSidebar *m_sidebar;
    SidebarBox *m_sidebarBox;
    NavSidebar *m_drawerSidebar;
    NavDrawer *m_drawer;
    TopBar *m_topBar;
    OfflineBanner *m_offlineBanner;
    QWidget *m_updateSlot;
    QVBoxLayout *m_contentLayout;
    QPointer<QWidget> m_page;
    QString m_location;
    bool m_wide = true;
    bool m_collapsed = false;
};

// The shell over the app's own session, live feed, connectivity and router.
DashboardShell *buildDashboardShell(AppContext &context);
