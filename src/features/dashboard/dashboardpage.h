/*
 * Declares the page that joins the dashboard's data sources to its widgets. Data flows one way,
 * from the feed, the state and the queries through the private show methods into the widgets. Taps
 * flow back as a change to the page state, as a requested route or as a link to open.
 */
#pragma once

#include "core/dashboard/dashboardpagestate.h"
#include "core/dashboard/menuoverview.h"
#include "core/models/hotel.h"
#include "core/models/menu.h"
#include "core/models/services.h"
#include "core/query/watchedquery.h"
#include "ui/pagescaffold.h"

#include <QList>

class AppButton;
class AppContext;
class DashboardOverviewSection;
class LiveFeedController;
class MenuScansPanel;
class PageHeader;
class QuickActionTile;
class StatTile;
class ToggleStatTile;

// "/dashboard", the owner's home: the hotel, live order counts, the menu and the services at
// a glance with a list of each, the menu scans and shortcuts to the pages behind them. It
// only reads; a list that has not loaded counts as empty.
class DashboardPage : public PageScaffold
{
    Q_OBJECT

public:
    explicit DashboardPage(AppContext &context, QWidget *parent = nullptr);

    DashboardPageState &state() { return m_state; }

    PageHeader *header() const { return m_header; }
    AppButton *viewMenuButton() const { return m_viewMenu; }
    AppButton *qrCodeButton() const { return m_qrCode; }
    StatTile *newOrdersTile() const { return m_newOrders; }
    StatTile *activeOrdersTile() const { return m_activeOrders; }
    StatTile *mainCategoriesTile() const { return m_mainCategories; }
    StatTile *subcategoriesTile() const { return m_subcategories; }
    ToggleStatTile *foodItemsTile() const { return m_foodItems; }
    ToggleStatTile *servicesTile() const { return m_services; }
    // Null while no list is open.
    DashboardOverviewSection *overview() const { return m_overview; }
    MenuScansPanel *scansPanel() const { return m_scans; }
    QList<QuickActionTile *> quickActions() const { return m_quickActions; }

Q_SIGNALS:
    // Carries a path such as "/dashboard/orders". The page does not navigate itself, so a receiver
    // has to act on it.
    void routeRequested(const QString &route);

private:
    QWidget *buildTiles();
    QWidget *buildQuickActions();
    void showHotel();
    void showOrders();
    void showMenu();
    void showOverview();

    // Kept by reference and used again at later presses, so the context has to outlive the page.
    AppContext &m_context;
    LiveFeedController &m_feed;
    // Declared ahead of m_scans, because the constructor hands it to the panel, which reads the
    // chosen range while it is being built.
    DashboardPageState m_state;

    PageHeader *m_header;
    AppButton *m_viewMenu;
    AppButton *m_qrCode;
    // The six tiles are null until the constructor's body calls buildTiles.
    StatTile *m_newOrders = nullptr;
    StatTile *m_activeOrders = nullptr;
    StatTile *m_mainCategories = nullptr;
    StatTile *m_subcategories = nullptr;
    ToggleStatTile *m_foodItems = nullptr;
    ToggleStatTile *m_services = nullptr;
    DashboardOverviewSection *m_overview = nullptr;
    MenuScansPanel *m_scans;
    QList<QuickActionTile *> m_quickActions;
    // The list m_overview was built for. Comparing it with the state's open list tells
    // showOverview whether to rebuild the section.
    std::optional<DashboardList> m_shownList;
    // Filled by showMenu and kept, so that opening a list needs no new computation.
    QList<OverviewEntry> m_itemEntries;
    QList<OverviewEntry> m_serviceEntries;

    // Members are destroyed in reverse order, so the queries go first, before the entries and the
    // state their callbacks use.
    WatchedQuery<HotelSettings> m_hotel;
    WatchedQuery<QList<MainCategory>> m_mainCategoryList;
    WatchedQuery<QList<Subcategory>> m_subcategoryList;
    WatchedQuery<QList<MenuItem>> m_itemList;
    WatchedQuery<QList<ServiceType>> m_serviceList;
};
