#pragma once

#include "core/models/availability.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct AddOn
{
    QString id;
    QString name;
    double price = 0;
    qint64 order = 0;

    static AddOn fromJson(const QJsonObject &object);
};

struct MenuTag
{
    QString id;
    QString name;
    QString color = QStringLiteral("#5B54BB"); // taken as sent, without a pattern test
    qint64 order = 0;

    static MenuTag fromJson(const QJsonObject &object);
};

// A top-level menu category.
struct MainCategory
{
    QString id;
    QString name;
    qint64 order = 0;
    AvailabilitySchedule availability;
    std::optional<QString> image;
    std::optional<bool> isCurrentlyAvailable;
    QList<AddOn> addOns; // offered with every item of the category

    static MainCategory fromJson(const QJsonObject &object);
};

struct Subcategory
{
    QString id;
    QString name;
    QString mainCategoryId; // empty when the parent is missing
    qint64 order = 0;
    AvailabilitySchedule availability;
    std::optional<QString> image;
    std::optional<bool> isCurrentlyAvailable;
    QList<AddOn> addOns;

    static Subcategory fromJson(const QJsonObject &object);
};

struct MenuItem
{
    QString id;
    QString name;
    double price = 0; // rupees
    bool isVeg = false;
    QString mainCategoryId;
    std::optional<QString> categoryId; // the subcategory, none when the item has none
    // The names come only when the backend sends the whole referenced object.
    std::optional<QString> mainCategoryName;
    std::optional<QString> categoryName;
    std::optional<QString> description;
    std::optional<QString> image;
    bool isJain = false;
    bool isVegan = false;
    bool isHalfJain = false;
    AvailabilitySchedule availability;
    std::optional<bool> isCurrentlyAvailable;
    qint64 order = 0;
    QList<MenuTag> tags; // tags sent as bare ids are skipped
    QList<AddOn> addOns; // the item's own add-ons
    QList<AddOn> effectiveAddOns; // the add-ons in effect for the item, as the backend reports them

    static MenuItem fromJson(const QJsonObject &object);
};
