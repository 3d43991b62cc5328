/*
 * Checks the logic behind a list of menu items: filtering and sorting, why an item is unavailable,
 * the count line above the list, reordering by drag, schedule labels and the choices of the diet
 * filter. Most tests build a small menu, pass it through shownMenuItems() and compare the ids that
 * come out. The reorder tests feed that result to reorderMenuItems() and may pass the returned
 * local order back to shownMenuItems() to see the new sequence. Availability is worked out from an
 * item together with its two parent categories.
 */
#include "core/menu/menuitemlist.h"

#include <QTest>

namespace {

// Each item goes under m1 unless the caller changes it, and its id serves as its name when none is
// given. Its availability flag stays unset, which is a different case from true or false.
MenuItem item(const QString &id, qint64 order, const QString &name = {})
{
    MenuItem made;
    made.id = id;
    made.name = name.isEmpty() ? id : name;
    made.order = order;
    made.mainCategoryId = QStringLiteral("m1");
    return made;
}

MenuTag tag(const QString &id)
{
    MenuTag made;
    made.id = id;
    return made;
}

// A small menu: two main categories, a subcategory under m1, and items of every diet.
QList<MenuItem> sampleMenu()
{
    // The four items differ so that each filter picks its own subset. Paneer and chicken carry no
    // availability flag, dal has it false and salad has it true; paneer alone is in a subcategory
    // and salad alone is under m2.
    MenuItem paneer = item("paneer", 1, "Paneer Tikka");
    paneer.isVeg = true;
    paneer.categoryId = QStringLiteral("s1");
    paneer.tags = {tag("t-spicy")};
    MenuItem chicken = item("chicken", 2, "Butter CHICKEN");
    chicken.isJain = true; // a wrong flag from the backend does not make it veg
    chicken.isVegan = true;
    MenuItem dal = item("dal", 3, "Dal Makhani");
    dal.isVeg = true;
    dal.isJain = true;
    dal.isCurrentlyAvailable = false;
    MenuItem salad = item("salad", 4, "Green Salad");
    salad.isVeg = true;
    salad.isVegan = true;
    salad.isHalfJain = true;
    salad.mainCategoryId = QStringLiteral("m2");
    salad.isCurrentlyAvailable = true;
    salad.tags = {tag("t-new"), tag("t-spicy")};
    return {paneer, chicken, dal, salad};
}

// Reduces the result to ids, so a comparison checks both which items are shown and their order.
// The pointers must be used while the menu they came from is alive, which is why the tests keep
// the menu in a local variable.
QStringList ids(const QList<const MenuItem *> &items)
{
    QStringList list;
    for (const MenuItem *i : items)
        list.append(i->id);
    return list;
}

MainCategory mainCategory(const QString &id, std::optional<bool> available)
{
    MainCategory made;
    made.id = id;
    made.isCurrentlyAvailable = available;
    return made;
}

Subcategory subcategory(const QString &id, std::optional<bool> available)
{
    Subcategory made;
    made.id = id;
    made.isCurrentlyAvailable = available;
    return made;
}

} // namespace

