/*
 * Converts a stored menu item into the texts, flags and id lists a form edits, and converts those
 * back into the JSON body of a save. The draft holds the add-ons in effect, inherited ones
 * included; inheritedAddOnIds works out which ids come from the categories, and menuItemBody
 * compares the two lists. Prices stay text while edited: priceText writes them and parsePrice
 * reads them back.
 */
#include "core/menu/menuitemdraft.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

QStringList idsOf(const auto &records)
{
    QStringList ids;
    for (const auto &record : records)
        ids.append(record.id);
    return ids;
}

// Serves main categories and subcategories alike, as both have an id and addOns. The first record
// with the id wins.
template<typename Category>
QList<AddOn> addOnsOf(const QList<Category> &categories, const std::optional<QString> &id)
{
    if (!id)
        return {};
    for (const Category &category : categories) {
        if (category.id == *id)
            return category.addOns;
    }
    return {};
}

// Set difference that keeps the order of ids; menuItemBody calls it in both directions.
QStringList without(const QStringList &ids, const QStringList &excluded)
{
    QStringList kept;
    for (const QString &id : ids) {
        if (!excluded.contains(id))
            kept.append(id);
    }
    return kept;
}

} // namespace

MenuItemDraft MenuItemDraft::fromItem(const MenuItem &item)
{
    MenuItemDraft draft;
    draft.mainCategoryId = item.mainCategoryId;
    draft.subcategoryId = item.categoryId;
    draft.name = item.name;
    draft.description = item.description.value_or(QString());
    draft.price = priceText(item.price);
    draft.image = item.image.value_or(QString());
    draft.isVeg = item.isVeg;
    draft.isJain = item.isJain;
    draft.isVegan = item.isVegan;
    draft.isHalfJain = item.isHalfJain;
    draft.availability = item.availability;
    draft.tagIds = idsOf(item.tags);
    // The effective list is preferred because menuItemBody compares the draft with the inherited
    // ids; the item's own add-ons are used when that list is empty.
    draft.addOnIds = idsOf(item.effectiveAddOns.isEmpty() ? item.addOns : item.effectiveAddOns);
    return draft;
}

QStringList inheritedAddOnIds(const std::optional<QString> &mainId, const std::optional<QString> &subId,
                              const QList<MainCategory> &mainCategories, const QList<Subcategory> &subcategories)
{
    QStringList ids;
    // The main category's ids come first, so an id in both keeps its earlier place: a, b and then
    // b, c give a, b, c.
    for (const QString &id : idsOf(addOnsOf(mainCategories, mainId) + addOnsOf(subcategories, subId))) {
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

std::optional<double> parsePrice(const QString &text)
{
    // Digits with an optional fraction only: the number reader alone would also take "inf",
    // "nan", "1e400" and a sign.
    static const QRegularExpression decimal(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    // The pattern allows no blanks, so they must go first. It takes "12", "12." and ".5", but not
    // "." or "1,5".
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // A run of several hundred digits matches the pattern but is too large for a double.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString priceText(double price)
{
    // Fixed notation: "g" would write 100000 as "1e+05".
    return QString::number(price, 'f', QLocale::FloatingPointShortest);
}

QJsonObject menuItemBody(const MenuItemDraft &draft, const QStringList &inherited,
                         const std::optional<QString> &outletId)
{
    // Missing values do not stop the save: an absent category goes out as an empty text and a
    // price parsePrice refuses as 0, so the caller must check both first. With a, b inherited and
    // b, c in the draft, addOns holds c and addOnExclusions holds a.
    QJsonObject body{
        {QStringLiteral("mainCategory"), draft.mainCategoryId.value_or(QString())},
        {QStringLiteral("category"), draft.subcategoryId.value_or(QString())},
        {QStringLiteral("name"), draft.name.trimmed()},
        {QStringLiteral("description"), draft.description.trimmed()},
        {QStringLiteral("price"), parsePrice(draft.price).value_or(0)},
        {QStringLiteral("image"), draft.image.trimmed()},
        {QStringLiteral("isVeg"), draft.isVeg},
        {QStringLiteral("isJain"), draft.isJain},
        {QStringLiteral("isVegan"), draft.isVegan},
        {QStringLiteral("isHalfJain"), draft.isHalfJain},
        {QStringLiteral("availability"), draft.availability.toJson()},
        {QStringLiteral("tags"), QJsonArray::fromStringList(draft.tagIds)},
        {QStringLiteral("addOns"), QJsonArray::fromStringList(without(draft.addOnIds, inherited))},
        {QStringLiteral("addOnExclusions"), QJsonArray::fromStringList(without(inherited, draft.addOnIds))},
    };
    if (outletId)
        body.insert(QStringLiteral("outlet"), *outletId);
    return body;
}
