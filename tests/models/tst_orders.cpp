/*
 * Checks how the JSON of an order becomes an Order, and how statuses are named and changed. The
 * tests build orders through Order::fromJson() and inspect the resulting value, mostly with a
 * fixed reading time in place of the clock. The reader is lenient: missing or mistyped data turns
 * into a default or an unset optional, and entries of the wrong kind are left out of lists. Status
 * texts are tested in both directions, because they are both read and written.
 */
#include "core/models/orders.h"

#include "support/jsonfixture.h"

#include <QTest>

namespace {

// Passed as the reading time, which replaces a creation time that is missing or unreadable; a
// fixed value makes that fallback comparable. It is built without a time zone and is therefore
// local time.
const QDateTime readAt(QDate(2026, 3, 5), QTime(14, 7));

// Holds decoys beside the valid data: a second id, a unit price next to the line total, an entry
// in items that is no object, and an add-on given as a bare string.
const char *fullOrder = R"({
    "_id": "o1", "id": "ignored", "locationIdentifier": "204", "roomLabel": "Room 204",
    "guestName": "Asha", "outletName": "Rooftop", "source": "ai_concierge",
    "items": [
        {"name": "Masala Dosa", "quantity": 2, "total": 360, "price": 180, "menuItem": {"_id": "m1"},
         "note": "less oil", "noteTranslated": "kam tel",
         "addOns": [{"_id": "a1", "name": "Extra chutney", "price": 20}, "a2", {"name": "Ghee", "price": "15.5"}]},
        "not a line",
        {"name": "Filter Coffee"}
    ],
    "note": "ring twice", "noteTranslated": "do baar", "guestLanguage": "hi",
    "subtotal": 400.5, "total": 420, "status": "preparing", "guestActionPending": "modified",
    "createdAt": "2026-03-05T08:30:00Z", "updatedAt": "2026-03-05T08:45:10.250Z"
})";

} // namespace

