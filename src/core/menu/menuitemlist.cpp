/*
 * Works out what the items page shows: the filtered and sorted items, their availability, and
 * short texts about them. shownMenuItems returns pointers into the caller's list, and
 * reorderMenuItems takes such a list to number the items after a drag. The localOrder it returns
 * can be passed back to shownMenuItems, which then sorts by the new positions although the items
 * still hold their old order. The item list must stay alive and unchanged while the pointers are
 * used.
 */
#include "core/menu/menuitemlist.h"

#include <algorithm>

namespace {

// An empty optional does not equal false, so a flag that was not sent counts as switched on.
bool switchedOff(const std::optional<bool> &isCurrentlyAvailable)
{
    return isCurrentlyAvailable == false;
}

// Each value tests one flag by itself, so "jain" does not also let half-jain items through. "all"
// and unknown values reach the end and pass every item.
bool passesDiet(const MenuItem &item, const QString &diet)
{
    if (diet == QLatin1String("veg"))
        return item.isVeg;
    if (diet == QLatin1String("non-veg"))
        return !item.isVeg;
    if (diet == QLatin1String("jain"))
        return item.isJain;
    if (diet == QLatin1String("vegan"))
        return item.isVegan;
    if (diet == QLatin1String("half-jain"))
        return item.isHalfJain;
    return true;
}

// An item without a flag passes "available" and fails "unavailable".
bool passesAvailability(const MenuItem &item, const QString &availability)
{
    if (availability == QLatin1String("available"))
        return !switchedOff(item.isCurrentlyAvailable);
    if (availability == QLatin1String("unavailable"))
        return switchedOff(item.isCurrentlyAvailable);
    return true;
}

bool carriesTag(const MenuItem &item, const QString &tag)
{
    return std::any_of(item.tags.cbegin(), item.tags.cend(), [&tag](const MenuTag &t) { return t.id == tag; });
}

bool isAll(const QString &filter)
{
    return filter == QLatin1String("all");
}

} // namespace

ItemAvailability itemAvailability(const MenuItem &item, const QList<MainCategory> &mainCategories,
                                  const QList<Subcategory> &subcategories)
{
    return ItemAvailabilityIndex(mainCategories, subcategories).of(item);
}

// For a repeated id, value() returns the flag already stored and insert writes it back. With true
// and then false under one id, true stays; a stored empty flag stays too.
ItemAvailabilityIndex::ItemAvailabilityIndex(const QList<MainCategory> &mainCategories,
                                             const QList<Subcategory> &subcategories)
{
    // The first record of an id counts, as a search from the front would find it.
    for (const MainCategory &main : mainCategories)
        m_mainFlags.insert(main.id, m_mainFlags.value(main.id, main.isCurrentlyAvailable));
    for (const Subcategory &sub : subcategories)
        m_subFlags.insert(sub.id, m_subFlags.value(sub.id, sub.isCurrentlyAvailable));
}

ItemAvailability ItemAvailabilityIndex::of(const MenuItem &item) const
{
    // The order of the checks decides which reason is given when several apply. An id that is not
    // in the hash yields an empty optional, which is not switched off.
    if (switchedOff(m_mainFlags.value(item.mainCategoryId)))
        return {false, QStringLiteral("Main category unavailable")};
    if (item.categoryId && switchedOff(m_subFlags.value(*item.categoryId)))
        return {false, QStringLiteral("Subcategory unavailable")};
    if (switchedOff(item.isCurrentlyAvailable))
        return {false, QStringLiteral("Item unavailable")};
    return {};
}

