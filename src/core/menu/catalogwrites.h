#pragma once

#include "core/models/menu.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

class MenuRepository;

// The writes of the menu pages that take more than one request.

// Gives every category of ids (main categories, or the subcategories of one main category)
// its position in that list, 1-based, whether it moved or not. The requests run side by
// side; true when every one succeeded.
QCoro::Task<bool> saveMainCategoryOrder(MenuRepository &menu, QStringList ids);
QCoro::Task<bool> saveSubcategoryOrder(MenuRepository &menu, QStringList ids);

// Deletes the tag, then renumbers the rest of tags (the whole list as the page holds it,
// in its order) 0, 1, 2, … with one request per tag whose order changes, all side by side.
// Throws only when the delete fails; a failed renumbering is left to the next read.
QCoro::Task<> deleteTagAndRenumber(MenuRepository &menu, QString tagId, QList<MenuTag> tags);
