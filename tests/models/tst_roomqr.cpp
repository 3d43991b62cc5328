/*
 * Checks how a room's QR record is read from JSON with a full, an empty and a mistyped object.
 * Missing fields get defaults or stay unset, and a fixed reading time stands in for an absent or
 * unreadable creation time.
 */
#include "core/models/roomqr.h"

#include "support/jsonfixture.h"

#include <QTest>

namespace {

const QDateTime readAt(QDate(2026, 3, 5), QTime(14, 7));

} // namespace

class TestRoomQr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFullRoom()
    {
        // Status and QR mode differ from the defaults active and auto, so a key that is not read
        // cannot pass unnoticed.
        const RoomQr room = RoomQr::fromJson(jsonObject(R"({
            "_id": "q1", "label": "Room 101", "locationIdentifier": "101", "accessCode": "ZX81",
            "status": "archived", "qrActive": "off", "createdAt": "2026-02-01T10:00:00Z",
            "batchId": "b1", "batchLabel": "First floor"})"), readAt);
        QCOMPARE(room.id, QStringLiteral("q1"));
        QCOMPARE(room.label, QStringLiteral("Room 101"));
        QCOMPARE(room.locationIdentifier, QStringLiteral("101"));
        QCOMPARE(room.accessCode, QStringLiteral("ZX81"));
        QCOMPARE(room.status, QStringLiteral("archived"));
        QCOMPARE(room.qrActive, QStringLiteral("off"));
        // The comparison is between instants, so the result does not depend on the local time
        // zone.
        QCOMPARE(room.createdAt, QDateTime(QDate(2026, 2, 1), QTime(10, 0), Qt::UTC));
        QCOMPARE(room.batchId, QStringLiteral("b1"));
        QCOMPARE(room.batchLabel, QStringLiteral("First floor"));
    }

    void emptyObjectGivesDefaults()
    {
        const RoomQr room = RoomQr::fromJson(QJsonObject(), readAt);
        QCOMPARE(room.id, QString());
        QCOMPARE(room.label, QString());
        QCOMPARE(room.locationIdentifier, QString());
        QCOMPARE(room.accessCode, QString());
        QCOMPARE(room.status, QStringLiteral("active"));
        QCOMPARE(room.qrActive, QStringLiteral("auto"));
        QCOMPARE(room.createdAt, readAt);
        QVERIFY(!room.batchId);
        QVERIFY(!room.batchLabel);
    }

    // Scalars are turned into text, 101 into "101" and true into "true", and an unknown status
    // passes through unchanged. Code that uses these fields must therefore expect values outside
    // the known set. An empty batchId is read as unset.
    void mistypedAndUnknownValuesAreKeptAsText()
    {
        // The reader does not check the mode and the status; screens compare them.
        const RoomQr room = RoomQr::fromJson(jsonObject(R"({"locationIdentifier": 101, "qrActive": true,
            "status": "paused", "batchId": "", "createdAt": "soon"})"), readAt);
        QCOMPARE(room.locationIdentifier, QStringLiteral("101"));
        QCOMPARE(room.qrActive, QStringLiteral("true"));
        QCOMPARE(room.status, QStringLiteral("paused"));
        QVERIFY(!room.batchId);
        QCOMPARE(room.createdAt, readAt);
    }
};

QTEST_GUILESS_MAIN(TestRoomQr)
#include "tst_roomqr.moc"
