/*
 * Checks the rules applied before new room QR codes are made, one at a time or as a numbered
 * range. For a single room, the typed number is compared with the keys of the active rooms and the
 * matching room is looked up. For a range, two typed texts are parsed into a start and a count,
 * and the resulting numbers are compared with the same kind of key set. The default label, the
 * batch id and the closing message are checked as exact texts. These are plain function calls
 * without a server or event loop.
 */
#include "core/rooms/roomqrcreation.h"

#include <QTest>

// QTest::addColumn accepts only types known to Qt's meta-type system, and the range rows carry a
// status column.
Q_DECLARE_METATYPE(BulkRange::Status)

using namespace std::chrono_literals;

namespace {

// The id is made from number and status, so room("7", "archived") gets "id-7-archived" and a room
// without a number gets "id--active". Two rooms with the same number and status share an id unless
// the test changes it.
RoomQr room(const QString &number, const QString &status = QStringLiteral("active"), const QString &label = {})
{
    RoomQr room;
    room.id = QStringLiteral("id-") + number + u'-' + status;
    room.label = label.isEmpty() ? QStringLiteral("Room ") + number : label;
    room.locationIdentifier = number;
    room.accessCode = QStringLiteral("code-") + number;
    room.status = status;
    return room;
}

// Takes the keys exactly as given, without the step through activeRoomKeys(), so a test can hold a
// key such as "03".
QSet<QString> keys(const QStringList &numbers)
{
    return QSet<QString>(numbers.begin(), numbers.end());
}

} // namespace

