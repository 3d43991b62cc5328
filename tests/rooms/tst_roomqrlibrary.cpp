/*
 * Checks what the room QR library shows and counts. One fixed set of six rooms runs through the
 * list filter, which combines a search text, the switch for archived rooms and the hotel's slug,
 * and through the statistics. Those statistics, given as total, active and batches, then feed the
 * text that warns before everything is deleted. The rooms are compared by id, in order.
 */
#include "core/rooms/roomqrlibrary.h"

#include <QTest>

// Both types appear as columns in the test data, and QTest::addColumn requires them to be declared
// to the meta-type system.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(RoomQrStats)

namespace {

// Leaving out the last argument makes a room that belongs to no batch.
RoomQr room(const QString &id, const QString &label, const QString &number, const QString &code,
            const QString &status = QStringLiteral("active"), std::optional<QString> batchId = std::nullopt)
{
    RoomQr room;
    room.id = id;
    room.label = label;
    room.locationIdentifier = number;
    room.accessCode = code;
    room.status = status;
    room.batchId = std::move(batchId);
    return room;
}

// Room 101, a room keyed 110, a code holding "10" (in capitals), an archived Room 10 and
// an unknown status counted as archived.
const QList<RoomQr> library{
    room("a", "Room 101", "", "xyz"),
    room("b", "Garden", "110", "abc"),
    room("c", "Suite", "S1", "Q10Z"),
    room("d", "Room 10", "10", "old", "archived"),
    room("e", "Room 3", "3", "c3", "disabled"),
    room("f", "Room 4", "4", "c4"),
};

// Keeps the order of the rooms, so comparing the ids checks the order as well as the selection.
QStringList idsOf(const QList<RoomQr> &rooms)
{
    QStringList ids;
    for (const RoomQr &room : rooms)
        ids.append(room.id);
    return ids;
}

} // namespace

class TestRoomQrLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownRows_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("showArchived");
        QTest::addColumn<std::optional<QString>>("qrSlug");
        QTest::addColumn<QStringList>("ids");
        // Without a slug there is no guest link to search, as before the hotel is loaded.
        const std::optional<QString> noHotel;
        const std::optional<QString> slug(QStringLiteral("seaview"));
        // Room e is "disabled" and is hidden together with the archived d.
        QTest::newRow("active ones only at first") << "" << false << slug << QStringList{"a", "b", "c", "f"};
        QTest::newRow("every status with archived shown") << "" << true << slug
                                                          << QStringList{"a", "b", "c", "d", "e", "f"};
        // The text is trimmed to "10" and found in the label "Room 101", the number "110" and the
        // code "Q10Z". Room d matches too but is archived.
        QTest::newRow("10 in label, key and code, any case, blanks around")
            << "  10 " << false << noHotel << QStringList{"a", "b", "c"};
        QTest::newRow("an archived match waits for the switch") << "10" << true << noHotel
                                                               << QStringList{"a", "b", "c", "d"};
        // The slug is part of the guest link, so it matches every active room, although no label,
        // number or code contains it.
        QTest::newRow("the link is searched once the hotel is loaded") << "seaview" << false << slug
                                                                       << QStringList{"a", "b", "c", "f"};
        QTest::newRow("no link without the hotel") << "seaview" << false << noHotel << QStringList{};
        QTest::newRow("capitals in the search") << "GARDEN" << false << noHotel << QStringList{"b"};
        QTest::newRow("nothing matches") << "zzz" << true << slug << QStringList{};
    }
    void shownRows()
    {
        QFETCH(QString, search);
        QFETCH(bool, showArchived);
        QFETCH(std::optional<QString>, qrSlug);
        QFETCH(QStringList, ids);
        QCOMPARE(idsOf(shownRoomQrs(library, {search, showArchived, qrSlug})), ids);
    }

    void anEncodedCodeIsSearchedAsItStandsInTheLink()
    {
        const QList<RoomQr> rooms{room("a", "Room 1", "1", "a b&c")};
        // The code "a b&c" stands in the link as "a%20b%26c", and that is the text searched for.
        RoomQrLibraryFilter filter{QStringLiteral("a%20b%26c"), false, QStringLiteral("seaview")};
        QCOMPARE(idsOf(shownRoomQrs(rooms, filter)), QStringList{"a"});
        // With the slug gone there is no link, and the plain code does not contain the encoded
        // text.
        filter.qrSlug.reset();
        QVERIFY(shownRoomQrs(rooms, filter).isEmpty());
    }

    void stats_data()
    {
        QTest::addColumn<QList<RoomQr>>("rooms");
        QTest::addColumn<RoomQrStats>("stats");
        QTest::newRow("an empty library") << QList<RoomQr>{} << RoomQrStats{0, 0, 0};
        // Rooms a, b, c and f are active. The archived d and the disabled e make up the rest of
        // the six, and none of them has a batch.
        QTest::newRow("statuses other than active count as archived") << library << RoomQrStats{6, 4, 0};
        // Batch b1 has two rooms, one of them archived, and b2 has one; the fourth room has no
        // batch. That makes four rooms, three active and two batches.
        QTest::newRow("one batch counts once")
            << QList<RoomQr>{room("a", "R1", "1", "c1", "active", "b1"), room("b", "R2", "2", "c2", "archived", "b1"),
                             room("c", "R3", "3", "c3", "active", "b2"), room("d", "R4", "4", "c4")}
            << RoomQrStats{4, 3, 2};
    }
    void stats()
    {
        QFETCH(QList<RoomQr>, rooms);
        QFETCH(RoomQrStats, stats);
        QCOMPARE(roomQrStats(rooms), stats);
    }

    void deleteAllMessageCountsTheWholeLibrary_data()
    {
        QTest::addColumn<RoomQrStats>("stats");
        QTest::addColumn<QString>("message");
        // The archived number is not a field of its own but the rest of the total: 6 - 4 = 2.
        QTest::newRow("several") << RoomQrStats{6, 4, 0}
                                 << "This permanently deletes all 6 QR codes in your library — 4 active and 2 archived "
                                    "— including every printed one still stuck to a room door. Guests scanning them "
                                    "will see an invalid QR immediately. This cannot be undone.";
        // The noun changes to the singular, while "all" stays even for a single code.
        QTest::newRow("one") << RoomQrStats{1, 0, 0}
                             << "This permanently deletes all 1 QR code in your library — 0 active and 1 archived "
                                "— including every printed one still stuck to a room door. Guests scanning them "
                                "will see an invalid QR immediately. This cannot be undone.";
    }
    void deleteAllMessageCountsTheWholeLibrary()
    {
        QFETCH(RoomQrStats, stats);
        QFETCH(QString, message);
        QCOMPARE(deleteAllRoomQrsMessage(stats), message);
    }
};

QTEST_GUILESS_MAIN(TestRoomQrLibrary)
#include "tst_roomqrlibrary.moc"
