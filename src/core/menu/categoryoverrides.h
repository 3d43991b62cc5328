#pragma once

#include "core/models/menu.h"

#include <QHash>
#include <QList>
#include <QString>

// What the categories page shows between a change and the next read of the lists: the
// positions of the latest drag and the switches just used, keyed by category id (main
// categories and subcategories alike).
struct CategoriesPageState
{
    QHash<QString, qint64> localCategoryOrder;
    QHash<QString, bool> localCategoryAvailability;

    void clear()
    {
        localCategoryOrder.clear();
        localCategoryAvailability.clear();
    }
};

// The dragged position when there is one, else the server's order.
qint64 effectiveCategoryOrder(const CategoriesPageState &state, const QString &id, qint64 serverOrder);

// The switch just used, else available unless switched off by hand or reported closed now.
bool categoryShownAvailable(const CategoriesPageState &state, const QString &id,
                            const AvailabilitySchedule &schedule, const std::optional<bool> &isCurrentlyAvailable);

template<typename Category>
bool categoryShownAvailable(const CategoriesPageState &state, const Category &category)
{
    return categoryShownAvailable(state, category.id, category.availability, category.isCurrentlyAvailable);
}

// The main categories by effective order.
QList<MainCategory> shownMainCategories(const QList<MainCategory> &mains, const CategoriesPageState &state);

// The subcategories of each shown main category, by effective order; those of any other
// parent are left out.
QHash<QString, QList<Subcategory>> subcategoryGroups(const QList<Subcategory> &subcategories,
                                                     const QList<MainCategory> &shownMains,
                                                     const CategoriesPageState &state);

// The ids of a list after its entry at from was dropped at to (both 0-based).
QStringList movedIds(const QStringList &ids, int from, int to);

// The order proposed for a new main category: one above the largest server order, 1 for none.
qint64 suggestedMainCategoryOrder(const QList<MainCategory> &shownMains);
