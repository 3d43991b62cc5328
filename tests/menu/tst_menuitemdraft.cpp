/*
 * Checks how the text typed for a menu item becomes a price, a merged list of add-ons and the JSON
 * body sent for it, and how an existing item is turned back into a draft. Fixed categories and a
 * draft with stray blanks feed the tests. inheritedAddOnIds() works out the list that
 * menuItemBody() then compares with the draft's own choice, so one test chains the two. All of it
 * runs in memory, without a server.
 */
#include "core/menu/menuitemdraft.h"

#include <QJsonArray>
#include <QTest>

namespace {

AddOn addOn(const QString &id)
{
    AddOn made;
    made.id = id;
    made.name = id;
    return made;
}

MainCategory mainCategory(const QString &id, const QStringList &addOnIds)
{
    MainCategory made;
    made.id = id;
    for (const QString &addOnId : addOnIds)
        made.addOns.append(addOn(addOnId));
    return made;
}

Subcategory subcategory(const QString &id, const QString &mainId, const QStringList &addOnIds)
{
    Subcategory made;
    made.id = id;
    made.mainCategoryId = mainId;
    for (const QString &addOnId : addOnIds)
        made.addOns.append(addOn(addOnId));
    return made;
}

// B is in both m1 and its subcategory s1, so merging the two leaves one repeat to drop. The tests
// of inherited add-ons rest on exactly these ids.
const QList<MainCategory> mains{mainCategory("m1", {"A", "B"}), mainCategory("m2", {"E"})};
const QList<Subcategory> subs{subcategory("s1", "m1", {"B", "C"}), subcategory("s2", "m1", {})};

// The blanks around the name and the price matter: menuItemBody() has to trim them to "Dal
// Makhani" and 12.5. Diet flags, tags and add-ons stay untouched, so a test that uses this draft
// also sees their defaults.
MenuItemDraft validDraft()
{
    MenuItemDraft draft;
    draft.mainCategoryId = QStringLiteral("m1");
    draft.name = QStringLiteral("  Dal Makhani ");
    draft.price = QStringLiteral(" 12.50 ");
    return draft;
}

QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &entry : value.toArray())
        list.append(entry.toString());
    return list;
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<double>)

