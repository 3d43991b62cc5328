/*
 * Checks how an outlet and its popup settings are read from JSON, and how the popup is written
 * back. One test reads a filled object and one an empty object; the others probe the border
 * between a missing, a mistyped and an empty value, which the fields do not all treat alike. The
 * nested appearance, popup and availability are read as part of the outlet, so their own fallbacks
 * show through it.
 */
#include "core/models/outlets.h"

#include "support/jsonfixture.h"

#include <QTest>

// Fixtures holding "#" are plain string literals: moc misreads raw strings that contain it.
namespace {

// The type, the active and default flags and the sort order differ from their defaults, so a field
// that is not read gets noticed. isCurrentlyAvailable and isWithinHours disagree, so reading one
// for the other would show too.
const char *fullOutlet =
    "{\"_id\": \"out1\", \"name\": \"Sky Bar\", \"type\": \"bar\", \"active\": false, \"isDefault\": true,"
    " \"description\": \"Cocktails\", \"logo\": \"l.png\", \"coverImage\": \"c.png\", \"coverVideo\": \"c.mp4\","
    " \"address\": \"Level 12\", \"locationLink\": \"https://maps.example/s\", \"phone\": \"1234\","
    " \"Instaurl\": \"https://instagram.com/sky\", \"slug\": \"sky-bar\", \"isCurrentlyAvailable\": true,"
    " \"menuAppearance\": {\"theme\": \"midnight\", \"primaryColor\": \"#aabbcc\"},"
    " \"foodTypes\": [\"veg\", \"non-veg\"],"
    " \"menuOpenPopup\": {\"isEnabled\": true, \"title\": \"Happy hour\", \"message\": \"2 for 1\","
    " \"buttonText\": \"Got it\"},"
    " \"closedMessage\": \"Opens at 6 pm\", \"availability\": {\"type\": \"daily\", \"startTime\": \"18:00\","
    " \"endTime\": \"24:00\"}, \"sortOrder\": 3, \"isWithinHours\": false}";

} // namespace

