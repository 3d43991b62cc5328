/*
 * Checks how a guest's stay is read from JSON: a full object, an empty one and one with mistyped
 * values. The read time passed to Stay::fromJson fills in for check-in and check-out times that
 * are missing or unreadable.
 */
#include "core/models/stays.h"

#include "support/jsonfixture.h"

#include <QTest>

namespace {

// A fixed local time, so that the fallback can be compared exactly.
const QDateTime readAt(QDate(2026, 3, 5), QTime(14, 7));

} // namespace

class TestStays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFullStay()
    {
        const Stay stay = Stay::fromJson(jsonObject(R"({
            "_id": "s1", "guestName": "Meera Iyer", "registrationNumber": "9876543210", "roomLabel": "Room 305",
            "roomAccessCode": "A1B2", "checkInAt": "2026-03-04T12:00:00Z", "checkOutAt": "2026-03-06T06:30:00Z",
            "status": "checked_out", "language": "ta"})"), readAt);
        QCOMPARE(stay.id, QStringLiteral("s1"));
        QCOMPARE(stay.guestName, QStringLiteral("Meera Iyer"));
        QCOMPARE(stay.registrationNumber, QStringLiteral("9876543210"));
        QCOMPARE(stay.roomLabel, QStringLiteral("Room 305"));
        QCOMPARE(stay.roomAccessCode, QStringLiteral("A1B2"));
        QCOMPARE(stay.checkInAt, QDateTime(QDate(2026, 3, 4), QTime(12, 0), Qt::UTC));
        QCOMPARE(stay.checkOutAt, QDateTime(QDate(2026, 3, 6), QTime(6, 30), Qt::UTC));
        // The JSON gives UTC times, marked by Z. The instant is kept, but the value is held in
        // local time.
        QCOMPARE(stay.checkOutAt.timeSpec(), Qt::LocalTime);
        QCOMPARE(stay.status, QStringLiteral("checked_out"));
    }

    void emptyObjectGivesDefaults()
    {
        // With both times missing, check-in and check-out are the same moment, so the stay has no
        // length.
        const Stay stay = Stay::fromJson(QJsonObject(), readAt);
        QCOMPARE(stay.id, QString());
        QCOMPARE(stay.guestName, QString());
        QCOMPARE(stay.registrationNumber, QString());
        QCOMPARE(stay.roomLabel, QString());
        QCOMPARE(stay.roomAccessCode, QString());
        QCOMPARE(stay.checkInAt, readAt);
        QCOMPARE(stay.checkOutAt, readAt);
        QCOMPARE(stay.status, QStringLiteral("active"));
    }

    void mistypedFields()
    {
        // 9876543210 does not fit in 32 bits and must still come out as plain digits. A date
        // without a time means midnight local time, whereas a bare number is not read as a time
        // and falls back to readAt.
        const Stay stay = Stay::fromJson(jsonObject(R"({"id": 5, "registrationNumber": 9876543210,
            "checkInAt": "2026-03-04", "checkOutAt": 1741161600, "status": null})"), readAt);
        QCOMPARE(stay.id, QStringLiteral("5"));
        QCOMPARE(stay.registrationNumber, QStringLiteral("9876543210"));
        QCOMPARE(stay.checkInAt, QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
        QCOMPARE(stay.checkOutAt, readAt);
        QCOMPARE(stay.status, QStringLiteral("active"));
    }
};

QTEST_GUILESS_MAIN(TestStays)
#include "tst_stays.moc"
