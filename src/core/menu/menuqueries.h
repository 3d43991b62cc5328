#pragma once

#include "core/query/queryprovider.h"
#include "core/repositories/menurepository.h"
#include "core/session/sessionproviders.h"
#include "core/state.h"

#include <QList>
#include <QString>

#include <memory>

// The menu lists the pages show, cached in the app's query cache, and the outlet whose menu
// the menu pages edit.
//
// A page observes the list of the chosen outlet and discards it after a change:
//
//     m_items.set(menuItemsProvider(context, outlet));      // WatchedQuery<QList<MenuItem>>
//     … after a save …
//     menuItemsProvider.discard(context, outlet);           // read again, old value kept meanwhile

inline constexpr Provider<MenuRepository> menuRepositoryProvider{"menuRepository", [](AppContext &context) {
    return std::make_shared<MenuRepository>(context.read(apiClientProvider));
}};

// One cached list per outlet key. The key none and an empty id send the same request but are
// two entries, as are none and the main outlet's own id: discarding one leaves the others.
template<typename Record>
struct OutletListProvider
{
    using List = QList<Record>;
    using Read = QCoro::Task<List> (MenuRepository::*)(OutletKey);

    const char *path;
    Read read;

    // The cache key: the path, with "?outlet=" and the id for any id, the empty one included.
    QString keyOf(const OutletKey &outlet) const
    {
        const QString base = QString::fromLatin1(path);
        return outlet ? queryKey(base, {{QStringLiteral("outlet"), *outlet}}) : queryKey(base);
    }

    std::shared_ptr<Query<List>> operator()(AppContext &context, const OutletKey &outlet) const
    {
        MenuRepository &menu = context.read(menuRepositoryProvider);
        return context.read(queryCacheProvider).template query<List>(keyOf(outlet), [&menu, read = read, outlet] {
            return (menu.*read)(outlet);
        });
    }

    void discard(AppContext &context, const OutletKey &outlet) const
    {
        context.read(queryCacheProvider).invalidateKey(keyOf(outlet));
    }

    // Every outlet's entry: the dashboard's refresh.
    void discardAll(AppContext &context) const
    {
        context.read(queryCacheProvider).invalidate(QString::fromLatin1(path));
    }
};

// The outlet's menu items, in the server's order.
inline constexpr OutletListProvider<MenuItem> menuItemsProvider{"/menu-item", &MenuRepository::listMenuItems};
// The outlet's subcategories, in the server's order.
inline constexpr OutletListProvider<Subcategory> subcategoriesProvider{"/category", &MenuRepository::listSubcategories};
// The outlet's main categories, by order.
inline constexpr OutletListProvider<MainCategory> mainCategoriesProvider{"/main-category",
                                                                          &MenuRepository::listMainCategories};

// The hotel's outlets in the server's order (the outlets page sorts them for itself).
inline constexpr QueryProvider<QList<Outlet>, MenuRepository> outletsProvider{
    "/outlets", &menuRepositoryProvider, &MenuRepository::listOutlets};
// The hotel's add-ons, by order.
inline constexpr QueryProvider<QList<AddOn>, MenuRepository> addOnsProvider{"/add-on", &menuRepositoryProvider,
                                                                              &MenuRepository::listAddOns};
// The hotel's tags, by order.
inline constexpr QueryProvider<QList<MenuTag>, MenuRepository> tagsProvider{"/tag", &menuRepositoryProvider,
                                                                              &MenuRepository::listTags};

// The outlet whose menu the categories and items pages edit; none is the main outlet. Only
// the outlet selector writes it. It goes back to none when the session signs out, so the
// next account never reads another hotel's outlet.
std::shared_ptr<State<OutletKey>> createSelectedOutletId(AppContext &context);
inline constexpr Provider<State<OutletKey>> selectedOutletIdProvider{"selectedOutletId", createSelectedOutletId};

// The items, subcategories and main categories of one outlet key.
void discardOutletMenu(AppContext &context, const OutletKey &outlet);
// Every outlet key of those three lists.
void discardAllOutletMenus(AppContext &context);
// After outlet's menu changed outside the menu pages (a CSV import): its own id, and for the
// main outlet also the keys that name no outlet, under which the menu pages and the dashboard
// hold the main outlet's lists.
void discardMenuOfOutlet(AppContext &context, const Outlet &outlet);
// After another outlet became the main one: the keys that name no outlet now mean it, so what
// they hold (the former main outlet's menu) must not be shown, or cleared, again.
void discardMainOutletMenus(AppContext &context);
