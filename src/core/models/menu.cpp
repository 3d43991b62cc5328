/*
 * Builds the menu records (add-ons, tags, main categories, subcategories and items) from decoded
 * JSON objects. Categories and items read their nested schedule through
 * AvailabilitySchedule::fromJson and their nested lists through readRecords. A reference to a
 * parent may be a bare id or the whole object, and the ref readers of json.h accept both. A
 * missing or mistyped field gives a default, so one bad field does not cost the record.
 */
#include "core/models/menu.h"

#include "core/models/json.h"
#include "core/models/recordlist.h"

AddOn AddOn::fromJson(const QJsonObject &object)
{
    return {
        .id = jsonId(object),
        .name = jsonString(object, QLatin1StringView("name")),
        .price = jsonDouble(object, QLatin1StringView("price")),
        .order = jsonInt(object, QLatin1StringView("order")),
    };
}

MenuTag MenuTag::fromJson(const QJsonObject &object)
{
    // The default colour applies only when "color" is absent or null; an empty text is kept.
    return {
        .id = jsonId(object),
        .name = jsonString(object, QLatin1StringView("name")),
        .color = jsonString(object, QLatin1StringView("color"), QStringLiteral("#5B54BB")),
        .order = jsonInt(object, QLatin1StringView("order")),
    };
}

MainCategory MainCategory::fromJson(const QJsonObject &object)
{
    // A missing "availability" reads as an empty object and so as the type "always".
    // isCurrentlyAvailable stays unset unless a real boolean was sent, so "unknown" differs from
    // "closed".
    return {
        .id = jsonId(object),
        .name = jsonString(object, QLatin1StringView("name")),
        .order = jsonInt(object, QLatin1StringView("order")),
        .availability = AvailabilitySchedule::fromJson(jsonMap(object, QLatin1StringView("availability"))),
        .image = jsonNonEmptyString(object, QLatin1StringView("image")),
        .isCurrentlyAvailable = jsonStrictBool(object, QLatin1StringView("isCurrentlyAvailable")),
        .addOns = readRecords<AddOn>(jsonMapList(object, QLatin1StringView("addOns"))),
    };
}

Subcategory Subcategory::fromJson(const QJsonObject &object)
{
    // A subcategory reads like a main category plus its parent (whose name is not kept).
    MainCategory common = MainCategory::fromJson(object);
    // Members are moved out of `common`, so each may be used only once. A field added to
    // MainCategory does not get here by itself: it needs a line of its own.
    return {
        .id = std::move(common.id),
        .name = std::move(common.name),
        .mainCategoryId = jsonRefId(object.value(QLatin1StringView("mainCategory"))),
        .order = common.order,
        .availability = std::move(common.availability),
        .image = std::move(common.image),
        .isCurrentlyAvailable = common.isCurrentlyAvailable,
        .addOns = std::move(common.addOns),
    };
}

MenuItem MenuItem::fromJson(const QJsonObject &object)
{
    // Each reference is read twice below, once for its id and once for its name. "mainCategory":
    // "m1" gives the id "m1" and no name; the name comes only with a whole object.
    const QJsonValue mainCategory = object.value(QLatin1StringView("mainCategory"));
    const QJsonValue category = object.value(QLatin1StringView("category"));
    // A missing main category gives an empty id, a missing category gives none. Bare ids inside
    // "tags" or the add-on lists are left out, as only objects become records. "addOns" and
    // "effectiveAddOns" are read separately and not merged.
    return {
        .id = jsonId(object),
        .name = jsonString(object, QLatin1StringView("name")),
        .price = jsonDouble(object, QLatin1StringView("price")),
        .isVeg = jsonBool(object, QLatin1StringView("isVeg")),
        .mainCategoryId = jsonRefId(mainCategory),
        .categoryId = jsonRefIdOrNull(object, QLatin1StringView("category")),
        .mainCategoryName = jsonRefName(mainCategory),
        .categoryName = jsonRefName(category),
        .description = jsonNonEmptyString(object, QLatin1StringView("description")),
        .image = jsonNonEmptyString(object, QLatin1StringView("image")),
        .isJain = jsonBool(object, QLatin1StringView("isJain")),
        .isVegan = jsonBool(object, QLatin1StringView("isVegan")),
        .isHalfJain = jsonBool(object, QLatin1StringView("isHalfJain")),
        .availability = AvailabilitySchedule::fromJson(jsonMap(object, QLatin1StringView("availability"))),
        .isCurrentlyAvailable = jsonStrictBool(object, QLatin1StringView("isCurrentlyAvailable")),
        .order = jsonInt(object, QLatin1StringView("order")),
        .tags = readRecords<MenuTag>(jsonMapList(object, QLatin1StringView("tags"))),
        .addOns = readRecords<AddOn>(jsonMapList(object, QLatin1StringView("addOns"))),
        .effectiveAddOns = readRecords<AddOn>(jsonMapList(object, QLatin1StringView("effectiveAddOns"))),
    };
}
