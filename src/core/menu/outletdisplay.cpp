/*
 * Sorts the outlets for display, checks and makes single moves, and derives an outlet's colours
 * and closed state. The move functions look for the main outlet in the first place, so they expect
 * a list in the order sortOutletsForDisplay gives. A move returns a changed copy and leaves
 * sortOrder as it was.
 */
#include "core/menu/outletdisplay.h"

#include <algorithm>

namespace {

// 1 while the main outlet heads the list: that first place is not up for moves.
qsizetype fixedPlaces(const QList<Outlet> &shown)
{
    return !shown.isEmpty() && shown.first().isDefault ? 1 : 0;
}

} // namespace

QList<Outlet> sortOutletsForDisplay(QList<Outlet> outlets)
{
    std::stable_sort(outlets.begin(), outlets.end(),
                     [](const Outlet &a, const Outlet &b) { return a.sortOrder < b.sortOrder; });
    // Must follow the sort; being stable, it keeps the others in sortOrder.
    std::stable_partition(outlets.begin(), outlets.end(), [](const Outlet &outlet) { return outlet.isDefault; });
    return outlets;
}

bool canMoveOutletUp(const QList<Outlet> &shown, qsizetype index)
{
    // With the main outlet at 0, index 1 cannot move up, but index 2 can.
    return index > fixedPlaces(shown) && index < shown.size();
}

bool canMoveOutletDown(const QList<Outlet> &shown, qsizetype index)
{
    return index >= 0 && index < shown.size() - 1 && !shown.at(index).isDefault;
}

std::optional<QList<Outlet>> movedOutlet(const QList<Outlet> &shown, qsizetype index, int delta)
{
    const qsizetype target = index + delta;
    const qsizetype first = fixedPlaces(shown);
    // Both ends are checked, so neither a move from the fixed place nor one into it gets through.
    if (index < first || target < first || index >= shown.size() || target >= shown.size())
        return std::nullopt;
    QList<Outlet> moved = shown;
    moved.swapItemsAt(index, target);
    return moved;
}

QStringList outletIds(const QList<Outlet> &outlets)
{
    QStringList ids;
    ids.reserve(outlets.size());
    for (const Outlet &outlet : outlets)
        ids.append(outlet.id);
    return ids;
}

MenuAppearance shownAppearance(const Outlet &outlet)
{
    return outlet.menuAppearance.value_or(MenuAppearance::fromPreset(menuThemePresetById(std::nullopt)));
}

bool isClosedNow(const Outlet &outlet)
{
    return outlet.availability.type != QLatin1StringView("always") && outlet.active
           && outlet.isWithinHours == std::optional<bool>(false);
}
