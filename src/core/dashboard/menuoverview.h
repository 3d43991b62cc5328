#pragma once

#include "core/live/livefeedstate.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

struct MainCategory;
struct MenuItem;
struct ServiceType;
struct Subcategory;

// One tile of the dashboard's overview of food items or services.
struct OverviewEntry
{
    bool active = true;
    std::optional<QString> detail;
    QString name;

    bool operator==(const OverviewEntry &) const = default;
};

// The overview's chips, in their order.
enum class OverviewFilter { all, active, inactive };

// The categories switched off; a category that does not say counts as on.
struct OffMenuParts
{
    QSet<QString> mainCategories;
    QSet<QString> subcategories;

    static OffMenuParts of(const QList<MainCategory> &mainCategories, const QList<Subcategory> &subcategories);
};

// Why a guest cannot order the item now, the broadest cause first; none when they can.
std::optional<QString> itemUnavailableReason(const MenuItem &item, const OffMenuParts &off);

// One entry per item in the list's order, the reason as its detail.
QList<OverviewEntry> menuItemEntries(const QList<MenuItem> &items, const OffMenuParts &off);
// One entry per service in the list's order, its category's label as the detail.
QList<OverviewEntry> serviceEntries(const QList<ServiceType> &services);

qsizetype activeEntryCount(const QList<OverviewEntry> &entries);
bool passes(const OverviewEntry &entry, OverviewFilter filter);
QList<OverviewEntry> entriesPassing(const QList<OverviewEntry> &entries, OverviewFilter filter);
// "All (15)", "Active (12)", "Inactive (3)".
QString overviewChipLabel(OverviewFilter filter, const QList<OverviewEntry> &entries);

// Every order of the feed, whatever a page filters: the new ones, and those still being handled.
qsizetype newOrderCount(const OrderList &orders);
qsizetype activeOrderCount(const OrderList &orders);
