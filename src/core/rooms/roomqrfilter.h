#pragma once

#include "core/models/roomqr.h"

#include <QString>

// The search and the two filters of the front desk's room QR list.
struct RoomQrFilter
{
    QString search;
    QString status = QStringLiteral("all"); // "all", "active" (live) or "inactive"
    QString mode = QStringLiteral("all");   // "all", "auto", "on" or "off"

    // Any filter differs from showing everything.
    bool isSet() const;
    // live: whether the room's QR works now (isQrLive).
    bool passes(const RoomQr &room, bool live) const;

    bool operator==(const RoomQrFilter &) const = default;
};
