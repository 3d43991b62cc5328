/*
 * Checks the shared rules for room QR codes: their sort order, the guest link, whether a code is
 * live, whether a stay is past, and the filter. The order gets the most attention, since keys may
 * be numbers or texts: single pairs are compared first, then whole lists are sorted from different
 * starting orders, and finally the order's laws are tested on a sample. Stays lead to the set of
 * held access codes, which together with a room's mode decides whether its QR is live. The filter
 * is handed that result as a plain bool.
 */
#include "core/api/uricomponent.h"
#include "core/rooms/roomqrfilter.h"
#include "core/rooms/roomqrs.h"

#include <QTest>

#include <algorithm>
#include <random>

Q_DECLARE_METATYPE(RoomQr)
Q_DECLARE_METATYPE(RoomQrFilter)

namespace {

// The id holds number and label but not the status, so rooms that differ in status alone share an
// id.
RoomQr room(const QString &locationIdentifier, const QString &status = QStringLiteral("active"),
            const QString &label = QStringLiteral("Room"))
{
    RoomQr room;
    room.id = QStringLiteral("id-") + locationIdentifier + u'-' + label;
    room.label = label;
    room.locationIdentifier = locationIdentifier;
    room.accessCode = QStringLiteral("code-") + locationIdentifier;
    room.status = status;
    return room;
}

// Writes down what the order depends on, the key and whether the room is active, so that lists can
// be compared without their ids. Any status other than "active" gets the mark.
QStringList keysOf(const QList<RoomQr> &rooms)
{
    QStringList keys;
    for (const RoomQr &room : rooms)
        keys.append(roomKey(room) + (room.status == u"active" ? QString() : QStringLiteral(" (archived)")));
    return keys;
}

// A std::weak_ordering can be compared only with a literal 0, so it is turned into an int that
// fits the data column and can be negated.
int sign(std::weak_ordering order)
{
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Every kind of key the order has to cope with, many of them more than once.
QList<RoomQr> fiveHundredRooms()
{
    // Built without any randomness, so each call returns the same rooms and two shuffles start
    // from equal content.
    QList<RoomQr> rooms;
    for (int i = 0; i < 500; ++i) {
        QString key;
        switch (i % 8) {
        case 0: key = QString::number(i * 37 % 250); break;                  // numbers
        case 1: key = QString::number(i % 40) + QStringLiteral("a"); break;  // 1a, 2a, ...
        case 2: key = QStringLiteral("Suite ") + QChar(u'A' + i % 26); break;
        case 3: key = QStringLiteral("suite ") + QChar(u'a' + i % 26); break;
        case 4: key = QStringLiteral("0") + QString::number(i % 30); break;  // leading zeros
        // The number in front already exceeds 64 bits, and another digit is added behind it.
        case 5: key = QStringLiteral("18446744073709551616") + QString::number(i % 4); break; // overflow
        case 6: key = QStringLiteral("-") + QString::number(i % 12); break;
        default: key = QString(); break;                                      // falls back to the label
        }
        // 11 and 8 have no common factor, so over 500 rooms each of the eight kinds of key also
        // turns up archived.
        RoomQr next = room(key, i % 11 == 0 ? QStringLiteral("archived") : QStringLiteral("active"),
                           QStringLiteral("Room ") + QString::number(i % 60));
        rooms.append(next);
    }
    return rooms;
}

// "all" leaves status and mode open, so a row has to name only the choice it is about.
RoomQrFilter filterOf(const QString &search, const QString &status = QStringLiteral("all"),
                      const QString &mode = QStringLiteral("all"))
{
    return {search, status, mode};
}

} // namespace

class TestRoomQrs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparesRooms_data()
    {
        QTest::addColumn<RoomQr>("a");
        QTest::addColumn<RoomQr>("b");
        QTest::addColumn<int>("expected");
        const QString archived = QStringLiteral("archived");

