/*
 * Orders room QRs, tells from the active stays whether a room's QR works, and builds the guest
 * links. Liveness takes two steps: heldAccessCodes gathers the codes into a set once, then each
 * room is looked up in it by its access code. Sorting goes by status first and then by room key,
 * with number keys kept apart from text keys.
 */
#include "core/rooms/roomqrs.h"

#include "core/api/httptypes.h"
#include "core/api/uricomponent.h"

#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

std::optional<quint64> numericKey(const QString &key)
{
    if (key.isEmpty())
        return std::nullopt;
    // The digits are checked by hand because toULongLong alone would also accept a sign or blanks
    // around the number.
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const quint64 value = key.toULongLong(&ok);
    if (!ok)
        return std::nullopt; // too long: compared as text
    return value;
}

std::weak_ordering compareTexts(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive) <=> 0;
}

// A plain mix of number and text comparison is no ordering at all (9 < 10 as numbers,
// "10" < "1a" and "1a" < "9" as texts), and std::sort on it is undefined. Numbers first
// keeps each group in its own order and makes the whole transitive.
std::weak_ordering compareKeys(const QString &a, const QString &b)
{
    const std::optional<quint64> numberA = numericKey(a);
    const std::optional<quint64> numberB = numericKey(b);
    std::weak_ordering order = std::weak_ordering::equivalent;
    if (numberA && numberB)
        order = *numberA <=> *numberB;
    else if (numberA || numberB)
        order = numberA ? std::weak_ordering::less : std::weak_ordering::greater;
    else
        order = compareTexts(a.toLower(), b.toLower());
    // "07" and "7" both read as 7, so their texts decide and "07" comes first.
    return order != 0 ? order : compareTexts(a, b);
}

} // namespace

QString roomKey(const RoomQr &room)
{
    return room.locationIdentifier.isEmpty() ? room.label : room.locationIdentifier;
}

std::weak_ordering compareRoomQrs(const RoomQr &a, const RoomQr &b)
{
    const bool activeA = a.status == u"active";
    const bool activeB = b.status == u"active";
    if (activeA != activeB)
        return activeA ? std::weak_ordering::less : std::weak_ordering::greater;
    return compareKeys(roomKey(a), roomKey(b));
}

void sortRoomQrs(QList<RoomQr> &rooms)
{
    // std::sort needs a strict ordering, so equivalent rooms must give false here.
    std::sort(rooms.begin(), rooms.end(), [](const RoomQr &a, const RoomQr &b) { return compareRoomQrs(a, b) < 0; });
}

QSet<QString> heldAccessCodes(const QList<Stay> &activeStays)
{
    QSet<QString> codes;
    // The status of a stay is not looked at, so the caller must pass active stays only.
    for (const Stay &stay : activeStays)
        codes.insert(stay.roomAccessCode);
    return codes;
}

bool isRoomOccupied(const RoomQr &room, const QSet<QString> &heldCodes)
{
    return heldCodes.contains(room.accessCode);
}

bool isQrLive(const RoomQr &room, const QSet<QString> &heldCodes)
{
    if (room.qrActive == u"on")
        return true;
    // A mode other than "on" and "auto" never makes the QR live.
    return room.qrActive == u"auto" && isRoomOccupied(room, heldCodes);
}

QString guestRoomLink(const RoomQr &room, const QString &qrSlug)
{
    // Encoding keeps a "&" or "#" in the access code from ending the room parameter early.
    return guestAppBaseUrl() + QStringLiteral("/menu/") + qrSlug + QStringLiteral("?mode=guest&room=")
           + encodeUriComponent(room.accessCode);
}

std::optional<QString> guestMenuLink(const QString &qrSlug)
{
    // This check cannot be left to the encoding, since percent-encoding normally leaves dots as
    // they are.
    if (!isPathSegment(qrSlug))
        return std::nullopt;
    return guestAppBaseUrl() + QStringLiteral("/menu/") + pathSegment(qrSlug);
}

QString guestAppBaseUrl()
{
    // The macro must expand to a string literal, as QStringLiteral takes nothing else.
    return QStringLiteral(QUORVANE_GUEST_APP_URL);
}

bool isPastStay(const Stay &stay, const QDateTime &now)
{
    // A check-out exactly at now already counts as past.
    return stay.status != u"active" || stay.checkOutAt <= now;
}
