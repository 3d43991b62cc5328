#pragma once

#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The statuses of a food order, in the order buttons and filters show them.
enum class OrderStatus { newOrder, accepted, preparing, ready, served, cancelled };

inline constexpr std::array<OrderStatus, 6> orderStatuses{OrderStatus::newOrder, OrderStatus::accepted,
                                                          OrderStatus::preparing, OrderStatus::ready,
                                                          OrderStatus::served, OrderStatus::cancelled};

QString orderStatusWireValue(OrderStatus status);
QString orderStatusLabel(OrderStatus status);
// Exact, case-sensitive match of the wire value; anything else is a new order.
OrderStatus orderStatusFromWire(const QString &wire);
// Prints "OrderStatus." and the value's name.
QDebug operator<<(QDebug debug, OrderStatus status);

// An add-on chosen on an order line.
struct OrderLineAddOn
{
    QString name;
    double price = 0;

    static OrderLineAddOn fromJson(const QJsonObject &object);
};

struct OrderLine
{
    QString name;
    qint64 quantity = 1;
    QList<OrderLineAddOn> addOns;
    double total = 0; // the line's amount
    std::optional<QString> note;
    std::optional<QString> noteTranslated;

    static OrderLine fromJson(const QJsonObject &object);
};

// A food order as the backend sends it. Never written back whole: changes go out as small
// bodies and the backend answers with the new order.
struct Order
{
    QString id;
    QString locationIdentifier; // the room number
    std::optional<QString> roomLabel;
    std::optional<QString> guestName;
    std::optional<QString> outletName;
    std::optional<QString> source; // "ai_concierge" for orders placed through the AI concierge
    QList<OrderLine> items;
    std::optional<QString> note;
    std::optional<QString> noteTranslated;
    std::optional<QString> guestLanguage;
    double subtotal = 0;
    double total = 0;
    OrderStatus status = OrderStatus::newOrder;
    // A change by the guest that staff have not acknowledged: "cancelled", or another value
    // for a modified order.
    std::optional<QString> guestActionPending;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;

    // `now` stands in for a missing creation time.
    static Order fromJson(const QJsonObject &object, const QDateTime &now = QDateTime::currentDateTime());

    // The local copy of an optimistic change: the given status (the old one when none),
    // no pending guest change, and updatedAt set to `now`.
    Order copyWith(std::optional<OrderStatus> newStatus, const QDateTime &now) const;

    // The room shown on cards, toasts and confirmations.
    QString displayRoom() const;
};