        QTest::newRow("numbers compare by value: 9 before 10") << room("9") << room("10") << -1;
        QTest::newRow("texts compare lower-cased: Suite A before suite b") << room("Suite A") << room("suite b") << -1;
        // The letter makes both keys texts, so the first characters decide, and "1" comes before
        // "9" although 10 is the larger number.
        QTest::newRow("texts compare code by code: 10A before 9B") << room("10A") << room("9B") << -1;
        QTest::newRow("a number comes before a text: 10 before 1a") << room("10") << room("1a") << -1;
        QTest::newRow("a text comes after a number: A1 after 9") << room("A1") << room("9") << 1;
        // The status is compared before the key: the archived 1 comes after the active 10.
        QTest::newRow("an active room comes before an archived one") << room("1", archived) << room("10") << 1;
        QTest::newRow("any other status counts as not active") << room("1", QStringLiteral("hidden")) << room("99") << 1;
        QTest::newRow("archived rooms among themselves by key") << room("2", archived) << room("10", archived) << -1;
        // The label "5" is read as a number just as a room number would be, and 5 comes before 40.
        QTest::newRow("the label stands in for an empty locationIdentifier")
            << room(QString(), QStringLiteral("active"), QStringLiteral("5")) << room("40") << -1;
        // This is 2^64, one more than an unsigned 64-bit number holds. It counts as text and so
        // comes after the number 5.
        QTest::newRow("digits beyond 64 bits compare as text, after numbers")
            << room("18446744073709551616") << room("5") << 1;
        QTest::newRow("digits beyond 64 bits compare as text, before letters")
            << room("18446744073709551616") << room("a") << -1;
        QTest::newRow("the largest 64-bit number is still a number")
            << room("18446744073709551615") << room("1a") << -1;
        QTest::newRow("a sign makes a key text") << room("-1") << room("5") << 1;
        // Both have the value 7, so the texts decide, and "0" comes before "7". Without this step
        // the two keys would tie and could end up in either order.
        QTest::newRow("equal numbers fall back to the text: 07 before 7") << room("07") << room("7") << -1;
        // Lower-cased, the two are the same; the original texts then decide, and a capital "A" has
        // the lower code.
        QTest::newRow("a case-only difference falls back to the text: A1 before a1") << room("a1") << room("A1") << 1;
        QTest::newRow("identical keys are equal") << room("101") << room("101") << 0;
        // Number and label are both empty here. An empty key is no number, so it comes after 1.
        QTest::newRow("an empty key is a text") << room(QString(), QStringLiteral("active"), QString()) << room("1") << 1;
    }
    void comparesRooms()
    {
        QFETCH(RoomQr, a);
        QFETCH(RoomQr, b);
        QFETCH(int, expected);

        QCOMPARE(sign(compareRoomQrs(a, b)), expected);
        // Swapping the rooms has to turn the result around, and a tie has to stay a tie.
        QCOMPARE(sign(compareRoomQrs(b, a)), -expected);
    }

    void sortsThePartsExample()
    {
        // Room 1 has the lowest number but goes last because it is archived.
        QList<RoomQr> rooms{room("1", QStringLiteral("archived")), room("A1"), room("10"), room("9")};
        sortRoomQrs(rooms);
        QCOMPARE(keysOf(rooms), (QStringList{"9", "10", "A1", "1 (archived)"}));
    }

    void mixedCycleSortsTheSameFromEveryStart()
    {
        // As numbers 9 < 10, as texts "10" < "1a" < "9": a plain mix runs in a circle.
        QList<RoomQr> rooms{room("1a"), room("10"), room("9")};
        // std::next_permutation reaches all six arrangements only when it starts from the lowest
        // one, so the list is first sorted with the same plain text comparison that the loop uses.
        std::sort(rooms.begin(), rooms.end(), [](const RoomQr &a, const RoomQr &b) { return roomKey(a) < roomKey(b); });
        do {
            // The sort works on a copy, because rooms has to keep the current arrangement for the
            // next step.
            QList<RoomQr> sorted = rooms;
            sortRoomQrs(sorted);
            QCOMPARE(keysOf(sorted), (QStringList{"9", "10", "1a"}));
        } while (std::next_permutation(rooms.begin(), rooms.end(),
                                       [](const RoomQr &a, const RoomQr &b) { return roomKey(a) < roomKey(b); }));
        QVERIFY(compareRoomQrs(room("9"), room("10")) < 0);
        QVERIFY(compareRoomQrs(room("10"), room("1a")) < 0);
        QVERIFY(compareRoomQrs(room("9"), room("1a")) < 0);
    }

