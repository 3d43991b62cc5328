#pragma once

#include <QString>

// What the realtime socket tells the live feed.
enum class RealtimeEvent { connected, disconnected, ordersChanged, requestsChanged };

// "RealtimeEvent." followed by the value's name.
QString realtimeEventName(RealtimeEvent event);
