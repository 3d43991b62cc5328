#pragma once

#include "core/models/roomqr.h"
#include "core/models/stays.h"

#include <QList>
#include <QSet>
#include <QString>

#include <compare>
#include <optional>

// What every screen of rooms agrees on: their order, when a room's QR works and the
// guest link that its QR carries.

// The room's name in lists and searches: the locationIdentifier, else the label.
QString roomKey(const RoomQr &room);

// The order of every room QR list: active rooms first, then by room key. Keys of decimal
// digits (that fit 64 bits) compare as numbers and come before all other keys, which compare
// lower-cased, code unit by code unit. Keys that would tie ("07" and "7", "A1" and "a1")
// fall back to their exact text, so only identical keys are equivalent and a list sorts to
// the same order whatever order it came in.
std::weak_ordering compareRoomQrs(const RoomQr &a, const RoomQr &b);
void sortRoomQrs(QList<RoomQr> &rooms);

// The access codes held by the given active stays.
QSet<QString> heldAccessCodes(const QList<Stay> &activeStays);
// A guest is checked in: an active stay holds the room's access code, whatever the mode.
bool isRoomOccupied(const RoomQr &room, const QSet<QString> &heldCodes);
// The room's guest link works: the mode is "on", or "auto" while the room is occupied.
bool isQrLive(const RoomQr &room, const QSet<QString> &heldCodes);

// The link in a room's QR code: the guest app + "/menu/" + qrSlug (as it is) +
// "?mode=guest&room=" + the encoded access code. Nothing else builds it.
QString guestRoomLink(const RoomQr &room, const QString &qrSlug);
// The hotel's guest menu outside any room: the guest app + "/menu/" + qrSlug as one encoded
// path segment, so a slug cannot lead elsewhere on the guest app; none for a slug that
// cannot be one segment ("", "." or "..").
std::optional<QString> guestMenuLink(const QString &qrSlug);
// The compiled-in address of the guest web app.
QString guestAppBaseUrl();

// A stay is over when it is not active or its check-out is not after now. An overdue active
// stay is therefore both current (the backend lists it) and past.
bool isPastStay(const Stay &stay, const QDateTime &now);