    void fiveHundredShuffledRoomsSortToOneOrder()
    {
        const QList<RoomQr> rooms = fiveHundredRooms();
        QList<RoomQr> first = rooms;
        QList<RoomQr> second = rooms;
        // Fixed seeds give the same shuffles on each run with the same standard library, so a
        // failure can be repeated.
        std::shuffle(first.begin(), first.end(), std::mt19937(1));
        std::shuffle(second.begin(), second.end(), std::mt19937(2));

        sortRoomQrs(first);
        sortRoomQrs(second);

        QCOMPARE(first.size(), rooms.size());
        QCOMPARE(keysOf(first), keysOf(second));
        // Comparing neighbours is enough to show that the list is sorted. Equal keys occur in it,
        // so a result of 0 is allowed.
        for (qsizetype i = 1; i < first.size(); ++i)
            QVERIFY2(compareRoomQrs(first.at(i - 1), first.at(i)) <= 0, qPrintable(roomKey(first.at(i))));
    }

    // Standard sorting algorithms require these laws of their comparison; without them the result
    // is undefined.
    void orderIsAStrictWeakOrder()
    {
        // Every triple of a sample of distinct kinds of keys: irreflexive, asymmetric,
        // transitive, and equivalence is transitive too.
        QList<RoomQr> sample;
        const QList<RoomQr> rooms = fiveHundredRooms();
        // A step of 9 moves on by one kind of key each time, since the kinds repeat every 8 rooms.
        // It takes 56 of the 500 rooms and keeps the triple loop below at about 250,000 rounds.
        for (qsizetype i = 0; i < rooms.size(); i += 9)
            sample.append(rooms.at(i));
        // Adds the hard cases by hand: the circle of 9, 10 and 1a, and pairs that differ only in
        // case or in a leading zero.
        sample.append({room("9"), room("10"), room("1a"), room("A1"), room("a1"), room("07"), room("7")});

        const auto less = [](const RoomQr &a, const RoomQr &b) { return compareRoomQrs(a, b) < 0; };
        for (const RoomQr &a : sample) {
            QVERIFY(!less(a, a));
            for (const RoomQr &b : sample) {
                QVERIFY(!(less(a, b) && less(b, a)));
                for (const RoomQr &c : sample) {
                    if (less(a, b) && less(b, c))
                        QVERIFY2(less(a, c), qPrintable(roomKey(a) + u' ' + roomKey(b) + u' ' + roomKey(c)));
                    // Two rooms count as equivalent when neither comes before the other.
                    const bool abEqual = !less(a, b) && !less(b, a);
                    const bool bcEqual = !less(b, c) && !less(c, b);
                    if (abEqual && bcEqual)
                        QVERIFY(!less(a, c) && !less(c, a));
                }
            }
        }
    }