class TestRoomQrCreation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void duplicates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("matchedId");
        // Active A12 and 101, archived 7 and an active room without a number, "Lobby".
        QTest::newRow("an active number is a duplicate") << "101" << true << "id-101-active";
        QTest::newRow("blanks around it do not matter") << "  101 " << true << "id-101-active";
        // The typed "a12" has to meet the room stored as "A12", so both sides are compared without
        // regard to case.
        QTest::newRow("another letter case is the same room") << "a12" << true << "id-A12-active";
        // Room 7 exists but is archived: it neither blocks the number nor comes back as the match.
        QTest::newRow("an archived number never blocks") << "7" << false << "";
        QTest::newRow("a free number") << "102" << false << "";
        // Two blanks count as an empty field, which stands for "1", so the active room 1 in the
        // list is found.
        QTest::newRow("an empty field means room 1, a duplicate while room 1 is active") << "  " << true << "id-1-active";
        QTest::newRow("a room without a number is found by its label") << "lobby" << true << "id--active";
    }
    void duplicates()
    {
        QFETCH(QString, typed);
        QFETCH(bool, duplicate);
        QFETCH(QString, matchedId);
        const QList<RoomQr> rooms{room("A12"), room("101"), room("7", "archived"), room("1"),
                                  room("", "active", "Lobby")};
        // The check against the key set and the search through the list have to agree on the same
        // input, or the user would see a warning without its room.
        QCOMPARE(isDuplicateRoom(typed, activeRoomKeys(rooms)), duplicate);
        const std::optional<RoomQr> matched = matchedRoomQr(rooms, typed);
        // No match is written as an empty id, which is how the rows above state it.
        QCOMPARE(matched ? matched->id : QString(), matchedId);
    }

    void anEmptyFieldIsCheckedAsRoomOne()
    {
        const QList<RoomQr> rooms{room("1")};
        QCOMPARE(singleRoomNumber(QString()), QStringLiteral("1"));
        QVERIFY(isDuplicateRoom(QString(), activeRoomKeys(rooms)));
        QVERIFY(matchedRoomQr(rooms, QString()).has_value());
        // The default of 1 is no duplicate by itself; it depends on an active room 1.
        QVERIFY(!isDuplicateRoom(QString(), activeRoomKeys({room("1", "archived")})));
    }

    void theLastOfSeveralActiveMatchesIsPreviewed()
    {
        RoomQr first = room("5");
        RoomQr second = room("5");
        // Both rooms would otherwise have the id "id-5-active", and the test could not tell which
        // of them was returned.
        second.id = QStringLiteral("later");
        QCOMPARE(matchedRoomQr({first, second}, QStringLiteral("5"))->id, QStringLiteral("later"));
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("count");
        QTest::addColumn<BulkRange::Status>("status");
        QTest::addColumn<QStringList>("numbers");
        using S = BulkRange::Status;
        QTest::newRow("one to three") << "1" << "3" << S::valid << QStringList{"1", "2", "3"};
        QTest::newRow("blanks around both") << " 4 " << "\t2 " << S::valid << QStringList{"4", "5"};
        QTest::newRow("leading zeros are dropped") << "007" << "2" << S::valid << QStringList{"7", "8"};
        // The limit of 500 is inclusive. The empty list does not mean that no numbers are
        // expected: for a valid row it asks for the size check alone.
        QTest::newRow("500 is allowed") << "1" << "500" << S::valid << QStringList{};
        QTest::newRow("501 is too many") << "1" << "501" << S::tooMany << QStringList{};
        QTest::newRow("start 0") << "0" << "5" << S::invalid << QStringList{};
        QTest::newRow("count 0") << "5" << "0" << S::invalid << QStringList{};
        QTest::newRow("a minus sign") << "-3" << "5" << S::invalid << QStringList{};
        // A sign is refused even where the value would be acceptable, so the digits have to stand
        // alone once outer blanks are trimmed.
        QTest::newRow("a plus sign") << "+3" << "5" << S::invalid << QStringList{};
        QTest::newRow("hexadecimal") << "0x10" << "5" << S::invalid << QStringList{};
        QTest::newRow("junk") << "12a" << "5" << S::invalid << QStringList{};
        QTest::newRow("a decimal point") << "1.5" << "5" << S::invalid << QStringList{};
        QTest::newRow("empty") << "" << "5" << S::invalid << QStringList{};
        QTest::newRow("a blank inside") << "1 2" << "5" << S::invalid << QStringList{};
        // These characters are digits in Unicode, but only 0 to 9 are accepted.
        QTest::newRow("other digits") << "١٢" << "5" << S::invalid << QStringList{};
        // This is 2^63, one more than a signed 64-bit number can hold.
        QTest::newRow("past 64 bits") << "9223372036854775808" << "1" << S::invalid << QStringList{};
        QTest::newRow("the largest number alone") << "9223372036854775807" << "1" << S::valid
                                                  << QStringList{"9223372036854775807"};
        // The start fits, but the last number would be 9223372036854775807 + 2 - 1, one past the
        // largest. The range is invalid as a whole and is not cut short.
        QTest::newRow("a range running past the largest number") << "9223372036854775807" << "2" << S::invalid
                                                                 << QStringList{};
        // The last number would be 1 + 9223372036854775807 - 1, which still fits, so the size
        // limit decides and not the overflow.
        QTest::newRow("a huge count is too many, not an overflow") << "1" << "9223372036854775807" << S::tooMany
                                                                   << QStringList{};
    }
    void ranges()
    {
        QFETCH(QString, start);
        QFETCH(QString, count);
        QFETCH(BulkRange::Status, status);
        QFETCH(QStringList, numbers);
        const BulkRange range = BulkRange::parse(start, count);
        QCOMPARE(range.status, status);
        // Three cases: listed numbers are compared one by one, a valid row without a list is
        // checked by size, and a range that is not valid has to yield no numbers.
        if (!numbers.isEmpty())
            QCOMPARE(range.numbers(), numbers);
        else if (status == BulkRange::Status::valid)
            QCOMPARE(range.numbers().size(), range.count);
        else
            QVERIFY(range.numbers().isEmpty());
    }

    void conflicts_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QStringList>("conflicts");
        QTest::addColumn<QString>("text");
        // The range runs from 1 to 10, so the active 11 lies outside and is not reported.
        QTest::newRow("two conflicts") << "1" << "10" << QStringList{"3", "5", "11"} << QStringList{"3", "5"}
                                       << "Rooms 3, 5 already have an active QR. Adjust the range or archive them first.";
        QTest::newRow("exactly one") << "1" << "10" << QStringList{"7"} << QStringList{"7"}
                                     << "Room 7 already has an active QR. Adjust the range or archive them first.";
        const QStringList ten{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        // The text names eight rooms and ends in an ellipsis, but the list of conflicts itself
        // still holds all ten.
        QTest::newRow("more than eight are cut") << "1" << "10" << ten << ten
                                                 << "Rooms 1, 2, 3, 4, 5, 6, 7, 8… already have an active QR. Adjust the "
                                                    "range or archive them first.";
        // The range becomes 7 and 8, written without zeros, and "8" meets the active key.
        QTest::newRow("leading zeros test the plain numbers") << "007" << "2" << QStringList{"8"} << QStringList{"8"}
                                                              << "Room 8 already has an active QR. Adjust the range or archive them first.";
        // The range yields "3", and keys are compared as text, so "03" does not match it.
        QTest::newRow("a key with a zero in front is another room") << "1" << "10" << QStringList{"03"}
                                                                   << QStringList{} << "";
        // A count of 600 is too many for a valid range, yet conflicts are still looked for among 1
        // to 500. Room 500 is therefore reported and room 501 is not.
        QTest::newRow("only the first 500 of a larger count") << "1" << "600" << QStringList{"500", "501"}
                                                             << QStringList{"500"}
                                                             << "Room 500 already has an active QR. Adjust the range or archive them first.";
        QTest::newRow("none for a range that does not parse") << "x" << "10" << QStringList{"1"} << QStringList{} << "";
        QTest::newRow("none for a count of 0") << "1" << "0" << QStringList{"1"} << QStringList{} << "";
        // The start number is itself active, but 9223372036854775807 + 5 - 1 does not fit, so
        // nothing is tested at all.
        QTest::newRow("none for an overflowing range") << "9223372036854775807" << "5"
                                                       << QStringList{"9223372036854775807"} << QStringList{} << "";
    }
    void conflicts()
    {
        QFETCH(QString, start);
        QFETCH(QString, count);
        QFETCH(QStringList, active);
        QFETCH(QStringList, conflicts);
        QFETCH(QString, text);
        const QStringList found = bulkConflicts(start, count, keys(active));
        QCOMPARE(found, conflicts);
        // The text is checked only when there are conflicts; the empty text in the other rows is a
        // filler.
        if (!found.isEmpty())
            QCOMPARE(bulkConflictText(found), text);
    }

    void archivedRoomsCauseNoConflict()
    {
        // All three numbers lie between 1 and 10. Besides "archived", the status "disabled" also
        // leaves its number free.
        const QList<RoomQr> rooms{room("3", "archived"), room("4", "disabled"), room("5")};
        QCOMPARE(bulkConflicts("1", "10", activeRoomKeys(rooms)), QStringList{"5"});
    }

    void labelPrefix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prefix");
        // Blanks are trimmed before the test for empty, so a field of blanks gets the default word
        // too.
        QTest::newRow("blanks only") << "   " << "Room";
        QTest::newRow("empty") << "" << "Room";
        QTest::newRow("trimmed") << " Suite " << "Suite";
    }
    void labelPrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, prefix);
        QCOMPARE(bulkLabelPrefix(typed), prefix);
    }

    void batchIdCountsMicroseconds()
    {
        // The last three digits, 456, are the microseconds. An id counted in milliseconds would
        // end at 123 and fail here.
        const std::chrono::system_clock::time_point at{1'773'000'000'123'456us};
        QCOMPARE(bulkBatchId(at), QStringLiteral("batch-1773000000123456"));
    }

    void createdDetail_data()
    {
        QTest::addColumn<int>("created");
        QTest::addColumn<QString>("detail");
        QTest::newRow("one") << 1 << "1 room QR code was added to your library.";
        QTest::newRow("several") << 20 << "20 room QR codes were added to your library.";
        // The singular belongs to exactly 1; zero takes the plural.
        QTest::newRow("none") << 0 << "0 room QR codes were added to your library.";
    }
    void createdDetail()
    {
        QFETCH(int, created);
        QFETCH(QString, detail);
        QCOMPARE(bulkCreatedDetail(created), detail);
    }
};

QTEST_GUILESS_MAIN(TestRoomQrCreation)
#include "tst_roomqrcreation.moc"
