#pragma once

#include "core/models/roomqr.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The rules of creating room QRs, one room or a numbered batch: which numbers already have
// an active QR, what a typed range means, and the texts built from them.

// The room number of the single card: the text trimmed, "1" when empty.
QString singleRoomNumber(const QString &text);

// The room keys, lower-cased, of every active room QR. Archived QRs never block a number.
QSet<QString> activeRoomKeys(const QList<RoomQr> &rooms);
// The number the card would create (an empty field means "1") already has an active QR.
bool isDuplicateRoom(const QString &text, const QSet<QString> &activeKeys);
// The active room QR of the single card's number (also for an empty field), the last one
// in list order when several match.
std::optional<RoomQr> matchedRoomQr(const QList<RoomQr> &rooms, const QString &text);

// A whole number typed by staff: decimal digits only (no sign, no "0x", blanks around it
// allowed) that fit 64 bits.
std::optional<qint64> parseWholeNumber(const QString &text);

// The range of the bulk card, from its starting number and count.
struct BulkRange
{
    static constexpr qint64 maxCount = 500;

    enum class Status {
        valid,
        invalid, // not whole numbers, 0 or less, or the range runs past the largest number
        tooMany, // more than maxCount
    };

    Status status = Status::invalid;
    qint64 start = 0;
    qint64 count = 0;

    static BulkRange parse(const QString &startText, const QString &countText);
    // The decimal texts start, start + 1, ... (valid ranges only).
    QStringList numbers() const;
};

// The numbers of the range (at most its first maxCount) that already have an active QR, in
// ascending order; none while the range does not parse.
QStringList bulkConflicts(const QString &startText, const QString &countText, const QSet<QString> &activeKeys);
// "Rooms 3, 5 already have an active QR. Adjust the range or archive them first."
QString bulkConflictText(const QStringList &conflicts);

// The label prefix of a batch: the text trimmed, "Room" when empty.
QString bulkLabelPrefix(const QString &text);
// "batch-" and the time in whole microseconds since the Unix epoch.
QString bulkBatchId(std::chrono::system_clock::time_point now);
// "3 room QR codes were added to your library."
QString bulkCreatedDetail(qsizetype created);