    void encodesAccessCodes_data()
    {
        QTest::addColumn<QString>("accessCode");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("letters, digits and dashes stay") << "sv101-k7q2m9" << "sv101-k7q2m9";
        // These marks stay as they are, the same set that JavaScript's encodeURIComponent keeps.
        QTest::newRow("the unreserved marks stay") << "a-_.!~*'()Z" << "a-_.!~*'()Z";
        QTest::newRow("a blank is %20, not a plus") << "room 5" << "room%205";
        QTest::newRow("plus and slash") << "a+b/c" << "a%2Bb%2Fc";
        QTest::newRow("query characters") << "?&=#" << "%3F%26%3D%23";
        // The percent sign itself has to be encoded, or the reader would take it for the start of
        // an escape.
        QTest::newRow("a percent sign") << "100%" << "100%25";
        QTest::newRow("reserved but not kept") << ":;@,$[]" << "%3A%3B%40%2C%24%5B%5D";
        // Encoding works on the UTF-8 bytes: é is C3 A9, so one letter becomes two escapes.
        QTest::newRow("a two-byte letter") << QStringLiteral("café") << "caf%C3%A9";
        // In a QString this character is a pair of two code units. They have to be encoded
        // together as four bytes, not one by one.
        QTest::newRow("a four-byte character") << QStringLiteral("bed\U0001F6CF") << "bed%F0%9F%9B%8F";
        QTest::newRow("empty") << "" << "";
    }
    void encodesAccessCodes()
    {
        QFETCH(QString, accessCode);
        QFETCH(QString, encoded);

        QCOMPARE(encodeUriComponent(accessCode), encoded);

        RoomQr named = room("101");
        named.accessCode = accessCode;
        // The base address is a string macro that joins the literal at compile time, so the
        // expected link does not rely on guestAppBaseUrl().
        QCOMPARE(guestRoomLink(named, QStringLiteral("seaview-residency")),
                 QStringLiteral(QUORVANE_GUEST_APP_URL "/menu/seaview-residency?mode=guest&room=") + encoded);
    }

    void linkNamesTheRoomByItsAccessCodeAndKeepsTheSlug()
    {
        RoomQr named = room("101", QStringLiteral("active"), QStringLiteral("Room 101"));
        // The id is set to something of its own, so a link that used it in place of the access
        // code would fail.
        named.id = QStringLiteral("r-1");
        named.accessCode = QStringLiteral("k7 q2");

        // The blank in the code becomes %20, while the blank and the slash in the slug are left as
        // they are.
        QCOMPARE(guestRoomLink(named, QStringLiteral("sea view/1")),
                 guestAppBaseUrl() + QStringLiteral("/menu/sea view/1?mode=guest&room=k7%20q2"));
    }

