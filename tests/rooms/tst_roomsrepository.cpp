/*
 * Runs RoomsRepository against a scripted HTTP server and checks both directions: which request a
 * call sends, and what it makes of the answer. Each test builds its own Fixture, scripts a route,
 * starts a repository call inside a probe, and waits for the probe to finish. It then reads the
 * value or error from the probe and the recorded requests from the server. Routes are scripted
 * before the call starts, so the answer is in place when the request arrives. Because the fixture
 * is local to the test, request counts start from zero each time.
 */
#include "core/repositories/roomsrepository.h"
#include "core/rooms/roomqrs.h"
#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <limits>

// QTest::addColumn and QFETCH carry values by meta type, so the optional columns of the update
// test need this. It has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The order of the members matters: rooms is built from *rig.client, so rig must be constructed
// first. Destruction runs the other way round, and the repository is gone before the client it was
// given.
struct Fixture
{
    ApiTestRig rig;
    RoomsRepository rooms{*rig.client};
};

// Derives the label and access code from the number, so "101" gives "Room 101" and "c101". Tests
// that care about order or filtering need to vary just the id, number and status.
QJsonObject roomJson(const QString &id, const QString &number, const QString &status = QStringLiteral("active"))
{
    return {{QStringLiteral("_id"), id}, {QStringLiteral("label"), QStringLiteral("Room ") + number},
            {QStringLiteral("locationIdentifier"), number}, {QStringLiteral("accessCode"), QStringLiteral("c") + number},
            {QStringLiteral("status"), status}};
}

// Room, access code and check-out time are the same for each stay, which leaves id and guest name
// to tell two stays apart.
QJsonObject stayJson(const QString &id, const QString &guest)
{
    return {{QStringLiteral("_id"), id}, {QStringLiteral("guestName"), guest},
            {QStringLiteral("roomLabel"), QStringLiteral("101")}, {QStringLiteral("roomAccessCode"), QStringLiteral("c101")},
            {QStringLiteral("checkOutAt"), QStringLiteral("2026-03-06T05:30:00.000Z")}};
}