class TestMenuItemDraft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prices_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("price");
        // An empty optional marks text that parsePrice() must turn down, which keeps a refusal
        // apart from a valid price of 0.
        const std::optional<double> refused;
        QTest::newRow("blanks around a decimal") << " 12.50 " << std::optional(12.5);
        QTest::newRow("zero") << "0" << std::optional(0.0);
        QTest::newRow("a leading point") << ".5" << std::optional(0.5);
        QTest::newRow("a trailing point") << "40." << std::optional(40.0);
        QTest::newRow("empty") << "" << refused;
        QTest::newRow("negative") << "-1" << refused;
        QTest::newRow("letters") << "abc" << refused;
        QTest::newRow("infinity") << "inf" << refused;
        QTest::newRow("not a number") << "nan" << refused;
        QTest::newRow("an exponent past the largest double") << "1e400" << refused;
        // 400 nines hold no exponent but still pass the largest double, about 1.8e308, so plain
        // digits can overflow too.
        QTest::newRow("digits past the largest double") << QString(400, u'9') << refused;
        QTest::newRow("a comma") << "12,5" << refused;
    }
    void prices()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, price);
        QCOMPARE(parsePrice(typed), price);
    }

    void priceTextIsShortAndFixed_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 250.0 << "250";
        QTest::newRow("a half") << 249.5 << "249.5";
        QTest::newRow("large whole") << 100000.0 << "100000";
        QTest::newRow("a tenth") << 0.1 << "0.1";
    }
    // The text must read back as the same price, so a draft that is opened and saved unchanged
    // keeps its price. The optionals are compared with plain equality, not with the tolerance
    // QCOMPARE gives to bare doubles.
    void priceTextIsShortAndFixed()
    {
        QFETCH(double, price);
        QFETCH(QString, text);
        QCOMPARE(priceText(price), text);
        QCOMPARE(parsePrice(text), std::optional(price));
    }

    // m1 gives A, B and s1 gives B, C; the second B is dropped, leaving A, B, C. An id that is not
    // in the lists adds nothing instead of failing, so "gone" with s1 yields just B, C.
    void inheritedAddOnsComeMainFirstWithoutRepeats()
    {
        QCOMPARE(inheritedAddOnIds(QStringLiteral("m1"), QStringLiteral("s1"), mains, subs), (QStringList{"A", "B", "C"}));
        QCOMPARE(inheritedAddOnIds(QStringLiteral("m1"), std::nullopt, mains, subs), (QStringList{"A", "B"}));
        QCOMPARE(inheritedAddOnIds(QStringLiteral("gone"), QStringLiteral("s1"), mains, subs), (QStringList{"B", "C"}));
        QCOMPARE(inheritedAddOnIds(QStringLiteral("m1"), QStringLiteral("s1"), {}, {}), QStringList());
    }

    // The item inherits A, B, C and the draft picks B, C, D. D is picked but not inherited, so it
    // goes to addOns; A is inherited but not picked, so it becomes an exclusion; B and C are sent
    // in neither list.
    void bodySendsOnlyTheDifferencesFromInherited()
    {
        MenuItemDraft draft = validDraft();
        draft.subcategoryId = QStringLiteral("s1");
        draft.addOnIds = {"B", "C", "D"};
        const QJsonObject body = menuItemBody(draft, inheritedAddOnIds(draft.mainCategoryId, draft.subcategoryId, mains, subs),
                                              std::nullopt);
        QCOMPARE(strings(body.value("addOns")), QStringList{"D"});
        QCOMPARE(strings(body.value("addOnExclusions")), QStringList{"A"});
    }

    // Comparing whole objects makes a missing or extra key fail as well as a wrong value. A draft
    // without a subcategory still sends "category" as an empty string, and the tags keep the order
    // in which they were picked.
    void bodyOfANewItem()
    {
        MenuItemDraft draft = validDraft();
        draft.description = QStringLiteral("  Slow cooked ");
        draft.image = QStringLiteral(" https://img/x.png ");
        draft.tagIds = {"t2", "t1"};
        const QJsonObject body = menuItemBody(draft, {}, QStringLiteral("o-2"));
        const QJsonObject expected{
            {"mainCategory", "m1"},
            {"category", ""},
            {"name", "Dal Makhani"},
            {"description", "Slow cooked"},
            {"price", 12.5},
            {"image", "https://img/x.png"},
            {"isVeg", true},
            {"isJain", false},
            {"isVegan", false},
            {"isHalfJain", false},
            {"availability", QJsonObject{{"type", "always"}}},
            {"tags", QJsonArray{"t2", "t1"}},
            {"addOns", QJsonArray{}},
            {"addOnExclusions", QJsonArray{}},
            {"outlet", "o-2"},
        };
        QCOMPARE(body, expected);
    }

    void outletIsLeftOutForTheMainOutlet()
    {
        QVERIFY(!menuItemBody(validDraft(), {}, std::nullopt).contains("outlet"));
    }

    // A whole price becomes "250" without decimals, and a description the item lacks becomes empty
    // text. While effectiveAddOns is unset, the item's own add-ons fill the draft.
    void draftOfAnItem()
    {
        MenuItem item;
        item.mainCategoryId = QStringLiteral("m1");
        item.categoryId = QStringLiteral("s1");
        item.name = QStringLiteral("Soup");
        item.price = 250;
        item.isVeg = false;
        item.isVegan = true;
        MenuTag tag;
        tag.id = QStringLiteral("t1");
        item.tags = {tag};
        item.addOns = {addOn("own")};
        MenuItemDraft draft = MenuItemDraft::fromItem(item);
        QCOMPARE(draft.price, QStringLiteral("250"));
        QCOMPARE(draft.description, QString());
        QCOMPARE(draft.tagIds, QStringList{"t1"});
        QCOMPARE(draft.addOnIds, QStringList{"own"});
        QVERIFY(!draft.isVeg);
        QVERIFY(draft.isVegan);
        // The effective add-ons, when sent, are what the item offers.
        item.effectiveAddOns = {addOn("A"), addOn("own")};
        QCOMPARE(MenuItemDraft::fromItem(item).addOnIds, (QStringList{"A", "own"}));
    }

    // An untouched draft and one given an empty id must answer alike, so a caller need not test
    // for both.
    void emptyMainCategoryCountsAsNone()
    {
        MenuItemDraft draft;
        QVERIFY(!draft.hasMainCategory());
        draft.mainCategoryId = QString();
        QVERIFY(!draft.hasMainCategory());
        draft.mainCategoryId = QStringLiteral("m1");
        QVERIFY(draft.hasMainCategory());
    }
};

QTEST_GUILESS_MAIN(TestMenuItemDraft)
#include "tst_menuitemdraft.moc"
