/*
 * Checks how service types and attractions are read from JSON, from complete objects through empty
 * ones to values of the wrong type. Literals pass through jsonObject into the fromJson of
 * ServiceType or Attraction, and the fields of the result are compared. Reading never fails in
 * these cases: a value that cannot be used turns into a default, a converted value or no value,
 * and the tests fix which of these applies to which field. Two table-driven tests cover the
 * category order and the availability schedule.
 */
#include "core/models/services.h"

#include "support/jsonfixture.h"

#include <QTest>

class TestServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFullService()
    {
        // The paired fields get different values on purpose: a daily against a weekly schedule,
        // and available against not available. Mixing up the service's own field with that of its
        // category would therefore fail.
        const ServiceType service = ServiceType::fromJson(jsonObject(R"({
            "_id": "st1", "category": "spa", "name": "Massage", "active": false, "sortOrder": 5,
            "image": "m.png", "categoryOrder": 2, "availability": {"type": "daily", "startTime": "10:00"},
            "categoryAvailability": {"type": "weekly", "daysOfWeek": [0, 6]}, "isCurrentlyAvailable": true,
            "isCategoryCurrentlyAvailable": false})"));
        QCOMPARE(service.id, QStringLiteral("st1"));
        QCOMPARE(service.category, QStringLiteral("spa"));
        QCOMPARE(service.name, QStringLiteral("Massage"));
        QCOMPARE(service.active, false);
        QCOMPARE(service.sortOrder, 5);
        QCOMPARE(service.image, QStringLiteral("m.png"));
        QCOMPARE(service.categoryOrder, std::optional<qint64>(2));
        QVERIFY(service.availability);
        QCOMPARE(service.availability->type, QStringLiteral("daily"));
        QCOMPARE(service.availability->startTime, QStringLiteral("10:00"));
        QVERIFY(service.categoryAvailability);
        QCOMPARE(service.categoryAvailability->daysOfWeek, QList<qint64>({0, 6}));
        QCOMPARE(service.isCurrentlyAvailable, std::optional(true));
        QCOMPARE(service.isCategoryCurrentlyAvailable, std::optional(false));
    }

    // A service counts as active unless told otherwise. The two availability flags stay unset
    // instead of becoming false, so a caller can tell "not available" from "not stated".
    void emptyServiceGivesDefaults()
    {
        const ServiceType service = ServiceType::fromJson(QJsonObject());
        QCOMPARE(service.id, QString());
        QCOMPARE(service.category, QStringLiteral("frontdesk"));
        QCOMPARE(service.name, QString());
        QCOMPARE(service.active, true);
        QCOMPARE(service.sortOrder, 0);
        QVERIFY(!service.image);
        QVERIFY(!service.categoryOrder);
        QVERIFY(!service.availability);
        QVERIFY(!service.categoryAvailability);
        QVERIFY(!service.isCurrentlyAvailable);
        QVERIFY(!service.isCategoryCurrentlyAvailable);
    }

    // Numbers and text holding an integer are accepted, and a fraction is cut off, not rounded:
    // 2.8 gives 2. A word or a boolean gives no value, so true does not turn into 1.
    void categoryOrder_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<qint64>>("categoryOrder");
        QTest::newRow("integer") << QByteArray(R"({"categoryOrder": 4})") << std::optional<qint64>(4);
        QTest::newRow("integer text") << QByteArray(R"({"categoryOrder": "3"})") << std::optional<qint64>(3);
        QTest::newRow("whole real") << QByteArray(R"({"categoryOrder": 2.0})") << std::optional<qint64>(2);
        QTest::newRow("real") << QByteArray(R"({"categoryOrder": 2.8})") << std::optional<qint64>(2);
        QTest::newRow("word") << QByteArray(R"({"categoryOrder": "first"})") << std::optional<qint64>();
        QTest::newRow("boolean") << QByteArray(R"({"categoryOrder": true})") << std::optional<qint64>();
        QTest::newRow("absent") << QByteArray("{}") << std::optional<qint64>();
    }
    void categoryOrder()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<qint64>, categoryOrder);
        QCOMPARE(ServiceType::fromJson(jsonObject(json.constData())).categoryOrder, categoryOrder);
    }

    // Only the JSON type decides whether there is a schedule. An empty object is enough to make
    // one, while text, a list (even one holding an object) and null are not.
    void scheduleOnlyFromAnObject_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("hasSchedule");
        QTest::newRow("text") << QByteArray(R"({"availability": "always"})") << false;
        QTest::newRow("list") << QByteArray(R"({"availability": [{}]})") << false;
        QTest::newRow("null") << QByteArray(R"({"availability": null})") << false;
        QTest::newRow("empty object") << QByteArray(R"({"availability": {}})") << true;
    }
    void scheduleOnlyFromAnObject()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, hasSchedule);
        const ServiceType service = ServiceType::fromJson(jsonObject(json.constData()));
        QCOMPARE(service.availability.has_value(), hasSchedule);
        // The guard is needed because reading an empty optional is undefined, and three of the
        // four rows have none. The empty object gives a schedule equal to a default-made one.
        if (service.availability)
            QCOMPARE(*service.availability, AvailabilitySchedule());
    }

    // The fields differ in how strict they are. Text other than a true value makes active false,
    // although a missing key makes it true; an unreadable sort order becomes 0; and the number 1
    // is not accepted as a boolean for isCurrentlyAvailable, which stays unset.
    void mistypedServiceFields()
    {
        const ServiceType service = ServiceType::fromJson(jsonObject(R"({"active": "no", "sortOrder": "x",
            "image": "", "isCurrentlyAvailable": 1, "category": 7})"));
        QCOMPARE(service.active, false);
        QCOMPARE(service.sortOrder, 0);
        QVERIFY(!service.image);
        QVERIFY(!service.isCurrentlyAvailable);
        QCOMPARE(service.category, QStringLiteral("7"));
    }

    void readsAttraction()
    {
        // Active is false here because true is the default and would prove nothing. The middle dot
        // in the distance checks that text beyond ASCII comes through unchanged.
        const Attraction attraction = Attraction::fromJson(jsonObject(R"({"_id": "at1", "name": "City Palace",
            "description": "Royal residence", "active": false, "category": "culture",
            "distanceText": "2 km · 10 min"})"));
        QCOMPARE(attraction.id, QStringLiteral("at1"));
        QCOMPARE(attraction.name, QStringLiteral("City Palace"));
        QCOMPARE(attraction.description, QStringLiteral("Royal residence"));
        QCOMPARE(attraction.active, false);
        QCOMPARE(attraction.category, QStringLiteral("culture"));
        QCOMPARE(attraction.distanceText, QStringLiteral("2 km · 10 min"));
    }

    // Category and distance are optional and hold no value when missing, while id, name and
    // description become empty text.
    void attractionDefaults()
    {
        const Attraction empty = Attraction::fromJson(QJsonObject());
        QCOMPARE(empty.id, QString());
        QCOMPARE(empty.name, QString());
        QCOMPARE(empty.description, QString());
        QCOMPARE(empty.active, true);
        QVERIFY(!empty.category);
        QVERIFY(!empty.distanceText);

        // The unclear word "maybe" gives false, not the default true. Empty category text counts
        // as absent, and the number 3 is kept as the text "3".
        const Attraction mistyped = Attraction::fromJson(jsonObject(R"({"id": 9, "active": "maybe",
            "category": "", "distanceText": 3})"));
        QCOMPARE(mistyped.id, QStringLiteral("9"));
        QCOMPARE(mistyped.active, false);
        QVERIFY(!mistyped.category);
        QCOMPARE(mistyped.distanceText, QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(TestServices)
#include "tst_services.moc"