// QTRY_VERIFY keeps the event loop turning while it polls, which lets replies arrive during the
// wait. Probes of type VoidTaskProbe are waited for with QTRY_VERIFY directly in the tests.
template<typename T>
void waitFor(const TaskProbe<T> &probe)
{
    QTRY_VERIFY(probe.isDone());
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without the suffix, which then runs once per row, so the two names must change
// together.
class TestRoomsRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "/table/" + "" is the delete-all route and a URL drops or climbs "." and "..": a record
    // without a usable id must fail as a failed call does, with nothing sent.
    void actionsOnARecordWithoutAUsableIdSendNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("no id") << "";
        QTest::newRow("one dot") << ".";
        QTest::newRow("two dots") << "..";
    }
    void actionsOnARecordWithoutAUsableIdSendNothing()
    {
        QFETCH(QString, id);
        Fixture f;
        // These are the places a bad id could lead to: the delete-all route for an empty id or
        // ".", and its parent for "..". They answer with success on purpose, so a request that did
        // go out would make the removal succeed and the checks below fail.
        f.rig.server.route("DELETE", "/api/table", ScriptedReply::json(200, QJsonObject{{"deletedCount", 40}}));
        f.rig.server.route("DELETE", "/api", ScriptedReply::json(200, QJsonObject{}));
        f.rig.server.route("DELETE", "/api/", ScriptedReply::json(200, QJsonObject{}));

        VoidTaskProbe removal(f.rooms.remove(id));
        TaskProbe update(f.rooms.update(id, QStringLiteral("archived"), std::nullopt));
        TaskProbe checkOut(f.rooms.checkOut(id));
        // The three calls are started before any of them is awaited, so one wait covers them
        // together.
        QTRY_VERIFY(removal.isDone() && update.isDone() && checkOut.isDone());

        QVERIFY(removal.failed() && update.failed() && checkOut.failed());
        // The three errors must carry the same general message, so a caller can show it as it
        // would for another failed call.
        for (const ApiException &error : {removal.error(), update.error(), checkOut.error()})
            QCOMPARE(error.message(), QStringLiteral("Something went wrong."));
        // Counts requests across the whole server instead of one route, so a request to an
        // unscripted path would be noticed too.
        QCOMPARE(f.rig.server.requests().size(), 0);
    }

    void listsRoomsInRoomOrder()
    {
        Fixture f;
        // The rooms arrive as 1 (archived), 10 and 9, with a string between them that is no record
        // and has to be skipped.
        f.rig.server.route("GET", "/api/table",
                           ScriptedReply::json(200, QJsonArray{roomJson("a", "1", "archived"), roomJson("b", "10"),
                                                               "junk", roomJson("c", "9")}));

        TaskProbe probe(f.rooms.list());
        waitFor(probe);

        QVERIFY(!probe.failed());
        QStringList ids;
        for (const RoomQr &room : probe.value())
            ids.append(room.id);
        // Room 9 comes before room 10, so numbers are compared by value; as text "10" would come
        // first. Room 1 is archived and goes last although its number is the lowest.
        QCOMPARE(ids, (QStringList{"c", "b", "a"}));
    }

    void listsStays_data()
    {
        QTest::addColumn<bool>("activeOnly");
        // The expected query string as a whole. For the list of every stay it is empty, so no
        // filter may be sent at all.
        QTest::addColumn<QString>("query");
        QTest::newRow("every stay") << false << "";
        QTest::newRow("active stays") << true << "status=active";
    }
    void listsStays()
    {
        QFETCH(bool, activeOnly);
        QFETCH(QString, query);
        Fixture f;
        // Zoe with s2 comes before Adam with s1, so sorting by either id or name would swap them
        // and show up below.
        f.rig.server.route("GET", "/api/pms/stays",
                           ScriptedReply::json(200, QJsonArray{stayJson("s2", "Zoe"), stayJson("s1", "Adam")}));

        TaskProbe probe(f.rooms.stays(activeOnly));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().size(), 2);
        QCOMPARE(probe.value().at(0).id, QStringLiteral("s2")); // the answer's order
        QCOMPARE(probe.value().at(1).guestName, QStringLiteral("Adam"));
        const QList<RecordedRequest> sent = f.rig.server.requestsTo("GET", "/api/pms/stays");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().query.toString(), query);
    }

    // A long list is read on a worker thread: every stay comes back, in the answer's order,
    // with the entries that are no record left out as in a short one.
    void readsALongListWhole()
    {
        Fixture f;
        QJsonArray answer;
        for (int i = 0; i < 1200; ++i) {
            // Ids count down from s1199 to s0 while guest names count up from 0, so a list sorted
            // by id cannot pass for the answer's order.
            answer.append(stayJson(QStringLiteral("s%1").arg(1199 - i), QStringLiteral("Guest %1").arg(i)));
            // Adds a junk entry after stays 0, 100 and so on up to 1100. That makes 12 junk
            // entries, 1212 entries in total, of which 1200 must come back.
            if (i % 100 == 0)
                answer.append(QStringLiteral("junk"));
        }
        f.rig.server.route("GET", "/api/pms/stays", ScriptedReply::json(200, answer));

        TaskProbe probe(f.rooms.stays(false));
        waitFor(probe);

        QVERIFY(!probe.failed());
        const QList<Stay> stays = probe.value();
        QCOMPARE(stays.size(), 1200);
        // Checks each position, so a lost, doubled or misplaced stretch is caught even when the
        // total is right. At index 0 the pair is s1199 and "Guest 0".
        for (int i = 0; i < stays.size(); ++i) {
            QCOMPARE(stays.at(i).id, QStringLiteral("s%1").arg(1199 - i));
            QCOMPARE(stays.at(i).guestName, QStringLiteral("Guest %1").arg(i));
        }
    }

    void updateSendsOnlyTheGivenKeys_data()
    {
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<std::optional<QString>>("qrActive");
        QTest::addColumn<QJsonObject>("body");
        // An absent optional means the key must be missing from the body, not sent as null or as
        // empty text.
        const std::optional<QString> none;
        QTest::newRow("mode only") << none << std::optional<QString>("off")
                                   << QJsonObject{{QStringLiteral("qrActive"), QStringLiteral("off")}};
        QTest::newRow("status only") << std::optional<QString>("archived") << none
                                     << QJsonObject{{QStringLiteral("status"), QStringLiteral("archived")}};
        QTest::newRow("both") << std::optional<QString>("active") << std::optional<QString>("on")
                              << QJsonObject{{QStringLiteral("status"), QStringLiteral("active")},
                                             {QStringLiteral("qrActive"), QStringLiteral("on")}};
    }
    void updateSendsOnlyTheGivenKeys()
    {
        QFETCH(std::optional<QString>, status);
        QFETCH(std::optional<QString>, qrActive);
        QFETCH(QJsonObject, body);
        Fixture f;
        // The id contains a space, so it has to be encoded into the URL and still reach the server
        // as the same id.
        QJsonObject answer = roomJson("r 1", "101");
        // The answer says "off" in each row, even in "both", where "on" is sent. The check on the
        // result therefore proves that the value is read from the answer and not copied from the
        // arguments.
        answer.insert(QStringLiteral("qrActive"), QStringLiteral("off"));
        f.rig.server.route("PUT", "/api/table/r 1", ScriptedReply::json(200, answer));

        TaskProbe probe(f.rooms.update(QStringLiteral("r 1"), status, qrActive));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().qrActive, QStringLiteral("off"));
        const QList<RecordedRequest> sent = f.rig.server.requestsTo("PUT", "/api/table/r 1");
        QCOMPARE(sent.size(), 1);
        // Compares the whole body, so a surplus key fails the row just as a missing one does.
        QCOMPARE(sent.first().jsonBody(), QJsonValue(body));
    }

    void checkInSendsTheExactBody()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/pms/check-in", ScriptedReply::json(201, stayJson("s9", "Asha Rao")));
        // 11:00 in India is 05:30 UTC.
        const QDateTime checkOut(QDate(2026, 3, 6), QTime(11, 0), QTimeZone(QByteArrayLiteral("Asia/Kolkata")));

        // Guest name and registration number are passed with blanks and a tab around them and must
        // be trimmed. The access code has blanks as well, but must go out exactly as given.
        TaskProbe probe(f.rooms.checkIn(checkOut, QStringLiteral("  Asha Rao "), QStringLiteral(" 98765 43210\t"),
                                        QStringLiteral(" sv101 ")));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().id, QStringLiteral("s9"));
        const QList<RecordedRequest> sent = f.rig.server.requestsTo("POST", "/api/pms/check-in");
        QCOMPARE(sent.size(), 1);
        // The time is expected in UTC with milliseconds and a closing Z, whatever zone the
        // QDateTime was made in. The inner space of "98765 43210" stays, since trimming touches
        // the ends alone.
        QCOMPARE(sent.first().jsonBody(),
                 QJsonValue(QJsonObject{{QStringLiteral("guestName"), QStringLiteral("Asha Rao")},
                                        {QStringLiteral("registrationNumber"), QStringLiteral("98765 43210")},
                                        {QStringLiteral("accessCode"), QStringLiteral(" sv101 ")},
                                        {QStringLiteral("checkOutAt"), QStringLiteral("2026-03-06T05:30:00.000Z")}}));
    }

    void checkOutPostsNoBody()
    {
        Fixture f;
        QJsonObject answer = stayJson("s 1", "Asha Rao");
        // stayJson sets no status, so this key has to be added for the test to see that the
        // returned stay reflects the answer.
        answer.insert(QStringLiteral("status"), QStringLiteral("checked_out"));
        f.rig.server.route("POST", "/api/pms/check-out/s 1", ScriptedReply::json(200, answer));

        TaskProbe probe(f.rooms.checkOut(QStringLiteral("s 1")));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().status, QStringLiteral("checked_out"));
        const QList<RecordedRequest> sent = f.rig.server.requestsTo("POST", "/api/pms/check-out/s 1");
        QCOMPARE(sent.size(), 1);
        // The stay is named by the path alone; not even an empty JSON object may be sent.
        QVERIFY(sent.first().body.isEmpty());
    }

    void createSendsTheLabelAndTheTrimmedNumber()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/table", ScriptedReply::json(201, roomJson("n1", "A12")));

        TaskProbe probe(f.rooms.create(QStringLiteral(" A12 ")));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().id, QStringLiteral("n1"));
        const QList<RecordedRequest> sent = f.rig.server.requestsTo("POST", "/api/table");
        QCOMPARE(sent.size(), 1);
        // The label is built from the text as typed: "Room " and " A12 " join to "Room  A12 " with
        // two spaces inside and one at the end. The location identifier is the trimmed "A12".
        QCOMPARE(sent.first().jsonBody(),
                 QJsonValue(QJsonObject{{QStringLiteral("label"), QStringLiteral("Room  A12 ")},
                                        {QStringLiteral("locationIdentifier"), QStringLiteral("A12")}}));
    }

    // A successful status with an unexpected shape does not count as a failure here. Callers get a
    // record with an empty id, which the actions on a record then refuse to send.
    void createReadsAnAnswerThatIsNoObjectAsAnEmptyRecord()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/table", ScriptedReply::json(201, QJsonArray{1, 2}));

        TaskProbe probe(f.rooms.create(QStringLiteral("5")));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QVERIFY(probe.value().id.isEmpty());
    }

    void createBatchSendsOneEntryPerNumber()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/table/bulk",
                           ScriptedReply::json(201, QJsonArray{roomJson("a", "7"), "junk", roomJson("b", "8")}));

        // The last two arguments are easily swapped: "Suite range" names the batch, while "Suite"
        // is the word put before each room number.
        TaskProbe probe(f.rooms.createBatch({QStringLiteral("7"), QStringLiteral("8")}, QStringLiteral("batch-42"),
                                            QStringLiteral("Suite range"), QStringLiteral("Suite")));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value().size(), 2);
        // Builds the expected entry for one number, so "7" gives the label "Suite 7". Batch id and
        // batch label are repeated in each entry and do not appear beside the list.
        const auto entry = [](const QString &number) {
            return QJsonObject{{QStringLiteral("label"), QStringLiteral("Suite ") + number},
                               {QStringLiteral("locationIdentifier"), number},
                               {QStringLiteral("batchId"), QStringLiteral("batch-42")},
                               {QStringLiteral("batchLabel"), QStringLiteral("Suite range")}};
        };
        const QList<RecordedRequest> sent = f.rig.server.requestsTo("POST", "/api/table/bulk");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().jsonBody(),
                 QJsonValue(QJsonObject{{QStringLiteral("entries"), QJsonArray{entry("7"), entry("8")}}}));
    }

    // As with a single room, a successful answer of the wrong shape gives an empty result and no
    // error.
    void createBatchReadsAnAnswerThatIsNoListAsNone()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/table/bulk", ScriptedReply::json(201, QJsonObject{{"ok", true}}));

        TaskProbe probe(f.rooms.createBatch({QStringLiteral("1")}, QStringLiteral("b"), QStringLiteral("l"),
                                            QStringLiteral("Room")));
        waitFor(probe);

        QVERIFY(!probe.failed());
        QVERIFY(probe.value().isEmpty());
    }

    void removeDeletesOneRoomQr()
    {
        Fixture f;
        // The reply is plain text, so removal must not depend on the answer being JSON.
        f.rig.server.route("DELETE", "/api/table/r 1", ScriptedReply::text(200, "gone"));

        VoidTaskProbe probe(f.rooms.remove(QStringLiteral("r 1")));
        QTRY_VERIFY(probe.isDone());

        QVERIFY(!probe.failed());
        const QList<RecordedRequest> sent = f.rig.server.requestsTo("DELETE", "/api/table/r 1");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().body.isEmpty());
    }

    void deleteAllCounts_data()
    {
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<qint64>("deleted");
        QTest::newRow("a whole number") << QJsonValue(QJsonObject{{"deletedCount", 12}}) << qint64(12);
        // The fraction is dropped, not rounded: 3.9 gives 3, where rounding would give 4.
        QTest::newRow("a fraction is cut") << QJsonValue(QJsonObject{{"deletedCount", 3.9}}) << qint64(3);
        QTest::newRow("no count") << QJsonValue(QJsonObject{{"ok", true}}) << qint64(0);
        // Text is not converted to a number, so "12" counts as no count and gives 0.
        QTest::newRow("a count as text") << QJsonValue(QJsonObject{{"deletedCount", "12"}}) << qint64(0);
        QTest::newRow("not an object") << QJsonValue(QJsonArray{12}) << qint64(0);
        // 1e300 lies far beyond the largest qint64, about 9.2e18. C++ leaves such a conversion
        // undefined, so the range has to be checked before converting.
        QTest::newRow("a huge number is clamped") << QJsonValue(QJsonObject{{"deletedCount", 1e300}})
                                                  << std::numeric_limits<qint64>::max();
    }
    void deleteAllCounts()
    {
        QFETCH(QJsonValue, answer);
        QFETCH(qint64, deleted);
        Fixture f;
        f.rig.server.route("DELETE", "/api/table", ScriptedReply::json(200, answer));

        TaskProbe probe(f.rooms.deleteAll());
        waitFor(probe);

        QVERIFY(!probe.failed());
        QCOMPARE(probe.value(), deleted);
        const QList<RecordedRequest> sent = f.rig.server.requestsTo("DELETE", "/api/table");
        QCOMPARE(sent.size(), 1);
        // The scripted route answers whether or not the confirmation is there, so this line is
        // what notices when it goes missing. It travels in the query, and the body stays empty.
        QCOMPARE(sent.first().query.toString(), QStringLiteral("confirm=DELETE"));
        QVERIFY(sent.first().body.isEmpty());
    }

    // A refusal must keep the server's own message and status. Compare the calls with an unusable
    // id, which end in the general message. The arguments are arbitrary because the body is not
    // checked here.
    void refusalsReachTheCaller()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/pms/check-in",
                           ScriptedReply::json(409, QJsonObject{{QStringLiteral("message"), QStringLiteral("Room is occupied")}}));

        TaskProbe probe(f.rooms.checkIn(QDateTime::currentDateTime(), QStringLiteral("A"), QStringLiteral("1"),
                                        QStringLiteral("c1")));
        waitFor(probe);

        QVERIFY(probe.failed());
        QCOMPARE(probe.error().message(), QStringLiteral("Room is occupied"));
        QVERIFY(probe.error().statusCode() == 409);
    }
};

// The guiless main supplies a QCoreApplication, whose event loop the waits above rely on, without
// needing a display. The moc file is included because a class with Q_OBJECT is defined in this
// source file.
QTEST_GUILESS_MAIN(TestRoomsRepository)
#include "tst_roomsrepository.moc"
