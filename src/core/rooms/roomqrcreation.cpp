/*
 * Turns the texts typed for new room QRs into numbers, conflict lists and batch texts. The active
 * rooms are first reduced to a set of lower-cased keys, which the single and the bulk check then
 * probe, so a caller builds that set from the room list beforehand. Conflicts start from
 * BulkRange::parse, and the numbers of a batch come from the range it returns, so both rest on one
 * reading of the typed texts.
 */
#include "core/rooms/roomqrcreation.h"

#include "core/format.h"
#include "core/rooms/roomqrlibrary.h"
#include "core/rooms/roomqrs.h"

#include <algorithm>

QString singleRoomNumber(const QString &text)
{
    const QString number = text.trimmed();
    return number.isEmpty() ? QStringLiteral("1") : number;
}

QSet<QString> activeRoomKeys(const QList<RoomQr> &rooms)
{
    QSet<QString> keys;
    for (const RoomQr &room : rooms) {
        // The lower-casing must stay in step with isDuplicateRoom, or "A1" and "a1" would count as
        // two rooms.
        if (isActiveRoomQr(room))
            keys.insert(roomKey(room).toLower());
    }
    return keys;
}

bool isDuplicateRoom(const QString &text, const QSet<QString> &activeKeys)
{
    return activeKeys.contains(singleRoomNumber(text).toLower());
}

std::optional<RoomQr> matchedRoomQr(const QList<RoomQr> &rooms, const QString &text)
{
    const QString wanted = singleRoomNumber(text).toLower();
    std::optional<RoomQr> matched;
    for (const RoomQr &room : rooms) {
        // The loop does not stop at a hit, so a later match replaces an earlier one.
        if (isActiveRoomQr(room) && roomKey(room).toLower() == wanted)
            matched = room;
    }
    return matched;
}

std::optional<qint64> parseWholeNumber(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        // Only ASCII digits may pass, because subtracting '0' gives the digit's value for these
        // alone.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // The builtins return true on overflow: 9223372036854775807 still parses, one more gives
        // none. Leading zeros add nothing, so "007" reads as 7.
        if (__builtin_mul_overflow(value, qint64(10), &value) || __builtin_add_overflow(value, qint64(c.unicode() - u'0'), &value))
            return std::nullopt;
    }
    return value;
}

namespace {

// The last number of a range, none when it would run past the largest number.
std::optional<qint64> lastOf(qint64 start, qint64 count)
{
    qint64 last = 0;
    // The start is itself the first number, so start 5 and count 3 end at 7.
    if (__builtin_add_overflow(start, count - 1, &last))
        return std::nullopt;
    return last;
}

} // namespace

BulkRange BulkRange::parse(const QString &startText, const QString &countText)
{
    const std::optional<qint64> start = parseWholeNumber(startText);
    const std::optional<qint64> count = parseWholeNumber(countText);
    // Both values are tested before they are dereferenced. The end is checked for at most maxCount
    // numbers, so a huge count reads as tooMany and not as invalid while its first 500 numbers
    // fit.
    if (!start || !count || *start <= 0 || *count <= 0 || !lastOf(*start, std::min(*count, maxCount)))
        return {};
    // A tooMany range keeps the count as typed, so its readers must cap it themselves.
    return {*count > maxCount ? Status::tooMany : Status::valid, *start, *count};
}

QStringList BulkRange::numbers() const
{
    QStringList numbers;
    if (status != Status::valid)
        return numbers;
    numbers.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        numbers.append(QString::number(start + i));
    return numbers;
}

QStringList bulkConflicts(const QString &startText, const QString &countText, const QSet<QString> &activeKeys)
{
    QStringList conflicts;
    const BulkRange range = BulkRange::parse(startText, countText);
    if (range.status == BulkRange::Status::invalid || activeKeys.isEmpty())
        return conflicts;
    // A tooMany range is checked as well: 600 rooms from 1 are looked up as 1 to 500.
    const qint64 checked = std::min(range.count, BulkRange::maxCount);
    for (qint64 i = 0; i < checked; ++i) {
        const QString number = QString::number(range.start + i);
        // Digits have no letter case, so the number needs no lower-casing to meet the keys.
        if (activeKeys.contains(number))
            conflicts.append(number);
    }
    return conflicts;
}

QString bulkConflictText(const QStringList &conflicts)
{
    constexpr qsizetype listed = 8;
    const bool one = conflicts.size() == 1;
    // Nine conflicts show the first eight and an ellipsis; exactly eight show no ellipsis.
    return QStringLiteral("Room") + (one ? QString() : QStringLiteral("s")) + u' '
           + conflicts.mid(0, listed).join(QStringLiteral(", ")) + (conflicts.size() > listed ? QStringLiteral("…") : QString())
           + QStringLiteral(" already ") + (one ? QStringLiteral("has") : QStringLiteral("have"))
           + QStringLiteral(" an active QR. Adjust the range or archive them first.");
}

QString bulkLabelPrefix(const QString &text)
{
    const QString prefix = text.trimmed();
    return prefix.isEmpty() ? QStringLiteral("Room") : prefix;
}

QString bulkBatchId(std::chrono::system_clock::time_point now)
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    return QStringLiteral("batch-") + QString::number(qint64(micros));
}

QString bulkCreatedDetail(qsizetype created)
{
    return countLabel(created, QStringLiteral("room QR code")) + u' '
           + (created == 1 ? QStringLiteral("was") : QStringLiteral("were")) + QStringLiteral(" added to your library.");
}
