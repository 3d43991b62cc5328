/*
 * Checks how menu items, their categories, add-ons and tags are built from backend JSON. The tests
 * pass an object to a model's static fromJson and compare fields, moving from complete fixtures to
 * empty and mistyped ones. Plain fields fall back to an empty text, zero, false or a default
 * schedule, while optional fields stay unset, so callers can tell "not sent" from an actual value.
 * Category references get their own tables, as they arrive either as bare ids or as whole objects.
 */
#include "core/models/menu.h"

#include "support/jsonfixture.h"

#include <QTest>

// Fixtures holding "#" are plain string literals: moc misreads raw strings that contain it.
namespace {

// The adjacent literals are joined into one JSON text, so the commas between members must be kept
// when a line is edited. Several values are deliberately loose: the price is text, isVegan is the
// text "true", isHalfJain is 1, and one tag is a bare id.
const char *fullItem =
    "{\"_id\": \"i1\", \"name\": \"Paneer Tikka\", \"price\": \"249.50\", \"isVeg\": true,"
    " \"mainCategory\": {\"_id\": \"m1\", \"name\": \"Starters\"}, \"category\": {\"id\": \"c1\", \"name\": \"Tandoor\"},"
    " \"description\": \"Smoky\", \"image\": \"p.png\", \"isJain\": false, \"isVegan\": \"true\", \"isHalfJain\": 1,"
    " \"availability\": {\"type\": \"weekly\", \"daysOfWeek\": [5, 6]}, \"isCurrentlyAvailable\": false,"
    " \"order\": 4,"
    " \"tags\": [{\"_id\": \"t1\", \"name\": \"Spicy\", \"color\": \"#ff0000\", \"order\": 1}, \"t2\", {\"name\": \"New\"}],"
    " \"addOns\": [{\"_id\": \"a1\", \"name\": \"Mint dip\", \"price\": 20, \"order\": 2}],"
    " \"effectiveAddOns\": [{\"_id\": \"a0\", \"name\": \"Onion\", \"price\": 0}, {\"_id\": \"a1\", \"name\": \"Mint dip\"}]}";

} // namespace

