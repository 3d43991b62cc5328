/*
 * Lays the page's local changes over the categories the server sent and leaves both as they are.
 * Order and availability are looked up by id in the page state first and fall back to the server's
 * values. The shown main categories come first, because their ids decide which groups
 * subcategoryGroups makes.
 */
#include "core/menu/categoryoverrides.h"

#include "core/menu/catalogorder.h"

#include <algorithm>

namespace {

// A dragged position can tie with another category's server order; the stable sort then keeps the
// order of the incoming list.
template<typename Category>
void sortByEffectiveOrder(QList<Category> &categories, const CategoriesPageState &state)
{
    std::stable_sort(categories.begin(), categories.end(), [&state](const Category &a, const Category &b) {
        return effectiveCategoryOrder(state, a.id, a.order) < effectiveCategoryOrder(state, b.id, b.order);
    });
}

} // namespace

qint64 effectiveCategoryOrder(const CategoriesPageState &state, const QString &id, qint64 serverOrder)
{
    return state.localCategoryOrder.value(id, serverOrder);
}

bool categoryShownAvailable(const CategoriesPageState &state, const QString &id,
                            const AvailabilitySchedule &schedule, const std::optional<bool> &isCurrentlyAvailable)
{
    // Presence is tested rather than the value, so a switch just turned off wins as well.
    if (const auto local = state.localCategoryAvailability.constFind(id); local != state.localCategoryAvailability.constEnd())
        return *local;
    // An empty isCurrentlyAvailable is not equal to false, so a missing report counts as
    // available.
    return schedule.isAvailable != false && isCurrentlyAvailable != false;
}

QList<MainCategory> shownMainCategories(const QList<MainCategory> &mains, const CategoriesPageState &state)
{
    QList<MainCategory> shown = mains;
    sortByEffectiveOrder(shown, state);
    return shown;
}

QHash<QString, QList<Subcategory>> subcategoryGroups(const QList<Subcategory> &subcategories,
                                                     const QList<MainCategory> &shownMains,
                                                     const CategoriesPageState &state)
{
    QHash<QString, QList<Subcategory>> groups;
    // A main category without subcategories still gets its empty group.
    for (const MainCategory &main : shownMains)
        groups.insert(main.id, {});
    for (const Subcategory &sub : subcategories) {
        if (const auto group = groups.find(sub.mainCategoryId); group != groups.end())
            group->append(sub);
    }
    for (QList<Subcategory> &group : groups)
        sortByEffectiveOrder(group, state);
    return groups;
}

QStringList movedIds(const QStringList &ids, int from, int to)
{
    QStringList moved = ids;
    if (from < 0 || from >= moved.size() || to < 0 || to >= moved.size())
        return moved;
    // With [a,b,c], from 0 and to 2, the result is [b,c,a].
    moved.move(from, to);
    return moved;
}

qint64 suggestedMainCategoryOrder(const QList<MainCategory> &shownMains)
{
    if (shownMains.isEmpty())
        return 1;
    // The list is sorted by effective order, so its last entry need not have the largest server
    // order. Server orders 7 and 3 give 8.
    const auto largest = std::max_element(shownMains.cbegin(), shownMains.cend(),
                                          [](const MainCategory &a, const MainCategory &b) { return a.order < b.order; });
    return orderAbove(largest->order);
}
