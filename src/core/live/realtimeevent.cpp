/*
 * Turns realtime events into fixed text names through a switch over the enumerators.
 */
#include "core/live/realtimeevent.h"

QString realtimeEventName(RealtimeEvent event)
{
    switch (event) {
    case RealtimeEvent::connected:
        return QStringLiteral("RealtimeEvent.connected");
    case RealtimeEvent::disconnected:
        return QStringLiteral("RealtimeEvent.disconnected");
    case RealtimeEvent::ordersChanged:
        return QStringLiteral("RealtimeEvent.ordersChanged");
    case RealtimeEvent::requestsChanged:
        return QStringLiteral("RealtimeEvent.requestsChanged");
    }
    // Reached only by a value outside the enumerators; the result is then a null string.
    return {};
}
