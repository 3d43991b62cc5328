/*
 * Turns menu items and services into overview tiles, and filters and counts those tiles and the
 * feed's orders. The switched-off categories are gathered into id sets first, so each item is
 * checked by lookup instead of a search through the category lists. A tile is active exactly when
 * no reason against its item was found, or when its service is active.
 */
#include "core/dashboard/menuoverview.h"

#include "core/format.h"
#include "core/models/menu.h"
#include "core/models/services.h"

#include <algorithm>

namespace {

template<typename Category>
QSet<QString> offIds(const QList<Category> &categories)
{
    QSet<QString> ids;
    for (const Category &category : categories) {
        // Compared with false so that a flag left unset does not count as off.
        if (category.isCurrentlyAvailable == false)
            ids.insert(category.id);
    }
    return ids;
}

} // namespace

OffMenuParts OffMenuParts::of(const QList<MainCategory> &mainCategories, const QList<Subcategory> &subcategories)
{
    return {offIds(mainCategories), offIds(subcategories)};
}

std::optional<QString> itemUnavailableReason(const MenuItem &item, const OffMenuParts &off)
{
    // The order decides which reason shows: an item that is off itself, in a main category that is
    // off, reads "Main category off".
    if (off.mainCategories.contains(item.mainCategoryId))
        return QStringLiteral("Main category off");
    // An item without a subcategory skips this check.
    if (item.categoryId && off.subcategories.contains(*item.categoryId))
        return QStringLiteral("Sub category off");
    if (item.isCurrentlyAvailable == false)
        return QStringLiteral("Item off");
    return std::nullopt;
}

QList<OverviewEntry> menuItemEntries(const QList<MenuItem> &items, const OffMenuParts &off)
{
    QList<OverviewEntry> entries;
    entries.reserve(items.size());
    for (const MenuItem &item : items) {
        std::optional<QString> reason = itemUnavailableReason(item, off);
        // Braced initialisers are evaluated from left to right, so !reason is read before reason
        // is moved from.
        entries.append({!reason, std::move(reason), item.name});
    }
    return entries;
}

QList<OverviewEntry> serviceEntries(const QList<ServiceType> &services)
{
    QList<OverviewEntry> entries;
    entries.reserve(services.size());
    for (const ServiceType &service : services)
        entries.append({service.active, serviceCategoryLabel(service.category), service.name});
    return entries;
}

qsizetype activeEntryCount(const QList<OverviewEntry> &entries)
{
    return std::count_if(entries.begin(), entries.end(), [](const OverviewEntry &entry) { return entry.active; });
}

bool passes(const OverviewEntry &entry, OverviewFilter filter)
{
    switch (filter) {
    case OverviewFilter::active:
        return entry.active;
    case OverviewFilter::inactive:
        return !entry.active;
    case OverviewFilter::all:
        break;
    }
    // Reached for the filter all, which lets every entry through.
    return true;
}

QList<OverviewEntry> entriesPassing(const QList<OverviewEntry> &entries, OverviewFilter filter)
{
    // Nothing to filter, so the list is returned without testing each entry.
    if (filter == OverviewFilter::all)
        return entries;
    QList<OverviewEntry> passing;
    for (const OverviewEntry &entry : entries) {
        if (passes(entry, filter))
            passing.append(entry);
    }
    return passing;
}

QString overviewChipLabel(OverviewFilter filter, const QList<OverviewEntry> &entries)
{
    // Both partial labels come from this count: 15 entries with 12 active give "Active (12)" and
    // "Inactive (3)".
    const qsizetype active = activeEntryCount(entries);
    switch (filter) {
    case OverviewFilter::active:
        return QStringLiteral("Active (%1)").arg(active);
    case OverviewFilter::inactive:
        return QStringLiteral("Inactive (%1)").arg(entries.size() - active);
    case OverviewFilter::all:
        break;
    }
    return QStringLiteral("All (%1)").arg(entries.size());
}

qsizetype newOrderCount(const OrderList &orders)
{
    return std::count_if(orders.begin(), orders.end(),
                         [](const OrderPtr &order) { return order->status == OrderStatus::newOrder; });
}

qsizetype activeOrderCount(const OrderList &orders)
{
    return std::count_if(orders.begin(), orders.end(), [](const OrderPtr &order) {
        // Every status but these two counts, so a new order is included here as well as in
        // newOrderCount.
        return order->status != OrderStatus::served && order->status != OrderStatus::cancelled;
    });
}
