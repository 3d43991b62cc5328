/*
 * Turns the backend's order JSON into Order values and maps order statuses to and from their wire
 * text. One table serves all the status functions, so each status is described in a single place.
 * Reading is nested: an order reads its lines through readRecords, and each line reads its add-ons
 * the same way.
 */
#include "core/models/orders.h"

#include "core/models/json.h"
#include "core/models/recordlist.h"
#include "core/models/statustable.h"

namespace {

// Each row holds the enum value, its wire text, its label and its name for debug output. Wire text
// and name differ for newOrder, which travels as "new", a reserved word in C++. A status added to
// the enum needs a row here and a larger array size.
constexpr std::array<StatusRow<OrderStatus>, 6> rows{{
    {OrderStatus::newOrder, "new", "New", "newOrder"},
    {OrderStatus::accepted, "accepted", "Accepted", "accepted"},
    {OrderStatus::preparing, "preparing", "Preparing", "preparing"},
    {OrderStatus::ready, "ready", "Ready", "ready"},
    {OrderStatus::served, "served", "Served", "served"},
    {OrderStatus::cancelled, "cancelled", "Cancelled", "cancelled"},
}};

} // namespace

QString orderStatusWireValue(OrderStatus status)
{
    return QString::fromLatin1(statusRow(rows, status).wire);
}

QString orderStatusLabel(OrderStatus status)
{
    return QString::fromLatin1(statusRow(rows, status).label);
}

OrderStatus orderStatusFromWire(const QString &wire)
{
    return statusFromWire(rows, wire);
}

QDebug operator<<(QDebug debug, OrderStatus status)
{
    return debugStatus(debug, rows, "OrderStatus", status);
}

OrderLineAddOn OrderLineAddOn::fromJson(const QJsonObject &object)
{
    return {
        .name = jsonString(object, QLatin1StringView("name")),
        .price = jsonDouble(object, QLatin1StringView("price")),
    };
}

// A line sent without a quantity counts as one. The total is taken as sent, not worked out from
// quantity and add-ons.
OrderLine OrderLine::fromJson(const QJsonObject &object)
{
    // "menuItem" and the unit "price" are sent too; nothing shows them.
    return {
        .name = jsonString(object, QLatin1StringView("name")),
        .quantity = jsonInt(object, QLatin1StringView("quantity"), 1),
        .addOns = readRecords<OrderLineAddOn>(jsonMapList(object, QLatin1StringView("addOns"))),
        .total = jsonDouble(object, QLatin1StringView("total")),
        .note = jsonNonEmptyString(object, QLatin1StringView("note")),
        .noteTranslated = jsonNonEmptyString(object, QLatin1StringView("noteTranslated")),
    };
}

Order Order::fromJson(const QJsonObject &object, const QDateTime &now)
{
    // An absent status is read as "new". createdAt falls back to now, whereas updatedAt stays
    // none, so an order that was not updated can be told apart.
    return {
        .id = jsonId(object),
        .locationIdentifier = jsonString(object, QLatin1StringView("locationIdentifier")),
        .roomLabel = jsonNonEmptyString(object, QLatin1StringView("roomLabel")),
        .guestName = jsonNonEmptyString(object, QLatin1StringView("guestName")),
        .outletName = jsonNonEmptyString(object, QLatin1StringView("outletName")),
        .source = jsonNonEmptyString(object, QLatin1StringView("source")),
        .items = readRecords<OrderLine>(jsonMapList(object, QLatin1StringView("items"))),
        .note = jsonNonEmptyString(object, QLatin1StringView("note")),
        .noteTranslated = jsonNonEmptyString(object, QLatin1StringView("noteTranslated")),
        .guestLanguage = jsonNonEmptyString(object, QLatin1StringView("guestLanguage")),
        .subtotal = jsonDouble(object, QLatin1StringView("subtotal")),
        .total = jsonDouble(object, QLatin1StringView("total")),
        .status = orderStatusFromWire(jsonString(object, QLatin1StringView("status"), QStringLiteral("new"))),
        .guestActionPending = jsonNonEmptyString(object, QLatin1StringView("guestActionPending")),
        .createdAt = jsonDate(object, QLatin1StringView("createdAt")).value_or(now),
        .updatedAt = jsonDate(object, QLatin1StringView("updatedAt")),
    };
}

Order Order::copyWith(std::optional<OrderStatus> newStatus, const QDateTime &now) const
{
    // Starting from a full copy carries over all fields not assigned below, including ones added
    // to Order later.
    Order copy = *this;
    copy.status = newStatus.value_or(status);
    // This happens even without a new status: for a preparing order, copyWith(std::nullopt, now)
    // keeps "preparing" and clears just the guest's pending change.
    copy.guestActionPending.reset();
    copy.updatedAt = now;
    return copy;
}

QString Order::displayRoom() const
{
    // An order with label "Room 101" and number "101" shows "Room 101"; without the label it shows
    // "101".
    return roomLabel.value_or(locationIdentifier);
}