QList<const MenuItem *> shownMenuItems(const QList<MenuItem> &items, const MenuItemFilters &filters,
                                       const std::optional<LocalOrder> &localOrder)
{
    const QString search = filters.search.trimmed().toLower();
    QList<std::pair<qint64, const MenuItem *>> passing;
    for (const MenuItem &item : items) {
        if (!search.isEmpty() && !item.name.contains(search, Qt::CaseInsensitive))
            continue;
        if (!isAll(filters.category) && item.mainCategoryId != filters.category)
            continue;
        // An item without a subcategory equals no id, so it passes here only under "all".
        if (!isAll(filters.subcategory) && item.categoryId != filters.subcategory)
            continue;
        if (!passesDiet(item, filters.diet) || !passesAvailability(item, filters.availability))
            continue;
        if (!isAll(filters.tag) && !carriesTag(item, filters.tag))
            continue;
        // An item the drag did not number falls back to its own order, and both kinds of key are
        // sorted on one scale.
        const qint64 key = localOrder ? localOrder->value(item.id, item.order) : item.order;
        // The loop variable is a reference, so this address is that of the element in the caller's
        // list and outlives the loop.
        passing.append({key, &item});
    }
    // Only the keys are compared, and items with equal keys keep the order they have in items.
    std::stable_sort(passing.begin(), passing.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<const MenuItem *> shown;
    shown.reserve(passing.size());
    for (const auto &entry : passing)
        shown.append(entry.second);
    return shown;
}

std::optional<MenuItemReorder> reorderMenuItems(const QString &draggedId, const QString &targetId,
                                                const QList<const MenuItem *> &shown)
{
    const auto indexOf = [&shown](const QString &id) {
        const auto found = std::find_if(shown.cbegin(), shown.cend(), [&id](const MenuItem *item) { return item->id == id; });
        return found == shown.cend() ? qsizetype(-1) : qsizetype(found - shown.cbegin());
    };
    const qsizetype from = indexOf(draggedId);
    const qsizetype to = indexOf(targetId);
    // Nothing is renumbered when an id is not found or the item is dropped on itself.
    if (from < 0 || to < 0 || from == to)
        return std::nullopt;
    // Taking the item out shifts the ones between, which gives the two directions. In a, b, c, d,
    // dragging a onto c gives b, c, a, d, and dragging d onto b gives a, d, b, c.
    QList<const MenuItem *> moved = shown;
    moved.move(from, to);
    MenuItemReorder reorder;
    for (qsizetype i = 0; i < moved.size(); ++i) {
        // If a, b, c, d have the orders 1 to 4 and d is dragged onto c, localOrder gets all four,
        // but changes holds just d at 3 and c at 4.
        const qint64 position = i + 1;
        reorder.localOrder.insert(moved[i]->id, position);
        if (moved[i]->order != position)
            reorder.changes.append({moved[i]->id, position});
    }
    return reorder;
}

QString menuItemsSubtitle(const QList<MenuItem> &items, const QList<MainCategory> &mainCategories,
                          const QList<Subcategory> &subcategories)
{
    // Built once before counting, so each item costs hash lookups instead of a search through both
    // category lists.
    const ItemAvailabilityIndex index(mainCategories, subcategories);
    const auto available = std::count_if(items.cbegin(), items.cend(),
                                         [&index](const MenuItem &item) { return index.of(item).available; });
    return QStringLiteral("%1 items • %2 available").arg(items.size()).arg(available);
}

QStringList dietFilterValues(const QStringList &foodTypes)
{
    QStringList values{QStringLiteral("all"), QStringLiteral("veg")};
    // The order here decides the order of the result, whatever that of foodTypes: vegan, jain
    // gives all, veg, jain, vegan. Types not named here are left out.
    for (const char *type : {"non-veg", "jain", "vegan", "half-jain"}) {
        if (foodTypes.contains(QLatin1String(type)))
            values.append(QLatin1String(type));
    }
    return values;
}

QString itemScheduleLabel(const AvailabilitySchedule &schedule)
{
    // A missing time leaves its side of the dash empty: a start of 09:00 without an end reads
    // "Daily 09:00–".
    if (schedule.type == QLatin1String("daily")) {
        return (QStringLiteral("Daily ") + schedule.startTime.value_or(QString()) + u'–'
                + schedule.endTime.value_or(QString()))
            .trimmed();
    }
    if (schedule.type == QLatin1String("once"))
        return QStringLiteral("Date range");
    if (schedule.type == QLatin1String("weekly"))
        return QStringLiteral("Weekly");
    return QStringLiteral("Always");
}
