/*
 * Assembles the dashboard and keeps it in step with the live order feed, the page's own choices
 * and five watched queries. Each source has a show method that works out its part afresh and
 * writes it to the widgets. The four list queries share showMenu, which ends in showOverview; a
 * change of the choices runs showOverview directly, and that opens, swaps or closes the list below
 * the counters. Moves to other pages leave as routeRequested, while the guest menu goes to the URL
 * launcher.
 */
#include "features/dashboard/dashboardpage.h"

#include "core/dashboard/menuoverview.h"
#include "core/hotel/hotelqueries.h"
#include "core/live/livefeedprovider.h"
#include "core/menu/menuqueries.h"
#include "core/platformproviders.h"
#include "core/rooms/roomqrs.h"
#include "core/services/conciergequeries.h"
#include "features/dashboard/dashboardcolours.h"
#include "features/dashboard/menuscanspanel.h"
#include "features/dashboard/overviewsection.h"
#include "features/dashboard/quickactiontile.h"
#include "features/dashboard/togglestattile.h"
#include "ui/appbutton.h"
#include "ui/clampedlabel.h"
#include "ui/daterangepickerprovider.h"
#include "ui/pageheader.h"
#include "ui/sectioncard.h"
#include "ui/stattile.h"
#include "ui/stattilegrid.h"
#include "ui/theme.h"

#include <QUrl>

namespace {

namespace DashboardIcons {
constexpr AppIcon eye{0xe8f4};
constexpr AppIcon qrCode{0xef6b};
constexpr AppIcon newReleases{0xef76};
constexpr AppIcon receipt{0xef6e};
constexpr AppIcon category{0xe574};
constexpr AppIcon tree{0xe97a};
constexpr AppIcon restaurantMenu{0xe561};
constexpr AppIcon roomService{0xeb49};
constexpr AppIcon bell{0xe7f4};
} // namespace DashboardIcons

const QString ordersRoute = QStringLiteral("/dashboard/orders");
const QString categoriesRoute = QStringLiteral("/dashboard/categories");
const QString itemsRoute = QStringLiteral("/dashboard/items");
const QString qrRoute = QStringLiteral("/dashboard/qr");
const QString servicesRoute = QStringLiteral("/dashboard/services");

// A query without data yields an empty list, so showMenu can work with whichever of its four lists
// have arrived.
template<typename T>
QList<T> listOf(const WatchedQuery<QList<T>> &query)
{
    return query.data().value_or(QList<T>());
}

} // namespace