// These types are columns in the data tables below, and the macro has to be used outside the
// unnamed namespace.
Q_DECLARE_METATYPE(MenuItemFilters)
Q_DECLARE_METATYPE(OrderChange)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestMenuItemList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filters_data()
    {
        QTest::addColumn<MenuItemFilters>("filters");
        QTest::addColumn<QStringList>("shown");
        // Starts from default filters and lets the row change just the fields it is about, so
        // every other filter stays at its "show all" value.
        const auto with = [](auto set) {
            MenuItemFilters filters;
            set(filters);
            return filters;
        };
        QTest::newRow("no filter shows all by order") << MenuItemFilters() << QStringList{"paneer", "chicken", "dal", "salad"};
        QTest::newRow("a search of blanks shows all")
            << with([](auto &f) { f.search = "   "; }) << QStringList{"paneer", "chicken", "dal", "salad"};
        // The blanks are trimmed and case is ignored, so " CHICK " matches "Butter CHICKEN".
        QTest::newRow("a search in capitals finds mixed case")
            << with([](auto &f) { f.search = " CHICK "; }) << QStringList{"chicken"};
        // Three items have m1 as their main category, yet none has it in its name, so nothing may
        // be found.
        QTest::newRow("the search looks at the name only") << with([](auto &f) { f.search = "m1"; }) << QStringList{};
        QTest::newRow("a main category") << with([](auto &f) { f.category = "m2"; }) << QStringList{"salad"};
        QTest::newRow("a subcategory never matches items directly under the main category")
            << with([](auto &f) { f.subcategory = "s1"; }) << QStringList{"paneer"};
        QTest::newRow("veg") << with([](auto &f) { f.diet = "veg"; }) << QStringList{"paneer", "dal", "salad"};
        QTest::newRow("non-veg whatever the other flags")
            << with([](auto &f) { f.diet = "non-veg"; }) << QStringList{"chicken"};
        // Chicken is listed here although it is not veg: the jain and vegan filters read their own
        // flag and do not check isVeg.
        QTest::newRow("jain") << with([](auto &f) { f.diet = "jain"; }) << QStringList{"chicken", "dal"};
        QTest::newRow("vegan") << with([](auto &f) { f.diet = "vegan"; }) << QStringList{"chicken", "salad"};
        QTest::newRow("half jain") << with([](auto &f) { f.diet = "half-jain"; }) << QStringList{"salad"};
        QTest::newRow("available: the flag true or absent")
            << with([](auto &f) { f.availability = "available"; }) << QStringList{"paneer", "chicken", "salad"};
        QTest::newRow("unavailable: the flag false")
            << with([](auto &f) { f.availability = "unavailable"; }) << QStringList{"dal"};
        QTest::newRow("a tag") << with([](auto &f) { f.tag = "t-spicy"; }) << QStringList{"paneer", "salad"};
        // An item has to pass every filter set. Veg leaves paneer, dal and salad, the tag then
        // drops dal, and m1 drops salad, so paneer remains.
        QTest::newRow("filters combine")
            << with([](auto &f) { f.diet = "veg"; f.tag = "t-spicy"; f.category = "m1"; }) << QStringList{"paneer"};
    }
    void filters()
    {
        QFETCH(MenuItemFilters, filters);
        QFETCH(QStringList, shown);
        const QList<MenuItem> menu = sampleMenu();
        QCOMPARE(ids(shownMenuItems(menu, filters, std::nullopt)), shown);
    }

    // Salad has local position 1 and paneer 2, while chicken and dal fall back on their own 2 and
    // 3. Paneer and chicken therefore tie at 2, and paneer, the earlier one in the menu, is
    // expected first.
    void localOrderWinsOverTheItemsOrder()
    {
        const QList<MenuItem> menu = sampleMenu();
        const LocalOrder local{{"salad", 1}, {"paneer", 2}};
        // Items without a local position keep sorting by their own order.
        QCOMPARE(ids(shownMenuItems(menu, {}, local)), (QStringList{"salad", "paneer", "chicken", "dal"}));
    }

    // An unset flag counts as available. The flags are judged from the outside in, main category,
    // then subcategory, then item, and the first one that is off gives the reason; an available
    // item has an empty reason.
    void availabilityReasons_data()
    {
        QTest::addColumn<std::optional<bool>>("mainFlag");
        QTest::addColumn<std::optional<bool>>("subFlag");
        QTest::addColumn<std::optional<bool>>("itemFlag");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("reason");
        const std::optional<bool> unset;
        QTest::newRow("everything on") << std::optional(true) << std::optional(true) << std::optional(true) << true << "";
        QTest::newRow("no flags sent") << unset << unset << unset << true << "";
        QTest::newRow("main category off wins") << std::optional(false) << std::optional(false) << std::optional(false)
                                                << false << "Main category unavailable";
        QTest::newRow("subcategory off") << unset << std::optional(false) << std::optional(false) << false
                                         << "Subcategory unavailable";
        QTest::newRow("item off") << std::optional(true) << unset << std::optional(false) << false << "Item unavailable";
    }
    void availabilityReasons()
    {
        QFETCH(std::optional<bool>, mainFlag);
        QFETCH(std::optional<bool>, subFlag);
        QFETCH(std::optional<bool>, itemFlag);
        QFETCH(bool, available);
        QFETCH(QString, reason);
        MenuItem dish = item("d", 1);
        dish.categoryId = QStringLiteral("s1");
        dish.isCurrentlyAvailable = itemFlag;
        // item() has put the dish under m1 and the test puts it under s1, so both lists hold its
        // real parents and their flags take part.
        const ItemAvailability result = itemAvailability(dish, {mainCategory("m1", mainFlag)}, {subcategory("s1", subFlag)});
        QCOMPARE(result, (ItemAvailability{available, reason}));
    }

    // Both lists hold a category that is switched off, but its id is not that of either parent. An
    // unavailable category must not affect items outside it.
    void parentsMissingFromTheListsCountAsAvailable()
    {
        MenuItem dish = item("d", 1);
        dish.categoryId = QStringLiteral("gone");
        QVERIFY(itemAvailability(dish, {mainCategory("other", false)}, {subcategory("other", false)}).available);
    }

    // An item hidden by its main category passes "available" but is not counted as available.
    void subtitleCountsByAvailabilityNotByTheFilter()
    {
        // Dal is off by its own flag and salad through m2, which leaves paneer and chicken: 2 of
        // 4. m1 is not in the list, so it does not hold those two back.
        QList<MenuItem> menu = sampleMenu();
        const QList<MainCategory> mains{mainCategory("m2", false)};
        QCOMPARE(menuItemsSubtitle(menu, mains, {}), QStringLiteral("4 items • 2 available"));
        MenuItemFilters available;
        available.availability = QStringLiteral("available");
        QVERIFY(ids(shownMenuItems(menu, available, std::nullopt)).contains("salad"));
        QCOMPARE(menuItemsSubtitle({}, {}, {}), QStringLiteral("0 items • 0 available"));
        // The wording has no singular form, so one item still reads "1 items".
        QCOMPARE(menuItemsSubtitle({item("one", 1)}, {}, {}), QStringLiteral("1 items • 1 available"));
    }

    // A drag downwards lands after the target and a drag upwards lands before it. Only items whose
    // number differs from their former order are in the changes: moving a onto c gives b 1, c 2, a
    // 3, while d keeps 4 and is left out.
    void reorder_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("newOrder");
        QTest::addColumn<QList<OrderChange>>("changes");
        QTest::newRow("first onto the third goes after it")
            << "a" << "c" << QStringList{"b", "c", "a", "d"}
            << QList<OrderChange>{{"b", 1}, {"c", 2}, {"a", 3}};
        QTest::newRow("last onto the second goes before it")
            << "d" << "b" << QStringList{"a", "d", "b", "c"}
            << QList<OrderChange>{{"d", 2}, {"b", 3}, {"c", 4}};
        QTest::newRow("neighbours swap") << "b" << "c" << QStringList{"a", "c", "b", "d"}
                                         << QList<OrderChange>{{"c", 2}, {"b", 3}};
    }
    void reorder()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(QStringList, newOrder);
        QFETCH(QList<OrderChange>, changes);
        const QList<MenuItem> menu{item("a", 1), item("b", 2), item("c", 3), item("d", 4)};
        const auto result = reorderMenuItems(dragged, target, shownMenuItems(menu, {}, std::nullopt));
        // A failed QVERIFY returns from the test, so the result is not dereferenced when it is
        // empty.
        QVERIFY(result);
        QCOMPARE(result->changes, changes);
        // The menu itself still has its old numbers, so the new sequence can come only from the
        // returned local order.
        QCOMPARE(ids(shownMenuItems(menu, {}, result->localOrder)), newOrder);
    }

    // Only b (5) and d (9) are shown. Dropping d onto b puts it first, and the two are numbered 1
    // and 2 by their place in the shown list, not by their former numbers. The hidden a gets no
    // local position and keeps sorting by its own order.
    void reorderUnderAFilterNumbersTheShownItemsFromOne()
    {
        QList<MenuItem> menu{item("a", 1), item("b", 5), item("c", 7), item("d", 9)};
        menu[1].isVeg = menu[3].isVeg = true;
        MenuItemFilters veg;
        veg.diet = QStringLiteral("veg");
        const auto result = reorderMenuItems("d", "b", shownMenuItems(menu, veg, std::nullopt));
        QVERIFY(result);
        QCOMPARE(result->changes, (QList<OrderChange>{{"d", 1}, {"b", 2}}));
        QVERIFY(!result->localOrder.contains("a"));
    }

    // Each row must give an empty result instead of an empty list of changes, so a caller can tell
    // that there is nothing to apply or send.
    void reorderThatMovesNothingDoesNothing_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::newRow("onto itself") << "b" << "b";
        QTest::newRow("an id not shown") << "zz" << "b";
        QTest::newRow("a target not shown") << "a" << "zz";
    }
    void reorderThatMovesNothingDoesNothing()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        const QList<MenuItem> menu{item("a", 1), item("b", 2)};
        QVERIFY(!reorderMenuItems(dragged, target, shownMenuItems(menu, {}, std::nullopt)));
    }

    // Only the daily label uses the times. When they are absent it keeps the dash with nothing
    // around it, and a type that is not known is labelled like "always". "24:00" is shown as it
    // stands and not turned into "00:00".
    void scheduleLabels_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<std::optional<QString>>("start");
        QTest::addColumn<std::optional<QString>>("end");
        QTest::addColumn<QString>("label");
        const std::optional<QString> none;
        QTest::newRow("always") << "always" << none << none << "Always";
        QTest::newRow("daily") << "daily" << std::optional<QString>("09:00") << std::optional<QString>("22:00")
                               << "Daily 09:00–22:00";
        QTest::newRow("daily to the end of the day") << "daily" << std::optional<QString>("18:00")
                                                     << std::optional<QString>("24:00") << "Daily 18:00–24:00";
        QTest::newRow("daily without times") << "daily" << none << none << "Daily –";
        QTest::newRow("once") << "once" << none << none << "Date range";
        QTest::newRow("weekly") << "weekly" << none << none << "Weekly";
        QTest::newRow("an unknown type") << "monthly" << none << none << "Always";
    }
    void scheduleLabels()
    {
        QFETCH(QString, type);
        QFETCH(std::optional<QString>, start);
        QFETCH(std::optional<QString>, end);
        QFETCH(QString, label);
        AvailabilitySchedule schedule;
        schedule.type = type;
        schedule.startTime = start;
        schedule.endTime = end;
        QCOMPARE(itemScheduleLabel(schedule), label);
    }

    // The values come out in a fixed order whatever the order of the food types. The second call
    // does not pass "veg" but gets it all the same, and the first call passes it and gets it once.
    void dietValuesFollowTheFoodTypes()
    {
        QCOMPARE(dietFilterValues({"veg"}), (QStringList{"all", "veg"}));
        QCOMPARE(dietFilterValues({"half-jain", "non-veg", "vegan"}), (QStringList{"all", "veg", "non-veg", "vegan", "half-jain"}));
    }
};

QTEST_GUILESS_MAIN(TestMenuItemList)
#include "tst_menuitemlist.moc"