class TestOrders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFullOrder()
    {
        const Order order = Order::fromJson(jsonObject(fullOrder), readAt);
        // _id wins when both keys are present; id serves when it stands alone, as the first row of
        // mistypedFields_data() shows.
        QCOMPARE(order.id, QStringLiteral("o1"));
        QCOMPARE(order.locationIdentifier, QStringLiteral("204"));
        QCOMPARE(order.roomLabel, QStringLiteral("Room 204"));
        QCOMPARE(order.guestName, QStringLiteral("Asha"));
        QCOMPARE(order.outletName, QStringLiteral("Rooftop"));
        QCOMPARE(order.source, QStringLiteral("ai_concierge"));
        QCOMPARE(order.note, QStringLiteral("ring twice"));
        QCOMPARE(order.noteTranslated, QStringLiteral("do baar"));
        QCOMPARE(order.guestLanguage, QStringLiteral("hi"));
        QCOMPARE(order.subtotal, 400.5);
        QCOMPARE(order.total, 420.0);
        QCOMPARE(order.status, OrderStatus::preparing);
        QCOMPARE(order.guestActionPending, QStringLiteral("modified"));
        // QDateTime equality compares instants, so this holds in whatever zone the test runs. It
        // cannot show how the time is kept, hence the separate check that it was converted to
        // local time.
        QCOMPARE(order.createdAt, QDateTime(QDate(2026, 3, 5), QTime(8, 30), Qt::UTC));
        QCOMPARE(order.createdAt.timeSpec(), Qt::LocalTime);
        QCOMPARE(order.updatedAt, QDateTime(QDate(2026, 3, 5), QTime(8, 45, 10, 250), Qt::UTC));

        // Three entries go in and two come out: the string is skipped without costing the line
        // after it.
        QCOMPARE(order.items.size(), 2);
        const OrderLine &dosa = order.items.at(0);
        QCOMPARE(dosa.name, QStringLiteral("Masala Dosa"));
        QCOMPARE(dosa.quantity, 2);
        // The line total comes from total, 360 for two portions, and not from the unit price of
        // 180.
        QCOMPARE(dosa.total, 360.0);
        QCOMPARE(dosa.note, QStringLiteral("less oil"));
        QCOMPARE(dosa.noteTranslated, QStringLiteral("kam tel"));
        // The bare "a2" is dropped, so Ghee moves up to index 1. Its price arrives as text and is
        // read as a number.
        QCOMPARE(dosa.addOns.size(), 2);
        QCOMPARE(dosa.addOns.at(0).name, QStringLiteral("Extra chutney"));
        QCOMPARE(dosa.addOns.at(0).price, 20.0);
        QCOMPARE(dosa.addOns.at(1).name, QStringLiteral("Ghee"));
        QCOMPARE(dosa.addOns.at(1).price, 15.5);
        const OrderLine &coffee = order.items.at(1);
        QCOMPARE(coffee.name, QStringLiteral("Filter Coffee"));
        QCOMPARE(coffee.quantity, 1);
        QCOMPARE(coffee.total, 0.0);
        QVERIFY(coffee.addOns.isEmpty());
        QVERIFY(!coffee.note);
    }

    // Plain fields get empty text or zero, and optional ones stay unset. Of the two times only
    // createdAt has a fallback; without an update time updatedAt remains unset.
    void emptyObjectGivesDefaults()
    {
        const Order order = Order::fromJson(QJsonObject(), readAt);
        QCOMPARE(order.id, QString());
        QCOMPARE(order.locationIdentifier, QString());
        QVERIFY(!order.roomLabel);
        QVERIFY(!order.guestName);
        QVERIFY(!order.outletName);
        QVERIFY(!order.source);
        QVERIFY(order.items.isEmpty());
        QVERIFY(!order.note);
        QVERIFY(!order.noteTranslated);
        QVERIFY(!order.guestLanguage);
        QCOMPARE(order.subtotal, 0.0);
        QCOMPARE(order.total, 0.0);
        QCOMPARE(order.status, OrderStatus::newOrder);
        QVERIFY(!order.guestActionPending);
        QCOMPARE(order.createdAt, readAt);
        QVERIFY(!order.updatedAt);
    }

    void missingCreationTimeIsTheReadingTime()
    {
        // Without a second argument fromJson() takes the current time, which the test cannot know
        // exactly. Reading the clock on both sides gives a range, and its bounds are inclusive
        // because all three readings can fall in the same millisecond.
        const QDateTime before = QDateTime::currentDateTime();
        const Order order = Order::fromJson(QJsonObject());
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(order.createdAt >= before && order.createdAt <= after);
        QCOMPARE(order.createdAt.timeSpec(), Qt::LocalTime);
    }

    void mistypedFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("hasRoomLabel");
        QTest::addColumn<bool>("createdAtIsReadingTime");

        // Scalars are converted where possible: the number 7 becomes the text "7", and "12.50"
        // becomes 12.5.
        QTest::newRow("numeric id, price texts") << QByteArray(R"({"id": 7, "total": "12.50"})") << "7" << 0 << 12.5
                                                 << false << true;
        QTest::newRow("items not a list") << QByteArray(R"({"items": "Dosa", "total": true})") << "" << 0 << 0.0
                                          << false << true;
        // Of the four entries only the last is an object, so it alone becomes a line, filled with
        // defaults.
        QTest::newRow("items of other kinds") << QByteArray(R"({"items": [1, "x", null, {}], "total": "abc"})")
                                              << "" << 1 << 0.0 << false << true;
        // An empty label is read as no label, while the number 101 in the next row becomes text
        // and counts as one.
        QTest::newRow("empty room label") << QByteArray(R"({"roomLabel": "", "createdAt": ""})") << "" << 0 << 0.0
                                          << false << true;
        // A numeric createdAt is not taken as a timestamp; it falls back to the reading time, just
        // as unparsable text does.
        QTest::newRow("numeric room label") << QByteArray(R"({"roomLabel": 101, "createdAt": 1741161600000})")
                                            << "" << 0 << 0.0 << true << true;
        QTest::newRow("unparsable date") << QByteArray(R"({"createdAt": "yesterday"})") << "" << 0 << 0.0 << false
                                         << true;
        // A date without a time is accepted. 1 March differs from the reading time on 5 March, so
        // the last flag is false.
        QTest::newRow("bare date") << QByteArray(R"({"createdAt": "2026-03-01"})") << "" << 0 << 0.0 << false
                                   << false;
    }
    void mistypedFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QFETCH(int, lines);
        QFETCH(double, total);
        QFETCH(bool, hasRoomLabel);
        QFETCH(bool, createdAtIsReadingTime);
        const Order order = Order::fromJson(jsonObject(json.constData()), readAt);
        QCOMPARE(order.id, id);
        QCOMPARE(order.items.size(), lines);
        QCOMPARE(order.total, total);
        QCOMPARE(order.roomLabel.has_value(), hasRoomLabel);
        QCOMPARE(order.createdAt == readAt, createdAtIsReadingTime);
    }

    // The default of 1 serves absent, null and unreadable values but does not replace a given
    // zero. 2.7 gives 2, so fractions are cut off and not rounded.
    void lineQuantity_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("quantity");
        // A value streamed into a row must have exactly the type of its column, hence qint64(1)
        // and not a plain int.
        QTest::newRow("absent") << QByteArray("{}") << qint64(1);
        QTest::newRow("null") << QByteArray(R"({"quantity": null})") << qint64(1);
        QTest::newRow("text") << QByteArray(R"({"quantity": "3"})") << qint64(3);
        QTest::newRow("real") << QByteArray(R"({"quantity": 2.7})") << qint64(2);
        QTest::newRow("word") << QByteArray(R"({"quantity": "two"})") << qint64(1);
        QTest::newRow("zero") << QByteArray(R"({"quantity": 0})") << qint64(0);
    }
    void lineQuantity()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, quantity);
        QCOMPARE(OrderLine::fromJson(jsonObject(json.constData())).quantity, quantity);
    }

    // Matching is exact, and unknown text falls back to newOrder. The "New" row would pass even if
    // case were folded; the "Ready" row is the one that proves case matters, since folding would
    // give ready.
    void statusFromAnswer_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<OrderStatus>("status");
        QTest::newRow("absent") << QByteArray("{}") << OrderStatus::newOrder;
        QTest::newRow("null") << QByteArray(R"({"status": null})") << OrderStatus::newOrder;
        QTest::newRow("capitalised") << QByteArray(R"({"status": "New"})") << OrderStatus::newOrder;
        QTest::newRow("capitalised known") << QByteArray(R"({"status": "Ready"})") << OrderStatus::newOrder;
        QTest::newRow("number") << QByteArray(R"({"status": 3})") << OrderStatus::newOrder;
        QTest::newRow("request status") << QByteArray(R"({"status": "in_progress"})") << OrderStatus::newOrder;
        QTest::newRow("accepted") << QByteArray(R"({"status": "accepted"})") << OrderStatus::accepted;
        QTest::newRow("served") << QByteArray(R"({"status": "served"})") << OrderStatus::served;
        QTest::newRow("cancelled") << QByteArray(R"({"status": "cancelled"})") << OrderStatus::cancelled;
    }
    void statusFromAnswer()
    {
        QFETCH(QByteArray, json);
        QFETCH(OrderStatus, status);
        QCOMPARE(Order::fromJson(jsonObject(json.constData()), readAt).status, status);
    }

    // Wire text, label and enumerator are separate names: the status sent as "new" is newOrder in
    // code, and the debug text follows the enumerator.
    void statusTable_data()
    {
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("debugText");
        QTest::newRow("new") << OrderStatus::newOrder << "new" << "New" << "OrderStatus.newOrder";
        QTest::newRow("accepted") << OrderStatus::accepted << "accepted" << "Accepted" << "OrderStatus.accepted";
        QTest::newRow("preparing") << OrderStatus::preparing << "preparing" << "Preparing"
                                   << "OrderStatus.preparing";
        QTest::newRow("ready") << OrderStatus::ready << "ready" << "Ready" << "OrderStatus.ready";
        QTest::newRow("served") << OrderStatus::served << "served" << "Served" << "OrderStatus.served";
        QTest::newRow("cancelled") << OrderStatus::cancelled << "cancelled" << "Cancelled"
                                   << "OrderStatus.cancelled";
    }
    void statusTable()
    {
        QFETCH(OrderStatus, status);
        QFETCH(QString, wire);
        QFETCH(QString, label);
        QFETCH(QString, debugText);
        QCOMPARE(orderStatusWireValue(status), wire);
        QCOMPARE(orderStatusLabel(status), label);
        QCOMPARE(orderStatusFromWire(wire), status);
        QString printed;
        // The temporary QDebug writes into printed and is gone at the end of the statement. Its
        // automatic spacing can leave a trailing blank, which trimmed() removes.
        QDebug(&printed) << status;
        QCOMPARE(printed.trimmed(), debugText);
    }

    void statusesInDisplayOrder()
    {
        QStringList wires;
        for (const OrderStatus status : orderStatuses)
            wires.append(orderStatusWireValue(status));
        // Both the sequence and the number of entries in orderStatuses are pinned, so a new status
        // must be added here as well.
        QCOMPARE(wires, QStringList({"new", "accepted", "preparing", "ready", "served", "cancelled"}));
    }

    // Giving a status replaces the old one, clears guestActionPending and sets updatedAt to the
    // time passed in; the other fields checked here are carried over.
    void copyWithStatusClearsGuestChange()
    {
        const Order order = Order::fromJson(jsonObject(R"({"_id": "o1", "status": "new",
            "guestActionPending": "cancelled", "total": 99, "items": [{"name": "Tea"}],
            "createdAt": "2026-03-05T08:30:00", "updatedAt": "2026-03-05T08:31:00"})"), readAt);
        // This is 14:08, which differs from both the stored 08:31 and readAt, so only the argument
        // can satisfy the check on updatedAt.
        const QDateTime changedAt = readAt.addSecs(60);
        const Order copy = order.copyWith(OrderStatus::accepted, changedAt);
        QCOMPARE(copy.status, OrderStatus::accepted);
        QVERIFY(!copy.guestActionPending);
        QCOMPARE(copy.createdAt, order.createdAt);
        QCOMPARE(copy.updatedAt, changedAt);
        QCOMPARE(copy.id, order.id);
        QCOMPARE(copy.total, order.total);
        QCOMPARE(copy.items.size(), 1);
        // The original is a value and stays as it was.
        QCOMPARE(order.status, OrderStatus::newOrder);
        QCOMPARE(order.guestActionPending, QStringLiteral("cancelled"));
    }

    // std::nullopt keeps the status at ready, yet the pending guest change is still cleared and
    // the update time still set.
    void copyWithoutStatusKeepsIt()
    {
        const Order order = Order::fromJson(jsonObject(R"({"status": "ready", "guestActionPending": "modified"})"),
                                            readAt);
        const Order copy = order.copyWith(std::nullopt, readAt);
        QCOMPARE(copy.status, OrderStatus::ready);
        QVERIFY(!copy.guestActionPending);
        QCOMPARE(copy.updatedAt, readAt);
    }

    // The label wins, and the location identifier steps in when the label is absent or empty. The
    // numeric 204 has already become text on reading; with neither key the result is empty.
    void displayRoom_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("room");
        QTest::newRow("label") << QByteArray(R"({"roomLabel": "Suite 1", "locationIdentifier": "204"})") << "Suite 1";
        QTest::newRow("label absent") << QByteArray(R"({"locationIdentifier": "204"})") << "204";
        QTest::newRow("label empty") << QByteArray(R"({"roomLabel": "", "locationIdentifier": 204})") << "204";
        QTest::newRow("neither") << QByteArray("{}") << "";
    }
    void displayRoom()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, room);
        QCOMPARE(Order::fromJson(jsonObject(json.constData()), readAt).displayRoom(), room);
    }
};

QTEST_GUILESS_MAIN(TestOrders)
#include "tst_orders.moc"
