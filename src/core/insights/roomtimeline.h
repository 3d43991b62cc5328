#pragma once

#include "core/models/insights.h"

#include <QList>

#include <variant>

// One entry of a stay's history: a food order or a service request.
using RoomTimelineEntry = std::variant<Order, ServiceRequest>;

// Every order and request of the stay, latest first, orders and requests interleaved by time.
QList<RoomTimelineEntry> roomTimeline(const RoomActivityDetail &detail);
QDateTime timelineTime(const RoomTimelineEntry &entry);
