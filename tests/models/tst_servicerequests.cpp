/*
 * Checks how a service request is read from JSON, how its status turns into wire text, label and
 * debug output, and how a changed copy is made. A literal goes through jsonObject into
 * ServiceRequest::fromJson together with a fixed read time, and the resulting fields are compared
 * one at a time. Tests with a partner ending in _data run once per row of that partner's table,
 * which Qt Test builds first. The tests share only constants, so they can run alone or in any
 * order.
 */
#include "core/models/servicerequests.h"

#include "support/jsonfixture.h"

#include <QTest>

namespace {

// Stands in for the moment of reading, so that a request without a usable creation time gets a
// predictable value instead of the clock's. It is in local time, the default for a QDateTime built
// from a date and a time.
const QDateTime readAt(QDate(2026, 3, 5), QTime(14, 7));

// The values differ from the defaults that fromJson falls back to, such as "frontdesk" for the
// category or "guest_form" for the source, so a field that is skipped shows up as a mismatch. The
// copy tests start from it too and need its pending guest action and its update time to be set.
const char *fullRequest = R"({
    "_id": "r1", "roomLabel": "Room 101", "roomAccessCode": "K7Q2", "stay": "s9", "guestName": "Ravi",
    "category": "housekeeping", "serviceName": "Extra towels", "note": "two please",
    "serviceNameTranslated": "Atirikt tauliye", "noteTranslated": "do", "guestLanguage": "hi",
    "status": "in_progress", "source": "ai_concierge", "guestActionPending": "cancelled",
    "createdAt": "2026-03-05T09:00:00+05:30", "updatedAt": "2026-03-05T09:10:00+05:30"
})";

} // namespace

class TestServiceRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFullRequest()
    {
        const ServiceRequest request = ServiceRequest::fromJson(jsonObject(fullRequest), readAt);
        QCOMPARE(request.id, QStringLiteral("r1"));
        QCOMPARE(request.roomLabel, QStringLiteral("Room 101"));
        QCOMPARE(request.roomAccessCode, QStringLiteral("K7Q2"));
        QCOMPARE(request.stay, QStringLiteral("s9"));
        QCOMPARE(request.guestName, QStringLiteral("Ravi"));
        QCOMPARE(request.category, QStringLiteral("housekeeping"));
        QCOMPARE(request.serviceName, QStringLiteral("Extra towels"));
        QCOMPARE(request.note, QStringLiteral("two please"));
        QCOMPARE(request.serviceNameTranslated, QStringLiteral("Atirikt tauliye"));
        QCOMPARE(request.noteTranslated, QStringLiteral("do"));
        QCOMPARE(request.guestLanguage, QStringLiteral("hi"));
        QCOMPARE(request.status, RequestStatus::inProgress);
        QCOMPARE(request.source, QStringLiteral("ai_concierge"));
        QCOMPARE(request.guestActionPending, QStringLiteral("cancelled"));
        // 09:00 at +05:30 is 03:30 UTC. QDateTime equality compares the instant and not the zone,
        // which is why the time spec needs a check of its own.
        QCOMPARE(request.createdAt, QDateTime(QDate(2026, 3, 5), QTime(3, 30), Qt::UTC));
        QCOMPARE(request.createdAt.timeSpec(), Qt::LocalTime);
        QCOMPARE(request.updatedAt, QDateTime(QDate(2026, 3, 5), QTime(3, 40), Qt::UTC));
    }

    // Two kinds of missing value are kept apart: id, room label, access code and service name
    // become empty text, while stay, guest name, note, translations, language and pending action
    // hold no value.
    void emptyObjectGivesDefaults()
    {
        const ServiceRequest request = ServiceRequest::fromJson(QJsonObject(), readAt);
        QCOMPARE(request.id, QString());
        QCOMPARE(request.roomLabel, QString());
        QCOMPARE(request.roomAccessCode, QString());
        QVERIFY(!request.stay);
        QVERIFY(!request.guestName);
        QCOMPARE(request.category, QStringLiteral("frontdesk"));
        QCOMPARE(request.serviceName, QString());
        QVERIFY(!request.note);
        QVERIFY(!request.serviceNameTranslated);
        QVERIFY(!request.noteTranslated);
        QVERIFY(!request.guestLanguage);
        QCOMPARE(request.status, RequestStatus::newRequest);
        QCOMPARE(request.source, QStringLiteral("guest_form"));
        QVERIFY(!request.guestActionPending);
        // Creation time falls back to the read time, but a missing update time stays unset, so a
        // request that was never changed can be told from one that was.
        QCOMPARE(request.createdAt, readAt);
        QVERIFY(!request.updatedAt);
    }

    // Wrong types never make the reading fail. Numbers and booleans turn into text where text is
    // wanted, null counts as absent, and empty text counts as absent for the optional fields. The
    // id also comes from "id" here, where the full request uses "_id".
    void mistypedFields()
    {
        const ServiceRequest request = ServiceRequest::fromJson(jsonObject(R"({
            "id": 12, "roomLabel": 101, "category": null, "source": null, "stay": "", "note": false,
            "createdAt": 1741161600, "updatedAt": "later", "guestActionPending": ""})"), readAt);
        QCOMPARE(request.id, QStringLiteral("12"));
        QCOMPARE(request.roomLabel, QStringLiteral("101"));
        QCOMPARE(request.category, QStringLiteral("frontdesk"));
        QCOMPARE(request.source, QStringLiteral("guest_form"));
        QVERIFY(!request.stay);
        QCOMPARE(request.note, QStringLiteral("false"));
        // A bare number is not taken as seconds since the epoch: it is as unusable as a missing
        // time, so the read time is used. The text "later" likewise leaves the update time unset.
        QCOMPARE(request.createdAt, readAt);
        QVERIFY(!request.updatedAt);
        QVERIFY(!request.guestActionPending);
    }

    // Differs from stay and guestActionPending, where empty text reads as no value.
    void emptyCategoryIsKept()
    {
        // The default serves only absent and null keys.
        QCOMPARE(ServiceRequest::fromJson(jsonObject(R"({"category": ""})"), readAt).category, QString());
    }

    // Matching is exact: another case, another spelling, a number or a status of some other kind
    // gives newRequest instead of an error. An unknown status therefore looks the same as a new
    // request.
    void statusFromAnswer_data()
    {
        // Column names and types have to agree with the QFETCH calls in the test itself, or the
        // fetch fails at run time.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<RequestStatus>("status");
        QTest::newRow("absent") << QByteArray("{}") << RequestStatus::newRequest;
        QTest::newRow("null") << QByteArray(R"({"status": null})") << RequestStatus::newRequest;
        // This is the enumerator's spelling in code; the wire form has an underscore, so it is not
        // recognised.
        QTest::newRow("camel case") << QByteArray(R"({"status": "inProgress"})") << RequestStatus::newRequest;
        QTest::newRow("capitalised") << QByteArray(R"({"status": "Done"})") << RequestStatus::newRequest;
        QTest::newRow("number") << QByteArray(R"({"status": 2})") << RequestStatus::newRequest;
        QTest::newRow("order status") << QByteArray(R"({"status": "preparing"})") << RequestStatus::newRequest;
        QTest::newRow("in progress") << QByteArray(R"({"status": "in_progress"})") << RequestStatus::inProgress;
        QTest::newRow("acknowledged") << QByteArray(R"({"status": "acknowledged"})") << RequestStatus::acknowledged;
        QTest::newRow("done") << QByteArray(R"({"status": "done"})") << RequestStatus::done;
        QTest::newRow("cancelled") << QByteArray(R"({"status": "cancelled"})") << RequestStatus::cancelled;
    }
    void statusFromAnswer()
    {
        QFETCH(QByteArray, json);
        QFETCH(RequestStatus, status);
        QCOMPARE(ServiceRequest::fromJson(jsonObject(json.constData()), readAt).status, status);
    }

    // One row per status with its three texts. The wire text is what JSON carries, the label is
    // for people, and the debug text is what QDebug prints.
    void statusTable_data()
    {
        QTest::addColumn<RequestStatus>("status");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("debugText");
        QTest::newRow("new") << RequestStatus::newRequest << "new" << "New" << "RequestStatus.newRequest";
        QTest::newRow("acknowledged") << RequestStatus::acknowledged << "acknowledged" << "Acknowledged"
                                      << "RequestStatus.acknowledged";
        QTest::newRow("in progress") << RequestStatus::inProgress << "in_progress" << "In progress"
                                     << "RequestStatus.inProgress";
        QTest::newRow("done") << RequestStatus::done << "done" << "Done" << "RequestStatus.done";
        QTest::newRow("cancelled") << RequestStatus::cancelled << "cancelled" << "Cancelled"
                                   << "RequestStatus.cancelled";
    }
    void statusTable()
    {
        QFETCH(RequestStatus, status);
        QFETCH(QString, wire);
        QFETCH(QString, label);
        QFETCH(QString, debugText);
        QCOMPARE(requestStatusWireValue(status), wire);
        QCOMPARE(requestStatusLabel(status), label);
        // Together with the wire check above, this proves a round trip: for example inProgress
        // gives "in_progress", which gives inProgress again.
        QCOMPARE(requestStatusFromWire(wire), status);
        QString printed;
        // The temporary QDebug ends with this statement, so its text is complete before the
        // comparison. QDebug puts a space after a streamed item, which is why the result is
        // trimmed.
        QDebug(&printed) << status;
        QCOMPARE(printed.trimmed(), debugText);
    }

    // Compares the list as wire text, so an entry of requestStatuses that is missing, repeated or
    // moved fails and the message shows readable names.
    void statusesInDisplayOrder()
    {
        QStringList wires;
        for (const RequestStatus status : requestStatuses)
            wires.append(requestStatusWireValue(status));
        QCOMPARE(wires, QStringList({"new", "acknowledged", "in_progress", "done", "cancelled"}));
    }

    // The source request has another status, a pending guest action and an earlier update time, so
    // the three changes can be seen. The remaining comparisons catch a field that copyWith forgets
    // to carry over.
    void copyWithKeepsEveryOtherField()
    {
        const ServiceRequest request = ServiceRequest::fromJson(jsonObject(fullRequest), readAt);
        const QDateTime changedAt = readAt.addSecs(5);
        const ServiceRequest copy = request.copyWith(RequestStatus::done, changedAt);
        QCOMPARE(copy.status, RequestStatus::done);
        // The pending action is cleared although no argument asks for it: making the copy counts
        // as answering the guest.
        QVERIFY(!copy.guestActionPending);
        QCOMPARE(copy.updatedAt, changedAt);
        QCOMPARE(copy.id, request.id);
        QCOMPARE(copy.roomLabel, request.roomLabel);
        QCOMPARE(copy.roomAccessCode, request.roomAccessCode);
        QCOMPARE(copy.stay, request.stay);
        QCOMPARE(copy.guestName, request.guestName);
        QCOMPARE(copy.category, request.category);
        QCOMPARE(copy.serviceName, request.serviceName);
        QCOMPARE(copy.note, request.note);
        QCOMPARE(copy.serviceNameTranslated, request.serviceNameTranslated);
        QCOMPARE(copy.noteTranslated, request.noteTranslated);
        QCOMPARE(copy.guestLanguage, request.guestLanguage);
        QCOMPARE(copy.source, request.source);
        QCOMPARE(copy.createdAt, request.createdAt);
    }

    void acknowledgementCopyKeepsStatus()
    {
        const ServiceRequest request = ServiceRequest::fromJson(jsonObject(fullRequest), readAt);
        // No status means keep the present one, here inProgress. The pending guest action is still
        // cleared.
        const ServiceRequest copy = request.copyWith(std::nullopt, readAt);
        QCOMPARE(copy.status, RequestStatus::inProgress);
        QVERIFY(!copy.guestActionPending);
    }
};

// Runs without a GUI application, as only values are tested. The generated moc file is included
// after it because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestServiceRequests)
#include "tst_servicerequests.moc"
