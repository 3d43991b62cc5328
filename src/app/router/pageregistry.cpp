/*
 * Maps each route to the function that builds its page, with separate builders for routes without
 * an entry, unknown locations and the shell. standardPages() starts from the constructor's
 * fallbacks and sets the real pages and shell over them; the build methods later call the stored
 * function with the context and hand the widget to the caller. For the dashboard and sign-in pages
 * the builder also connects their navigation signals to the router.
 */
#include "app/router/pageregistry.h"

#include "app/router/notfoundpage.h"
#include "app/router/router.h"
#include "app/router/routes.h"
#include "app/router/shellframe.h"
#include "app/shell/comingsoonpage.h"
#include "app/shell/dashboardshell.h"
#include "app/shell/noaccesspage.h"
#include "app/shell/splashpage.h"
#include "auth/forgotpasswordpage.h"
#include "auth/loginpage.h"
#include "auth/registerpage.h"
#include "core/platformproviders.h"
#include "features/account/accountpage.h"
#include "features/addons/addonspage.h"
#include "features/attractions/attractionspage.h"
#include "features/categories/categoriespage.h"
#include "features/contact/contactpage.h"
#include "features/dashboard/dashboardpage.h"
#include "features/front_desk/frontdeskpage.h"
#include "features/insights/insightspage.h"
#include "features/menu_items/menuitemspage.h"
#include "features/orders/foodorderspage.h"
#include "features/outlets/outletspage.h"
#include "features/requests/servicerequestspage.h"
#include "features/roles/rolespage.h"
#include "features/rooms/roomqrcodespage.h"
#include "features/services/servicecatalogpage.h"
#include "features/settings/settingspage.h"
#include "features/setup/hotelsetuppage.h"
#include "features/staff/staffpage.h"
#include "features/tags/tagspage.h"
#include "ui/livelist/livelistproviders.h"

// The three fallbacks are filled in from the start because calling an empty std::function throws;
// a registry can build something for any route before a setter has run.
PageRegistry::PageRegistry()
    : m_unbuilt([](AppContext &) -> QWidget * { return new ComingSoonPage; })
    , m_notFound([](AppContext &context) -> QWidget * { return new NotFoundPage(context.read(routerProvider)); })
    , m_shell([](AppContext &) -> ShellFrame * { return new PlainShell; })
{
}

void PageRegistry::setPage(const QString &route, PageBuilder build)
{
    // A second call for the same route replaces the first, so the last registration wins.
    m_pages.insert(route, std::move(build));
}

void PageRegistry::setPageForUnbuiltRoutes(PageBuilder build)
{
    // The fallback is looked up when a page is built, so it may be set before or after the calls
    // to setPage().
    m_unbuilt = std::move(build);
}

void PageRegistry::setNotFoundPage(PageBuilder build)
{
    m_notFound = std::move(build);
}

void PageRegistry::setShell(ShellBuilder build)
{
    m_shell = std::move(build);
}

QWidget *PageRegistry::buildPage(AppContext &context, const QString &route) const
{
    // A route without an entry falls back to m_unbuilt, even one that does not exist: "/nowhere"
    // would give the coming-soon page here. Telling known locations from unknown ones is the
    // caller's job, which RouterView does with findRoute() first.
    return m_pages.value(route, m_unbuilt)(context);
}

QWidget *PageRegistry::buildNotFoundPage(AppContext &context) const
{
    return m_notFound(context);
}

ShellFrame *PageRegistry::buildShell(AppContext &context) const
{
    return m_shell(context);
}

namespace {

QWidget *buildDashboardPage(AppContext &context)
{
    auto *page = new DashboardPage(context);
    Router &router = context.read(routerProvider);
    // The page is the context object, so the connection ends with it. The route it asks for still
    // passes through the session redirect in go().
    QObject::connect(page, &DashboardPage::routeRequested, page, [&router](const QString &route) { router.go(route); });
    return page;
}

QWidget *buildLoginPage(AppContext &context)
{
    auto *page = new LoginPage(context);
    Router &router = context.read(routerProvider);
    QObject::connect(page, &LoginPage::forgotPasswordRequested, page, [&router] { router.go(Route::forgotPassword); });
    QObject::connect(page, &LoginPage::createAccountRequested, page, [&router] { router.go(Route::registration); });
    return page;
}

// A sign-in screen whose way back to sign in goes through the router.
template <typename Page>
PageRegistry::PageBuilder signInFlowPage()
{
    // The page class must be constructible from the context and have a signInRequested signal; a
    // class without either fails to compile.
    return [](AppContext &context) -> QWidget * {
        auto *page = new Page(context);
        Router &router = context.read(routerProvider);
        // With the page as sender and the router as context, the connection ends as soon as either
        // is destroyed.
        QObject::connect(page, &Page::signInRequested, &router, [&router] { router.go(Route::login); });
        return page;
    };
}

} // namespace

