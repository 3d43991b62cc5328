/*
 * Clears the chosen outlet at sign-out and discards cached menu lists by outlet key. The discards
 * for a single outlet or the main one all go through discardOutletMenu, so a further list per
 * outlet belongs there and in discardAllOutletMenus.
 */
#include "core/menu/menuqueries.h"

#include "core/session/authstateprovider.h"

std::shared_ptr<State<OutletKey>> createSelectedOutletId(AppContext &context)
{
    auto selected = std::make_shared<State<OutletKey>>();
    // The callback captures a plain pointer, so it does not keep the state alive.
    context.read(authStateProvider).select(selected.get(), &AuthState::status, [state = selected.get()](AuthStatus status) {
        if (status == AuthStatus::signedOut)
            state->set(std::nullopt);
    });
    return selected;
}

void discardOutletMenu(AppContext &context, const OutletKey &outlet)
{
    menuItemsProvider.discard(context, outlet);
    subcategoriesProvider.discard(context, outlet);
    mainCategoriesProvider.discard(context, outlet);
}

void discardAllOutletMenus(AppContext &context)
{
    menuItemsProvider.discardAll(context);
    subcategoriesProvider.discardAll(context);
    mainCategoriesProvider.discardAll(context);
}

void discardMenuOfOutlet(AppContext &context, const Outlet &outlet)
{
    discardOutletMenu(context, outlet.id);
    if (outlet.isDefault)
        discardMainOutletMenus(context);
}

void discardMainOutletMenus(AppContext &context)
{
    // Both calls are needed, as keyOf adds "?outlet=" for an empty id but not for none.
    discardOutletMenu(context, std::nullopt);
    discardOutletMenu(context, QString());
}