    void tellsWhetherAQrIsLive_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("occupied");
        QTest::addColumn<bool>("live");
        QTest::newRow("on without a stay") << "on" << false << true;
        QTest::newRow("on with a stay") << "on" << true << true;
        QTest::newRow("auto with a stay") << "auto" << true << true;
        QTest::newRow("auto without a stay") << "auto" << false << false;
        QTest::newRow("off with a stay") << "off" << true << false;
        // Modes are compared exactly: "ON" is not "on", and an unknown mode is not live even with
        // a guest in the room.
        QTest::newRow("an unknown mode with a stay") << "ON" << true << false;
    }
    void tellsWhetherAQrIsLive()
    {
        QFETCH(QString, mode);
        QFETCH(bool, occupied);
        QFETCH(bool, live);
        RoomQr subject = room("101");
        subject.qrActive = mode;
        // This stay holds another room's code, so the set is not empty even when the room is free.
        // Occupancy has to depend on the room's own code.
        Stay other;
        other.roomAccessCode = QStringLiteral("code-102");
        Stay held;
        held.roomAccessCode = subject.accessCode;
        const QSet<QString> codes = heldAccessCodes(occupied ? QList<Stay>{other, held} : QList<Stay>{other});

        QCOMPARE(isRoomOccupied(subject, codes), occupied);
        QCOMPARE(isQrLive(subject, codes), live);
    }

    void tellsPastStays_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("checkOutInMinutes");
        QTest::addColumn<bool>("past");
        QTest::newRow("active and due later") << "active" << 60 << false;
        QTest::newRow("active and overdue") << "active" << -1 << true;
        // The moment of check-out already counts as past.
        QTest::newRow("active and due this very moment") << "active" << 0 << true;
        // A stay that is checked out is past whatever its time says.
        QTest::newRow("checked out, due later") << "checked_out" << 60 << true;
        QTest::newRow("checked out long ago") << "checked_out" << -600 << true;
    }
    void tellsPastStays()
    {
        QFETCH(QString, status);
        QFETCH(int, checkOutInMinutes);
        QFETCH(bool, past);
        // A fixed moment instead of the clock, so the row that is due right now cannot drift.
        const QDateTime now(QDate(2026, 3, 5), QTime(14, 7));
        Stay stay;
        stay.status = status;
        // The column is in minutes and addSecs takes seconds: 60 becomes 3600, one hour ahead, and
        // -600 lies ten hours back.
        stay.checkOutAt = now.addSecs(checkOutInMinutes * 60);

        QCOMPARE(isPastStay(stay, now), past);
    }

    void filtersRooms_data()
    {
        QTest::addColumn<RoomQrFilter>("filter");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("locationIdentifier");
        QTest::addColumn<QString>("accessCode");
        QTest::addColumn<QString>("mode");
        // The live flag comes from the row and is not worked out from the mode, so the filter is
        // tested apart from isQrLive().
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("passes");

        const auto search = [](const char *text) { return filterOf(QString::fromUtf8(text)); };
        QTest::newRow("no filter") << RoomQrFilter{} << "Room 7" << "7" << "x" << "off" << false << true;
        QTest::newRow("search finds the label") << search("101") << "Room 101" << "5" << "x" << "auto" << false << true;
        QTest::newRow("search finds the room number") << search("101") << "Garden" << "101" << "x" << "auto" << false << true;
        QTest::newRow("search finds the access code") << search("101") << "Garden" << "5" << "ab101cd" << "auto" << false << true;
        // The text is trimmed and compared without regard to case: "  SUITE " finds "Suite 3".
        QTest::newRow("search ignores case and blanks") << search("  SUITE ") << "Suite 3" << "3" << "x" << "auto" << false << true;
        QTest::newRow("search misses") << search("404") << "Room 101" << "101" << "x" << "auto" << false << false;
        QTest::newRow("active keeps live rooms") << filterOf({}, "active") << "R" << "1" << "x" << "on" << true << true;
        QTest::newRow("active drops the others") << filterOf({}, "active") << "R" << "1" << "x" << "auto" << false << false;
        QTest::newRow("inactive drops live rooms") << filterOf({}, "inactive") << "R" << "1" << "x" << "on" << true << false;
        QTest::newRow("mode matches exactly") << filterOf({}, "all", "off") << "R" << "1" << "x" << "off" << false << true;
        QTest::newRow("mode differs") << filterOf({}, "all", "off") << "R" << "1" << "x" << "auto" << false << false;
        // Status and mode both have to pass. A room in mode "on" is live, so "inactive" drops it
        // although the mode fits.
        QTest::newRow("inactive and on never meet")
            << filterOf({}, "inactive", "on") << "R" << "1" << "x" << "on" << true << false;
    }
    void filtersRooms()
    {
        QFETCH(RoomQrFilter, filter);
        QFETCH(QString, label);
        QFETCH(QString, locationIdentifier);
        QFETCH(QString, accessCode);
        QFETCH(QString, mode);
        QFETCH(bool, live);
        QFETCH(bool, passes);
        RoomQr subject = room(locationIdentifier, QStringLiteral("active"), label);
        subject.accessCode = accessCode;
        subject.qrActive = mode;

        QCOMPARE(filter.passes(subject, live), passes);
    }

    void filterIsSetByAnyChoice_data()
    {
        QTest::addColumn<RoomQrFilter>("filter");
        QTest::addColumn<bool>("set");
        QTest::newRow("defaults") << RoomQrFilter{} << false;
        // A search of blanks would narrow nothing down, so it does not count as a filter.
        QTest::newRow("blank search") << filterOf("   ") << false;
        QTest::newRow("search") << filterOf("1") << true;
        // A single choice other than "all" is enough to make the filter count as set.
        QTest::newRow("status") << filterOf({}, "inactive") << true;
        QTest::newRow("mode") << filterOf({}, "all", "auto") << true;
    }
    void filterIsSetByAnyChoice()
    {
        QFETCH(RoomQrFilter, filter);
        QFETCH(bool, set);
        QCOMPARE(filter.isSet(), set);
    }
};

QTEST_GUILESS_MAIN(TestRoomQrs)
#include "tst_roomqrs.moc"