DashboardPage::DashboardPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_feed(context.read(liveFeedProvider))
    , m_state(context,
              [this, &picker = context.read(dateRangePickerProvider), &clock = context.read(clockProvider)](
                  std::optional<DateRange> initial, std::function<void(std::optional<DateRange>)> onClosed) {
                  // The date is read from the clock at each opening, so a page left open past
                  // midnight still passes the current day.
                  picker.pick(this, clock.now().date(), initial, std::move(onClosed));
              })
    , m_header(new PageHeader(QStringLiteral("Dashboard")))
    , m_viewMenu(new AppButton(QStringLiteral("View Menu"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_qrCode(new AppButton(QStringLiteral("Get QR Code"), AppButtonVariant::primary, AppButtonSize::h40))
    , m_scans(new MenuScansPanel(context, m_state))
    , m_hotel([this] { showHotel(); })
    , m_mainCategoryList([this] { showMenu(); })
    , m_subcategoryList([this] { showMenu(); })
    , m_itemList([this] { showMenu(); })
    , m_serviceList([this] { showMenu(); })
{
    m_viewMenu->setLeadingIcon(DashboardIcons::eye);
    m_viewMenu->setAction([this] {
        // The hotel is looked up at the press, not when the action is set, so the link follows the
        // latest slug. Without a hotel or a valid link the press does nothing.
        if (const std::optional<HotelSettings> &hotel = m_hotel.data()) {
            if (const std::optional<QString> link = guestMenuLink(hotel->qrSlug))
                m_context.read(urlLauncherProvider).openUrl(QUrl(*link));
        }
    });
    m_qrCode->setLeadingIcon(DashboardIcons::qrCode);
    m_qrCode->setAction([this] { Q_EMIT routeRequested(qrRoute); });
    m_header->addAction(m_viewMenu);
    m_header->addAction(m_qrCode);

    // The order matters to showOverview: it inserts the open list at index 2, which is the place
    // after the header and the tiles and before the scans.
    addSection(m_header);
    addSection(buildTiles());
    addSection(m_scans);
    addSection(buildQuickActions());
    setOnRefresh([this] { return m_state.refresh(); }, context.read(timerServiceProvider));

    connect(&m_feed.state(), &StateNotifier::changed, this, [this] { showOrders(); });
    connect(&m_state.choices(), &StateNotifier::changed, this, [this] { showOverview(); });
    // Connecting does not replay earlier signals, so the orders the feed already holds are shown
    // once by hand.
    showOrders();
    // The queries are set last, when the tiles and the header that their callbacks write to exist.
    m_hotel.set(hotelProvider(context));
    m_mainCategoryList.set(mainCategoriesProvider(context, std::nullopt));
    m_subcategoryList.set(subcategoriesProvider(context, std::nullopt));
    m_itemList.set(menuItemsProvider(context, std::nullopt));
    m_serviceList.set(serviceTypesProvider(context));
}

// Has to run before any of showOrders, showMenu and showOverview, which use the tile pointers
// without a null check. Four tiles lead to a page; the other two toggle a list in the page state,
// whose change signal then brings showOverview.
QWidget *DashboardPage::buildTiles()
{
    // The inner lambda holds its own copy of the route, so it stays valid after this method has
    // returned.
    auto goTo = [this](const QString &route) { return [this, route] { Q_EMIT routeRequested(route); }; };
    m_newOrders = new StatTile(QStringLiteral("New Orders"), QStringLiteral("0"), DashboardIcons::newReleases);
    m_newOrders->setValueColor(dashboardGreen);
    m_newOrders->setOnTap(goTo(ordersRoute));
    m_activeOrders = new StatTile(QStringLiteral("Active Orders"), QStringLiteral("0"), DashboardIcons::receipt);
    m_activeOrders->setOnTap(goTo(ordersRoute));
    m_mainCategories = new StatTile(QStringLiteral("Main Categories"), QStringLiteral("0"), DashboardIcons::category);
    m_mainCategories->setOnTap(goTo(categoriesRoute));
    m_subcategories = new StatTile(QStringLiteral("Sub Categories"), QStringLiteral("0"), DashboardIcons::tree);
    m_subcategories->setOnTap(goTo(categoriesRoute));
    m_foodItems = new ToggleStatTile(QStringLiteral("Food Items"), DashboardIcons::restaurantMenu,
                                     [this] { m_state.toggleList(DashboardList::items); });
    m_services = new ToggleStatTile(QStringLiteral("Services"), DashboardIcons::roomService,
                                    [this] { m_state.toggleList(DashboardList::services); });

    auto *grid = new StatTileGrid(3, 2, 6);
    // The element type is spelled out because the tiles are of two classes, from which the
    // compiler could not deduce a common one.
    for (QWidget *tile : std::initializer_list<QWidget *>{m_newOrders, m_activeOrders, m_mainCategories,
                                                          m_subcategories, m_foodItems, m_services})
        grid->addTile(tile);
    return grid;
}

QWidget *DashboardPage::buildQuickActions()
{
    struct Action
    {
        AppIcon icon;
        QString title;
        QString subtitle;
        QString route;
    };
    const QList<Action> actions{
        {Icons::add, QStringLiteral("Add Menu Item"), QStringLiteral("Add a new dish to your menu"), itemsRoute},
        {DashboardIcons::bell, QStringLiteral("View Orders"), QStringLiteral("Review room orders"), ordersRoute},
        {DashboardIcons::tree, QStringLiteral("Manage Categories"), QStringLiteral("Organize your menu structure"),
         categoriesRoute},
        {DashboardIcons::qrCode, QStringLiteral("QR Management"),
         QStringLiteral("Create, bulk-generate, and manage QR codes"), qrRoute},
    };
    auto *card = new SectionCard;
    auto *title = new ClampedLabel(QStringLiteral("Quick Actions"));
    title->setFont(appFont(18, 600));
    title->setColor(AppColor::text);
    card->addWidget(title);
    card->contentLayout()->addSpacing(16);
    auto *grid = new StatTileGrid(2, 1, 3);
    for (const Action &action : actions) {
        // The route is copied into the lambda, since the action belongs to a local list that is
        // gone by the time the tile is tapped.
        auto *tile = new QuickActionTile(action.icon, action.title, action.subtitle,
                                         [this, route = action.route] { Q_EMIT routeRequested(route); });
        m_quickActions.append(tile);
        grid->addTile(tile);
    }
    card->addWidget(grid);
    return card;
}

// Covers both states of the query. Without a hotel the title falls back to "Dashboard", the
// subtitle is empty, and the menu button and the scans panel are hidden. A hotel without an
// address only leaves the subtitle empty.
void DashboardPage::showHotel()
{
    const std::optional<HotelSettings> &hotel = m_hotel.data();
    m_header->setTitle(hotel ? hotel->name : QStringLiteral("Dashboard"));
    m_header->setSubtitle(hotel ? hotel->address.value_or(QString()) : QString());
    // A slug that is no path segment has no menu to open.
    m_viewMenu->setVisible(hotel && guestMenuLink(hotel->qrSlug));
    // The panel ignores an id it already has, so a changed name or address alone does not make it
    // read the counts again.
    if (hotel)
        m_scans->showHotel(hotel->id);
    else
        m_scans->hide();
}

// Both numbers are counted from the whole order list at each change, so there is no running total
// that could drift.
void DashboardPage::showOrders()
{
    const OrderList &orders = m_feed.state().value().orders;
    m_newOrders->setValue(QString::number(newOrderCount(orders)));
    m_activeOrders->setValue(QString::number(activeOrderCount(orders)));
}

// Recomputes everything whichever list changed, because the lists depend on each other: the item
// entries are built with both category lists as input, so a change to a category can alter the
// food item counts too.
void DashboardPage::showMenu()
{
    const QList<MainCategory> mainCategories = listOf(m_mainCategoryList);
    const QList<Subcategory> subcategories = listOf(m_subcategoryList);
    m_itemEntries = menuItemEntries(listOf(m_itemList), OffMenuParts::of(mainCategories, subcategories));
    m_serviceEntries = serviceEntries(listOf(m_serviceList));
    m_mainCategories->setValue(QString::number(mainCategories.size()));
    m_subcategories->setValue(QString::number(subcategories.size()));
    m_foodItems->setCounts(m_itemEntries.size(), activeEntryCount(m_itemEntries));
    m_services->setCounts(m_serviceEntries.size(), activeEntryCount(m_serviceEntries));
    // Passes the new entries on to the list section if one is open.
    showOverview();
}

// Runs after a change of the choices and after new menu data. The section is rebuilt only when
// another list is open than the one shown; otherwise it just gets fresh entries. Going from items
// to services removes the "Food Items" section and inserts a new "Services" one.
void DashboardPage::showOverview()
{
    const std::optional<DashboardList> open = m_state.choices().value().openList;
    // An empty optional equals neither value, so both tiles show as closed when no list is open,
    // and at most one shows as open.
    m_foodItems->setOpen(open == DashboardList::items);
    m_services->setOpen(open == DashboardList::services);
    if (open != m_shownList) {
        if (m_overview) {
            removeSection(m_overview);
            // Deletion waits for the event loop, so a call still running inside the section can
            // return first.
            m_overview->deleteLater();
            m_overview = nullptr;
        }
        m_shownList = open;
        if (open) {
            const bool items = *open == DashboardList::items;
            m_overview = new DashboardOverviewSection(items ? QStringLiteral("Food Items") : QStringLiteral("Services"),
                                                      items ? itemsRoute : servicesRoute);
            // Signal to signal: a route requested in the section leaves through the page's own
            // signal, as the tiles' routes do.
            connect(m_overview, &DashboardOverviewSection::routeRequested, this, &DashboardPage::routeRequested);
            // Right below the counters.
            insertSection(2, m_overview);
        }
    }
    // At this point a section exists exactly when a list is open, which is what makes reading
    // *open valid here.
    if (m_overview)
        m_overview->setEntries(*open == DashboardList::items ? m_itemEntries : m_serviceEntries);
}
