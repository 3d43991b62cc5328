#pragma once

#include "core/models/orders.h"
#include "core/models/servicerequests.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Counts by category key.
using CategoryCounts = QMap<QString, qint64>;

// The answer of GET /analytics/overview.
struct InsightsOverview
{
    qint64 foodOrders = 0;
    double foodRevenue = 0;
    qint64 serviceRequests = 0;
    std::optional<double> avgAckMins; // minutes from a new item to its acknowledgement
    std::optional<double> avgCompleteMins; // minutes to completion

    static InsightsOverview fromJson(const QJsonObject &object);
};

// One row of a top list (services or menu items).
struct TopItem
{
    QString name;
    qint64 count = 0;
    std::optional<double> revenue; // none for services
    std::optional<QString> category;

    static TopItem fromJson(const QJsonObject &object);
};

// The answer of GET /analytics/top for services.
struct TopItemsReport
{
    QList<TopItem> top;
    CategoryCounts categoryMix; // a count that is no number reads as 0

    static TopItemsReport fromJson(const QJsonObject &object);
};

// One bucket of GET /analytics/trends.
struct TrendBucket
{
    QString label; // an hour or a day as the backend names it
    qint64 orders = 0;
    qint64 requests = 0;

    static TrendBucket fromJson(const QJsonObject &object);
};

// One row of GET /analytics/by-room.
struct RoomActivityRow
{
    QString roomLabel;
    std::optional<QString> guestName;
    std::optional<QString> stayId; // none for a room without a stay
    qint64 foodOrders = 0;
    double foodSpend = 0;
    qint64 totalRequests = 0;
    CategoryCounts requestsByCategory;
    std::optional<QDateTime> lastActivityAt;

    static RoomActivityRow fromJson(const QJsonObject &object);
    bool operator==(const RoomActivityRow &) const = default;
};

// The answer of GET /analytics/room/<room>: one room's itemised history.
struct RoomActivityDetail
{
    QList<Order> orders;
    QList<ServiceRequest> requests;
    qint64 foodOrders = 0;
    double foodSpend = 0;
    qint64 serviceRequests = 0;

    // `now` stands in for the missing creation times of the orders and requests.
    static RoomActivityDetail fromJson(const QJsonObject &object, const QDateTime &now = QDateTime::currentDateTime());
};
