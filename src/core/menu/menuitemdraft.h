#pragma once

#include "core/models/menu.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the item form holds between opening and saving.
struct MenuItemDraft
{
    std::optional<QString> mainCategoryId; // an empty id counts as none
    std::optional<QString> subcategoryId;
    QString name;
    QString description;
    QString price; // as typed
    QString image;
    bool isVeg = true;
    bool isJain = false;
    bool isVegan = false;
    bool isHalfJain = false;
    AvailabilitySchedule availability;
    QStringList tagIds;
    QStringList addOnIds; // the add-ons in effect, inherited ones included

    // The form's values for item; a new item starts from the defaults.
    static MenuItemDraft fromItem(const MenuItem &item);
    bool hasMainCategory() const { return mainCategoryId && !mainCategoryId->isEmpty(); }
};

// The ids of the add-ons the main category and then the subcategory carry, each once, in that
// order. A category not in the lists carries none.
QStringList inheritedAddOnIds(const std::optional<QString> &mainId, const std::optional<QString> &subId,
                              const QList<MainCategory> &mainCategories, const QList<Subcategory> &subcategories);

// A price as typed: a finite decimal number of at least 0, blanks around it allowed. Texts
// such as "inf" or "nan" that the number reader would take are refused.
std::optional<double> parsePrice(const QString &text);
// The price as the form shows it: 250 as "250", 249.5 as "249.5".
QString priceText(double price);

// The body of a create or update: the item's own add-ons and the inherited ones it drops are
// sent as differences from inherited; "outlet" only for an outlet other than the main one.
// The draft must hold a valid price and a main category.
QJsonObject menuItemBody(const MenuItemDraft &draft, const QStringList &inherited,
                         const std::optional<QString> &outletId);