class TestOutlets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFullOutlet()
    {
        const Outlet outlet = Outlet::fromJson(jsonObject(fullOutlet));
        QCOMPARE(outlet.id, QStringLiteral("out1"));
        QCOMPARE(outlet.name, QStringLiteral("Sky Bar"));
        QCOMPARE(outlet.type, QStringLiteral("bar"));
        QCOMPARE(outlet.active, false);
        QCOMPARE(outlet.isDefault, true);
        QCOMPARE(outlet.description, QStringLiteral("Cocktails"));
        QCOMPARE(outlet.logo, QStringLiteral("l.png"));
        QCOMPARE(outlet.coverImage, QStringLiteral("c.png"));
        QCOMPARE(outlet.coverVideo, QStringLiteral("c.mp4"));
        QCOMPARE(outlet.address, QStringLiteral("Level 12"));
        QCOMPARE(outlet.locationLink, QStringLiteral("https://maps.example/s"));
        QCOMPARE(outlet.phone, QStringLiteral("1234"));
        QCOMPARE(outlet.Instaurl, QStringLiteral("https://instagram.com/sky"));
        QVERIFY(outlet.menuAppearance);
        QCOMPARE(outlet.menuAppearance->theme, QStringLiteral("midnight"));
        QCOMPARE(outlet.menuAppearance->primaryColor, QStringLiteral("#aabbcc"));
        // The fixture gives no text colour, so midnight's own comes in beside the stored primary.
        QCOMPARE(outlet.menuAppearance->textColor, QStringLiteral("#fff7ea"));
        QCOMPARE(outlet.foodTypes, QStringList({"veg", "non-veg"}));
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        QCOMPARE(outlet.menuOpenPopup, (MenuOpenPopup{true, "Happy hour", "2 for 1", "Got it"}));
        QCOMPARE(outlet.closedMessage, QStringLiteral("Opens at 6 pm"));
        QCOMPARE(outlet.availability.type, QStringLiteral("daily"));
        QCOMPARE(outlet.availability.startTime, QStringLiteral("18:00"));
        QCOMPARE(outlet.availability.endTime, QStringLiteral("24:00"));
        QCOMPARE(outlet.sortOrder, 3);
        // Comparing with a filled optional demands a value that is present and false. Writing
        // !outlet.isWithinHours would instead test that it is unset, as the defaults test does.
        QCOMPARE(outlet.isWithinHours, std::optional(false));
    }

    void emptyObjectGivesDefaults()
    {
        const Outlet outlet = Outlet::fromJson(QJsonObject());
        QCOMPARE(outlet.id, QString());
        QCOMPARE(outlet.name, QString());
        QCOMPARE(outlet.type, QStringLiteral("restaurant"));
        QCOMPARE(outlet.active, true);
        QCOMPARE(outlet.isDefault, false);
        QVERIFY(!outlet.description);
        QVERIFY(!outlet.logo);
        QVERIFY(!outlet.coverImage);
        QVERIFY(!outlet.coverVideo);
        QVERIFY(!outlet.address);
        QVERIFY(!outlet.locationLink);
        QVERIFY(!outlet.phone);
        QVERIFY(!outlet.Instaurl);
        // A missing appearance stays unset, whereas a missing popup or schedule yields an object
        // holding its own defaults.
        QVERIFY(!outlet.menuAppearance);
        QVERIFY(outlet.foodTypes.isEmpty());
        QCOMPARE(outlet.menuOpenPopup, (MenuOpenPopup{false, "NOTE", "", "Continue"}));
        QVERIFY(!outlet.closedMessage);
        QCOMPARE(outlet.availability, AvailabilitySchedule());
        QCOMPARE(outlet.sortOrder, 0);
        QVERIFY(!outlet.isWithinHours);
    }

    // Absent, null and a list leave the default of true. Text and numbers are read as a value:
    // "True" with a capital is not recognised and gives false, as does 0.
    void activeFlag_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("active");
        QTest::newRow("absent") << QByteArray("{}") << true;
        QTest::newRow("null") << QByteArray(R"({"active": null})") << true;
        QTest::newRow("text false") << QByteArray(R"({"active": "false"})") << false;
        QTest::newRow("text True") << QByteArray(R"({"active": "True"})") << false;
        QTest::newRow("zero") << QByteArray(R"({"active": 0})") << false;
        QTest::newRow("list") << QByteArray(R"({"active": []})") << true;
    }
    void activeFlag()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, active);
        QCOMPARE(Outlet::fromJson(jsonObject(json.constData())).active, active);
    }

    // Fields differ in what they tolerate: the text "2" is accepted as a sort order, but the text
    // "true" leaves isWithinHours unset. A wrong kind for a nested object acts like a missing key,
    // and an empty closedMessage counts as none.
    void mistypedFields()
    {
        const Outlet outlet = Outlet::fromJson(jsonObject(R"({
            "menuAppearance": "rose", "menuOpenPopup": [1], "availability": "always", "sortOrder": "2",
            "isWithinHours": "true", "type": null, "foodTypes": {"veg": true}, "closedMessage": ""})"));
        QVERIFY(!outlet.menuAppearance);
        QCOMPARE(outlet.menuOpenPopup, MenuOpenPopup());
        QCOMPARE(outlet.availability, AvailabilitySchedule());
        QCOMPARE(outlet.sortOrder, 2);
        QVERIFY(!outlet.isWithinHours);
        QCOMPARE(outlet.type, QStringLiteral("restaurant"));
        QVERIFY(outlet.foodTypes.isEmpty());
        QVERIFY(!outlet.closedMessage);
    }

    // An empty object still counts as an appearance, so the optional is set and falls back to
    // classic inside; a missing or non-object value leaves it unset.
    void emptyAppearanceObjectIsClassic()
    {
        const Outlet outlet = Outlet::fromJson(jsonObject(R"({"menuAppearance": {}})"));
        QVERIFY(outlet.menuAppearance);
        QCOMPARE(outlet.menuAppearance->theme, QStringLiteral("classic"));
    }

    // An empty title is a given value and stays empty, while null counts as missing and gives
    // Continue. Here the text "true" does switch the flag on, unlike isWithinHours on the outlet.
    void popupDefaultsServeOnlyMissingKeys()
    {
        const MenuOpenPopup popup = MenuOpenPopup::fromJson(jsonObject(R"({"title": "", "buttonText": null,
            "message": 5, "isEnabled": "true"})"));
        QCOMPARE(popup.title, QString());
        QCOMPARE(popup.buttonText, QStringLiteral("Continue"));
        QCOMPARE(popup.message, QStringLiteral("5"));
        QCOMPARE(popup.isEnabled, true);
    }

    void popupWritesExactlyItsFourKeys()
    {
        // The null message is written as an empty string and its key is kept. Reading it back
        // gives an equal popup because QString treats null and empty as equal.
        const MenuOpenPopup popup{true, QStringLiteral("Note"), QString(), QStringLiteral("OK")};
        const QJsonObject expected{{QStringLiteral("isEnabled"), true},
                                   {QStringLiteral("title"), QStringLiteral("Note")},
                                   {QStringLiteral("message"), QString()},
                                   {QStringLiteral("buttonText"), QStringLiteral("OK")}};
        QCOMPARE(popup.toJson(), expected);
        QCOMPARE(MenuOpenPopup::fromJson(popup.toJson()), popup);
        // QJsonObject returns its keys sorted, so the expected list is alphabetical and not in
        // member order.
        QCOMPARE(MenuOpenPopup().toJson().keys(), QStringList({"buttonText", "isEnabled", "message", "title"}));
    }
};

QTEST_GUILESS_MAIN(TestOutlets)
#include "tst_outlets.moc"