// Slots ending in _data fill the tables for the slots they are named after. The class is declared
// in a .cpp file, so the moc output is included at the end.
class TestMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFullItem()
    {
        const MenuItem item = MenuItem::fromJson(jsonObject(fullItem));
        QCOMPARE(item.id, QStringLiteral("i1"));
        QCOMPARE(item.name, QStringLiteral("Paneer Tikka"));
        // Sent as the text "249.50" and read as a number.
        QCOMPARE(item.price, 249.5);
        QCOMPARE(item.isVeg, true);
        QCOMPARE(item.mainCategoryId, QStringLiteral("m1"));
        QCOMPARE(item.mainCategoryName, QStringLiteral("Starters"));
        QCOMPARE(item.categoryId, QStringLiteral("c1"));
        QCOMPARE(item.categoryName, QStringLiteral("Tandoor"));
        QCOMPARE(item.description, QStringLiteral("Smoky"));
        QCOMPARE(item.image, QStringLiteral("p.png"));
        QCOMPARE(item.isJain, false);
        // The text "true" and the number 1 both count as true for the diet flags.
        QCOMPARE(item.isVegan, true);
        QCOMPARE(item.isHalfJain, true);
        QCOMPARE(item.availability.type, QStringLiteral("weekly"));
        QCOMPARE(item.availability.daysOfWeek, QList<qint64>({5, 6}));
        QCOMPARE(item.isCurrentlyAvailable, std::optional(false));
        QCOMPARE(item.order, 4);
        // Three tags are sent, but "t2" is a bare id and not an object, so it is dropped and "New"
        // moves up to index 1.
        QCOMPARE(item.tags.size(), 2);
        QCOMPARE(item.tags.at(0).id, QStringLiteral("t1"));
        QCOMPARE(item.tags.at(0).name, QStringLiteral("Spicy"));
        QCOMPARE(item.tags.at(0).color, QStringLiteral("#ff0000"));
        QCOMPARE(item.tags.at(0).order, 1);
        QCOMPARE(item.tags.at(1).name, QStringLiteral("New"));
        // This tag has no colour in the fixture, so it shows the default one.
        QCOMPARE(item.tags.at(1).color, QStringLiteral("#5B54BB"));
        QCOMPARE(item.addOns.size(), 1);
        QCOMPARE(item.addOns.at(0).id, QStringLiteral("a1"));
        QCOMPARE(item.addOns.at(0).name, QStringLiteral("Mint dip"));
        QCOMPARE(item.addOns.at(0).price, 20.0);
        QCOMPARE(item.addOns.at(0).order, 2);
        // The effective list is read from its own member and not derived from addOns: it holds two
        // entries against one.
        QCOMPARE(item.effectiveAddOns.size(), 2);
        QCOMPARE(item.effectiveAddOns.at(1).id, QStringLiteral("a1"));
    }

    void emptyItemGivesDefaults()
    {
        const MenuItem item = MenuItem::fromJson(QJsonObject());
        QCOMPARE(item.id, QString());
        QCOMPARE(item.name, QString());
        QCOMPARE(item.price, 0.0);
        QCOMPARE(item.isVeg, false);
        QCOMPARE(item.mainCategoryId, QString());
        // An item without a category leaves this id unset, whereas the main category id is a plain
        // string and becomes empty.
        QVERIFY(!item.categoryId);
        QVERIFY(!item.mainCategoryName);
        QVERIFY(!item.categoryName);
        QVERIFY(!item.description);
        QVERIFY(!item.image);
        QCOMPARE(item.isJain, false);
        QCOMPARE(item.isVegan, false);
        QCOMPARE(item.isHalfJain, false);
        // A missing availability must equal a default-constructed schedule, so there is no
        // separate state for "no schedule".
        QCOMPARE(item.availability, AvailabilitySchedule());
        // Unset rather than false: an item whose availability was not sent must not look
        // unavailable.
        QVERIFY(!item.isCurrentlyAvailable);
        QCOMPARE(item.order, 0);
        QVERIFY(item.tags.isEmpty());
        QVERIFY(item.addOns.isEmpty());
        QVERIFY(item.effectiveAddOns.isEmpty());
    }

    // The main category id is a plain string, while both names and the category id are optionals.
    // The columns use the same types, so that a row can tell unset from empty.
    void categoryReferences_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("mainCategoryId");
        QTest::addColumn<std::optional<QString>>("mainCategoryName");
        QTest::addColumn<std::optional<QString>>("categoryId");
        QTest::addColumn<std::optional<QString>>("categoryName");
        const std::optional<QString> none;
        QTest::newRow("bare ids") << QByteArray(R"({"mainCategory": "m1", "category": "c1"})") << "m1" << none
                                  << std::optional<QString>(QStringLiteral("c1")) << none;
        QTest::newRow("whole objects") << QByteArray(R"({"mainCategory": {"_id": "m1", "name": "Starters"},
                                              "category": {"_id": "c1", "name": "Soups"}})")
                                       << "m1" << std::optional<QString>(QStringLiteral("Starters"))
                                       << std::optional<QString>(QStringLiteral("c1"))
                                       << std::optional<QString>(QStringLiteral("Soups"));
        // A numeric reference is turned into its text form, "12". A null category leaves both its
        // id and its name unset.
        QTest::newRow("category null") << QByteArray(R"({"mainCategory": 12, "category": null})") << "12" << none
                                       << none << none;
        // Empty text is a reference with an empty id, so the optional is set here, unlike in the
        // null row above.
        QTest::newRow("category empty text") << QByteArray(R"({"category": ""})") << "" << none
                                             << std::optional<QString>(QString()) << none;
        QTest::newRow("object without name") << QByteArray(R"({"mainCategory": {"id": 3}})") << "3" << none << none
                                             << none;
    }
    void categoryReferences()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, mainCategoryId);
        QFETCH(std::optional<QString>, mainCategoryName);
        QFETCH(std::optional<QString>, categoryId);
        QFETCH(std::optional<QString>, categoryName);
        const MenuItem item = MenuItem::fromJson(jsonObject(json.constData()));
        QCOMPARE(item.mainCategoryId, mainCategoryId);
        QCOMPARE(item.mainCategoryName, mainCategoryName);
        QCOMPARE(item.categoryId, categoryId);
        QCOMPARE(item.categoryName, categoryName);
    }

    void mistypedItemFields()
    {
        // The members have the wrong type, apart from the empty description. Tags sent as bare ids
        // are dropped, and an object in place of the add-on list gives no add-ons.
        const MenuItem item = MenuItem::fromJson(jsonObject(R"({"price": "free", "tags": ["t1", "t2"],
            "addOns": {"a": 1}, "isCurrentlyAvailable": "true", "order": "first", "availability": [],
            "description": "", "isVeg": "yes"})"));
        QCOMPARE(item.price, 0.0);
        QVERIFY(item.tags.isEmpty());
        QVERIFY(item.addOns.isEmpty());
        // Stricter than the diet flags: the text "true" is refused here and leaves the optional
        // unset, although isVegan accepts it.
        QVERIFY(!item.isCurrentlyAvailable);
        QCOMPARE(item.order, 0);
        QCOMPARE(item.availability, AvailabilitySchedule());
        // An empty description counts as none, so the optional is unset rather than holding empty
        // text.
        QVERIFY(!item.description);
        QCOMPARE(item.isVeg, false);
    }

    void mistypedScheduleKeepsTheItem()
    {
        // A daysOfWeek that is no list must not lose the item it belongs to.
        const MenuItem item = MenuItem::fromJson(jsonObject(R"({"_id": "i9", "name": "Thali",
            "availability": {"type": "weekly", "daysOfWeek": "weekdays"}})"));
        QCOMPARE(item.id, QStringLiteral("i9"));
        QCOMPARE(item.availability.type, QStringLiteral("weekly"));
        // The unusable list becomes empty, while the type next to it survives.
        QVERIFY(item.availability.daysOfWeek.isEmpty());
    }

    void readsMainCategory()
    {
        // Loose values are accepted here too: order 2.0 reads as 2 and the add-on price "30" as
        // 30.0. The 7 among the add-ons is not an object and is skipped, leaving one.
        const MainCategory category = MainCategory::fromJson(jsonObject(R"({"_id": "m1", "name": "Mains",
            "order": 2.0, "availability": {"type": "daily", "startTime": "12:00"}, "image": "m.png",
            "isCurrentlyAvailable": true, "addOns": [{"_id": "a1", "name": "Rice", "price": "30"}, 7]})"));
        QCOMPARE(category.id, QStringLiteral("m1"));
        QCOMPARE(category.name, QStringLiteral("Mains"));
        QCOMPARE(category.order, 2);
        QCOMPARE(category.availability.type, QStringLiteral("daily"));
        QCOMPARE(category.availability.startTime, QStringLiteral("12:00"));
        QCOMPARE(category.image, QStringLiteral("m.png"));
        QCOMPARE(category.isCurrentlyAvailable, std::optional(true));
        QCOMPARE(category.addOns.size(), 1);
        QCOMPARE(category.addOns.at(0).price, 30.0);
    }

    void emptyMainCategory()
    {
        const MainCategory category = MainCategory::fromJson(QJsonObject());
        QCOMPARE(category.id, QString());
        QCOMPARE(category.name, QString());
        QCOMPARE(category.order, 0);
        QCOMPARE(category.availability, AvailabilitySchedule());
        QVERIFY(!category.image);
        QVERIFY(!category.isCurrentlyAvailable);
        QVERIFY(category.addOns.isEmpty());
    }

    void readsSubcategory()
    {
        // The parent is sent as a whole object, and its id is what must end up in mainCategoryId.
        const Subcategory category = Subcategory::fromJson(jsonObject(R"({"_id": "c1", "name": "Soups",
            "mainCategory": {"_id": "m1", "name": "Starters"}, "order": 1, "image": "s.png",
            "availability": {"type": "once", "startDate": "2026-03-01"}, "isCurrentlyAvailable": false,
            "addOns": [{"_id": "a2", "name": "Croutons"}]})"));
        QCOMPARE(category.id, QStringLiteral("c1"));
        QCOMPARE(category.name, QStringLiteral("Soups"));
        QCOMPARE(category.mainCategoryId, QStringLiteral("m1"));
        QCOMPARE(category.order, 1);
        QCOMPARE(category.availability.startDate, QStringLiteral("2026-03-01"));
        QCOMPARE(category.image, QStringLiteral("s.png"));
        QCOMPARE(category.isCurrentlyAvailable, std::optional(false));
        QCOMPARE(category.addOns.size(), 1);
        QCOMPARE(category.addOns.at(0).name, QStringLiteral("Croutons"));
    }

    // A bare id and an object give the same kind of result. A missing or null parent gives empty
    // text, not an unset value, so callers have to test for an empty string.
    void subcategoryParent_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("mainCategoryId");
        QTest::newRow("bare id") << QByteArray(R"({"mainCategory": "m2"})") << "m2";
        QTest::newRow("object") << QByteArray(R"({"mainCategory": {"id": "m3"}})") << "m3";
        QTest::newRow("absent") << QByteArray("{}") << "";
        QTest::newRow("null") << QByteArray(R"({"mainCategory": null})") << "";
    }
    void subcategoryParent()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, mainCategoryId);
        QCOMPARE(Subcategory::fromJson(jsonObject(json.constData())).mainCategoryId, mainCategoryId);
    }

    void addOnAndTagDefaults()
    {
        // The numeric id becomes the text "4", the unreadable price becomes 0.0, and the order 1.9
        // is cut to 1.
        const AddOn addOn = AddOn::fromJson(jsonObject(R"({"id": 4, "price": "abc", "order": 1.9})"));
        QCOMPARE(addOn.id, QStringLiteral("4"));
        QCOMPARE(addOn.name, QString());
        QCOMPARE(addOn.price, 0.0);
        QCOMPARE(addOn.order, 1);

        const MenuTag tag = MenuTag::fromJson(QJsonObject());
        QCOMPARE(tag.id, QString());
        QCOMPARE(tag.name, QString());
        QCOMPARE(tag.color, QStringLiteral("#5B54BB"));
        QCOMPARE(tag.order, 0);
    }

    void tagColourIsTakenAsSent()
    {
        // The text is passed on without being checked or converted to a hex form.
        QCOMPARE(MenuTag::fromJson(jsonObject(R"({"color": "red"})")).color, QStringLiteral("red"));
        // An empty colour was still sent, so the default is not applied; that is reserved for a
        // tag without the member, as in addOnAndTagDefaults.
        QCOMPARE(MenuTag::fromJson(jsonObject(R"({"color": ""})")).color, QString());
    }
};

QTEST_GUILESS_MAIN(TestMenu)
#include "tst_menu.moc"
