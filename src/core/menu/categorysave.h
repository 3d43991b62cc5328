#pragma once

#include "core/models/availability.h"
#include "core/repositories/menurepository.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <optional>

enum class CategoryKind { main, sub };

// What a category form saves; texts already trimmed.
struct CategoryDraft
{
    QString name = {};
    qint64 order = 1; // a main category's always; a subcategory's only when it is created
    QString mainCategoryId = {}; // subcategories
    AvailabilitySchedule availability = {};
    std::optional<QString> image = {};
    QStringList addOnIds = {};
};

// The body of a create or an update. An update sends "image" as null when there is none,
// so that an emptied field clears it; a create leaves it out. A subcategory's order goes out
// only with its create, so an edit never moves it.
QJsonObject categoryBody(CategoryKind kind, const CategoryDraft &draft, bool creating);

// Writes a category, then its whole set of add-ons. id holds the category's id: none for a
// category not created yet, in which case the create stores the new id there. A save retried
// after the add-on links failed therefore updates the category it created instead of
// creating a second one.
QCoro::Task<> saveCategory(MenuRepository &menu, CategoryKind kind, std::shared_ptr<std::optional<QString>> id,
                           OutletKey outlet, CategoryDraft draft);