PageRegistry standardPages()
{
    PageRegistry pages;
    pages.setPage(Route::splash, [](AppContext &) -> QWidget * { return new SplashPage; });
    pages.setPage(Route::login, &buildLoginPage);
    pages.setPage(Route::registration, signInFlowPage<RegisterPage>());
    pages.setPage(Route::forgotPassword, signInFlowPage<ForgotPasswordPage>());
    pages.setPage(Route::noAccess, &buildNoAccessPage);
    pages.setPage(Route::setup, [](AppContext &context) -> QWidget * { return new HotelSetupPage(context); });
    // Replaces the PlainShell set by the constructor; the setting covers every route shown in the
    // shell frame.
    pages.setShell(&buildDashboardShell);
    pages.setPage(Route::dashboard, &buildDashboardPage);
    // This page takes a set of services drawn from the context, not the context itself, so its
    // builder has to assemble them on each call.
    pages.setPage(Route::orders,
                  [](AppContext &context) -> QWidget * { return new FoodOrdersPage(liveListServices(context)); });
    pages.setPage(Route::frontDesk,
                  [](AppContext &context) -> QWidget * { return new FrontDeskPage(frontDeskServices(context)); });
    pages.setPage(Route::roomQrCodes,
                  [](AppContext &context) -> QWidget * { return new RoomQrCodesPage(roomQrPageServices(context)); });
    pages.setPage(Route::requests,
                  [](AppContext &context) -> QWidget * { return new ServiceRequestsPage(liveListServices(context)); });
    pages.setPage(Route::services, [](AppContext &context) -> QWidget * { return new ServiceCatalogPage(context); });
    pages.setPage(Route::attractions, [](AppContext &context) -> QWidget * { return new AttractionsPage(context); });
    pages.setPage(Route::insights, [](AppContext &context) -> QWidget * { return new InsightsPage(context); });
    pages.setPage(Route::menuItems, [](AppContext &context) -> QWidget * { return new MenuItemsPage(context); });
    pages.setPage(Route::categories, [](AppContext &context) -> QWidget * { return new CategoriesPage(context); });
    pages.setPage(Route::addOns, [](AppContext &context) -> QWidget * { return new AddOnsPage(context); });
    pages.setPage(Route::tags, [](AppContext &context) -> QWidget * { return new TagsPage(context); });
    pages.setPage(Route::outlets, [](AppContext &context) -> QWidget * { return new OutletsPage(context); });
    pages.setPage(Route::staff, [](AppContext &context) -> QWidget * { return new StaffPage(context); });
    pages.setPage(Route::roles, [](AppContext &context) -> QWidget * { return new RolesPage(context); });
    pages.setPage(Route::account, [](AppContext &context) -> QWidget * { return new AccountPage(context); });
    pages.setPage(Route::settings, [](AppContext &context) -> QWidget * { return new SettingsPage(context); });
    // The contacts come from SupportContacts and only the URL launcher is read from the context,
    // so a context that overrides the launcher changes how the page opens links, not which
    // contacts it gets.
    pages.setPage(Route::contact, [](AppContext &context) -> QWidget * {
        return new ContactPage(SupportContacts::compiledIn(), context.read(urlLauncherProvider));
    });
    // These routes get entries of their own, so setPageForUnbuiltRoutes() does not affect them. As
    // setPage() overwrites, a finished marketing page must be registered after this loop.
    for (const QString &route : marketingRoutes())
        pages.setPage(route, [](AppContext &) -> QWidget * { return new ComingSoonPage; });
    return pages;
}
