#pragma once

#include "core/hotel/hotelqueries.h"
#include "core/menu/menuitemlist.h"
#include "core/menu/menuqueries.h"
#include "core/query/watchedquery.h"
#include "ui/pagescaffold.h"

class AppButton;
class ConfirmDialog;
class EmptyStateCard;
class ItemsFilterBar;
class MenuItemGrid;
class ModalOverlay;
class MoreMenuButton;
class OutletSelector;
class PageHeader;
class QMenu;
class SectionCard;
class SkeletonLines;

// "/dashboard/items": the menu items of the outlet chosen in the outlet selector, narrowed by a
// search and five filters, as a grid of cards. Staff reorder items by dropping one card on
// another, hide and show them, delete one or all, add and edit them in the item form, and
// import or export the outlet's menu as CSV. After every change the affected lists are read
// again; only a drag's new order is shown ahead of the server, until the list is read again.
class MenuItemsPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit MenuItemsPage(AppContext &context, QWidget *parent = nullptr);
    ~MenuItemsPage() override;

    const MenuItemFilters &filters() const { return m_filters; }
    const std::optional<LocalOrder> &localOrder() const { return m_localOrder; }
    const QList<const MenuItem *> &shownItems() const { return m_shown; }

    PageHeader *header() const { return m_header; }
    ItemsFilterBar *filterBar() const { return m_filterBar; }
    MenuItemGrid *grid() const { return m_grid; }
    AppButton *deleteAllButton() const { return m_deleteAll; }
    AppButton *addButton() const { return m_add; }
    QMenu *moreMenu() const;
    QWidget *contentShown() const;

    void openMenuItemForm(std::optional<MenuItem> item);
    void reorderItems(const QString &draggedId, const QString &targetId);
    void toggleAvailability(const QString &itemId);
    void confirmDeleteItem(const QString &itemId);
    void confirmDeleteAllItems();
    void importCsv();
    void exportCsv();
    QCoro::Task<> refresh();

private:
    void watchOutlet(const OutletKey &outlet);
    void onItemsChanged();
    void rebuild();
    void showContent(QWidget *content);
    const MenuItem *findShown(const QString &itemId) const;

    AppContext &m_context;
    State<OutletKey> &m_selectedOutlet;
    OutletKey m_outlet;
    MenuItemFilters m_filters;
    std::optional<LocalOrder> m_localOrder;
    WatchedQuery<QList<MenuItem>> m_items;
    WatchedQuery<QList<MainCategory>> m_mainCategories;
    WatchedQuery<QList<Subcategory>> m_subcategories;
    WatchedQuery<QList<MenuTag>> m_tags;
    WatchedQuery<HotelSettings> m_hotel;

    // What the grid's heights and availabilities were computed from.
    const void *m_itemsSeen = nullptr;
    const void *m_mainsSeen = nullptr;
    const void *m_subsSeen = nullptr;
    QList<ItemAvailability> m_availability; // parallel to the item list
    bool m_holdRebuild = false;
    QList<const MenuItem *> m_shown;

    OutletSelector *m_outletSelector;
    PageHeader *m_header;
    AppButton *m_deleteAll;
    AppButton *m_add;
    MoreMenuButton *m_more;
    ItemsFilterBar *m_filterBar;
    QWidget *m_content;
    SkeletonLines *m_skeleton;
    SectionCard *m_errorCard;
    EmptyStateCard *m_empty = nullptr;
    MenuItemGrid *m_grid;
};
