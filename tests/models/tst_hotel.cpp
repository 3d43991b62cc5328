/*
 * Pins how HotelSettings::fromJson() fills its fields from a complete, an empty and a mistyped
 * object. Identifying fields are plain strings that end up empty when absent, while the
 * descriptive ones are optionals that stay unset. The slug has a fallback key of its own, and the
 * menu appearance is completed with defaults where the object gives none.
 */
#include "core/models/hotel.h"

#include "support/jsonfixture.h"

#include <QTest>

// Fixtures holding "#" are plain string literals: moc misreads raw strings that contain it.
namespace {

// Holds both slug keys with different values, so the test can tell which one was read. Its
// menuAppearance names a theme and a primary colour but no background.
const char *fullHotel =
    "{\"_id\": \"h1\", \"name\": \"Grand Palace\", \"qrSlug\": \"grand-palace\", \"slug\": \"old-slug\","
    " \"description\": \"By the lake\", \"logo\": \"https://img.example/logo.png\", \"banner\": \"b.png\","
    " \"bannerVideo\": \"b.mp4\", \"address\": \"1 Lake Road\", \"phone\": \"+91 80 1234\","
    " \"Instaurl\": \"https://instagram.com/grand\", \"locationLink\": \"https://maps.example/g\","
    " \"timezone\": \"Asia/Kolkata\", \"country\": \"IN\", \"staffLanguage\": \"en\","
    " \"defaultGuestLanguage\": \"hi\", \"foodTypes\": [\"veg\", \"jain\"], \"qrSettings\": {\"mode\": \"stay\"},"
    " \"menuAppearance\": {\"theme\": \"stone\", \"primaryColor\": \"#123ABC\"}}";

} // namespace

class TestHotel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFullHotel()
    {
        const HotelSettings hotel = HotelSettings::fromJson(jsonObject(fullHotel));
        QCOMPARE(hotel.id, QStringLiteral("h1"));
        QCOMPARE(hotel.name, QStringLiteral("Grand Palace"));
        // "old-slug" under the older key must be ignored while qrSlug is present.
        QCOMPARE(hotel.qrSlug, QStringLiteral("grand-palace"));
        QCOMPARE(hotel.description, QStringLiteral("By the lake"));
        QCOMPARE(hotel.logo, QStringLiteral("https://img.example/logo.png"));
        QCOMPARE(hotel.banner, QStringLiteral("b.png"));
        QCOMPARE(hotel.bannerVideo, QStringLiteral("b.mp4"));
        QCOMPARE(hotel.address, QStringLiteral("1 Lake Road"));
        QCOMPARE(hotel.phone, QStringLiteral("+91 80 1234"));
        QCOMPARE(hotel.Instaurl, QStringLiteral("https://instagram.com/grand"));
        QCOMPARE(hotel.locationLink, QStringLiteral("https://maps.example/g"));
        QCOMPARE(hotel.timezone, QStringLiteral("Asia/Kolkata"));
        QCOMPARE(hotel.country, QStringLiteral("IN"));
        QCOMPARE(hotel.staffLanguage, QStringLiteral("en"));
        QCOMPARE(hotel.defaultGuestLanguage, QStringLiteral("hi"));
        QCOMPARE(hotel.foodTypes, QStringList({"veg", "jain"}));
        QCOMPARE(hotel.menuAppearance.theme, QStringLiteral("stone"));
        QCOMPARE(hotel.menuAppearance.primaryColor, QStringLiteral("#123ABC"));
        // The fixture has no background colour, so this value is filled in by the reading, next to
        // a primary colour that is kept as sent.
        QCOMPARE(hotel.menuAppearance.backgroundColor, QStringLiteral("#f4f2ef"));
    }

    void emptyObjectGivesDefaults()
    {
        const HotelSettings hotel = HotelSettings::fromJson(QJsonObject());
        // Qt treats a null and an empty QString as equal, so this accepts either; the optionals
        // below must really be unset.
        QCOMPARE(hotel.id, QString());
        QCOMPARE(hotel.name, QString());
        QCOMPARE(hotel.qrSlug, QString());
        QVERIFY(!hotel.description);
        QVERIFY(!hotel.logo);
        QVERIFY(!hotel.banner);
        QVERIFY(!hotel.bannerVideo);
        QVERIFY(!hotel.address);
        QVERIFY(!hotel.phone);
        QVERIFY(!hotel.Instaurl);
        QVERIFY(!hotel.locationLink);
        QVERIFY(!hotel.timezone);
        QVERIFY(!hotel.country);
        QVERIFY(!hotel.staffLanguage);
        QVERIFY(!hotel.defaultGuestLanguage);
        QVERIFY(hotel.foodTypes.isEmpty());
        // Without a menuAppearance key the result equals the first preset in the list.
        QCOMPARE(hotel.menuAppearance, MenuAppearance::fromPreset(menuThemePresets().front()));
    }

    // The fallback to "slug" applies when qrSlug is absent or null, not whenever it is blank.
    void qrSlug_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("qrSlug");
        QTest::newRow("qrSlug wins") << QByteArray(R"({"qrSlug": "a", "slug": "b"})") << "a";
        QTest::newRow("qrSlug absent") << QByteArray(R"({"slug": "grand-hotel"})") << "grand-hotel";
        QTest::newRow("qrSlug null") << QByteArray(R"({"qrSlug": null, "slug": "grand-hotel"})") << "grand-hotel";
        // An empty string counts as a given value, so "grand-hotel" is not used.
        QTest::newRow("qrSlug empty") << QByteArray(R"({"qrSlug": "", "slug": "grand-hotel"})") << "";
        QTest::newRow("numeric slug") << QByteArray(R"({"slug": 42})") << "42";
    }
    void qrSlug()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, qrSlug);
        QCOMPARE(HotelSettings::fromJson(jsonObject(json.constData())).qrSlug, qrSlug);
    }

    // Numbers given for text fields become their digits, and a wrong type elsewhere falls back to
    // the default. The id is also accepted under "id", where the full fixture has "_id".
    void mistypedFields()
    {
        const HotelSettings hotel = HotelSettings::fromJson(jsonObject(R"({
            "id": 3, "name": null, "logo": "", "phone": 9876543210, "foodTypes": "veg",
            "menuAppearance": "rose"})"));
        QCOMPARE(hotel.id, QStringLiteral("3"));
        QCOMPARE(hotel.name, QString());
        // Empty text leaves an optional field unset, unlike qrSlug, where it stands.
        QVERIFY(!hotel.logo);
        // The number is beyond the 32-bit range and must still come out in full, without an
        // exponent.
        QCOMPARE(hotel.phone, QStringLiteral("9876543210"));
        // A single text is not taken as a list of one food type.
        QVERIFY(hotel.foodTypes.isEmpty());
        // The appearance must be an object: the bare text "rose" is not looked up as a theme name,
        // and the default theme is used.
        QCOMPARE(hotel.menuAppearance.theme, QStringLiteral("classic"));
    }
};

QTEST_GUILESS_MAIN(TestHotel)
#include "tst_hotel.moc"
