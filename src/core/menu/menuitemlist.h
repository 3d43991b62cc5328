#pragma once

#include "core/models/menu.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Whether guests can order an item now, and why not: a switched-off main category wins over
// a switched-off subcategory, which wins over the item's own flag. A parent missing from the
// lists, and a flag the backend did not send, count as available.
struct ItemAvailability
{
    bool available = true;
    QString reason;

    bool operator==(const ItemAvailability &) const = default;
};

ItemAvailability itemAvailability(const MenuItem &item, const QList<MainCategory> &mainCategories,
                                  const QList<Subcategory> &subcategories);

// The same for many items: the categories' flags looked up by id once.
class ItemAvailabilityIndex
{
public:
    ItemAvailabilityIndex(const QList<MainCategory> &mainCategories, const QList<Subcategory> &subcategories);
    ItemAvailability of(const MenuItem &item) const;

private:
    QHash<QString, std::optional<bool>> m_mainFlags;
    QHash<QString, std::optional<bool>> m_subFlags;
};

// The filters of the items page. "all" lets every item through.
struct MenuItemFilters
{
    QString search;
    QString category = QStringLiteral("all");
    QString subcategory = QStringLiteral("all");
    QString diet = QStringLiteral("all"); // "veg", "non-veg", "jain", "vegan", "half-jain"
    QString availability = QStringLiteral("all"); // "available", "unavailable"
    QString tag = QStringLiteral("all");
};

// Item id to its 1-based position after a drag, until the list is read again.
using LocalOrder = QHash<QString, qint64>;

// The items that pass every filter, sorted by their local position when they have one, else by
// their order. The pointers point into items. The search looks at the name only, trimmed and
// without regard to case; the availability filter looks at the item's own flag only.
QList<const MenuItem *> shownMenuItems(const QList<MenuItem> &items, const MenuItemFilters &filters,
                                       const std::optional<LocalOrder> &localOrder);

// One position a drag changed: PUT {"order": order} for the item.
struct OrderChange
{
    QString itemId;
    qint64 order;

    bool operator==(const OrderChange &) const = default;
};

struct MenuItemReorder
{
    LocalOrder localOrder; // every shown item's new position
    QList<OrderChange> changes; // only the items whose order differs from their position
};

// Moves the dragged item to the target's place in the shown list (after it when dragged down,
// before it when dragged up) and numbers the shown items from 1. None when either item is not
// shown or they are the same.
std::optional<MenuItemReorder> reorderMenuItems(const QString &draggedId, const QString &targetId,
                                                const QList<const MenuItem *> &shown);

// "12 items • 9 available": every item of the outlet, whatever the filters, and those that
// itemAvailability finds available.
QString menuItemsSubtitle(const QList<MenuItem> &items, const QList<MainCategory> &mainCategories,
                          const QList<Subcategory> &subcategories);

// The diet filter's values: "all", "veg", then those of "non-veg", "jain", "vegan" and
// "half-jain" that the hotel serves.
QStringList dietFilterValues(const QStringList &foodTypes);

// The one-line text of an item's schedule: "Always", "Daily 09:00–22:00", "Date range",
// "Weekly"; an unknown type reads "Always".
QString itemScheduleLabel(const AvailabilitySchedule &schedule);
