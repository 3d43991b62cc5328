/*
 * Checks the rules behind the menu catalog pages: which availability and order are shown, how new
 * and remaining records are numbered, and how form text is read and written. The functions take
 * plain values and return results, so a case needs only a few small records and, for the category
 * rules, a page state holding local changes. Those local changes take precedence over what the
 * server sent. Several slots share their name with the function they test, and inside the class
 * the slot hides it, which is why those calls start with ::.
 */
#include "core/menu/catalogfields.h"
#include "core/menu/catalogorder.h"
#include "core/menu/categoryoverrides.h"

#include <QTest>

#include <limits>

namespace {

MainCategory mainCategory(const QString &id, qint64 order)
{
    MainCategory main;
    main.id = id;
    main.name = id;
    main.order = order;
    return main;
}

// An empty parent stands for a subcategory that belongs to no main category.
Subcategory subcategory(const QString &id, const QString &parent, qint64 order)
{
    Subcategory sub;
    sub.id = id;
    sub.name = id;
    sub.mainCategoryId = parent;
    sub.order = order;
    return sub;
}

// Has just the two members that the numbering functions read. They accept this local type because
// they are templates over the record.
struct Ordered
{
    QString id;
    qint64 order = 0;
};

template<typename Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &record : records)
        ids.append(record.id);
    return ids;
}

// Names the records by position, starting at A, so the orders 0, 2, 5 become A=0, B=2, C=5. The
// expected changes in the renumbering table refer to these letters.
QList<Ordered> ordered(const QList<qint64> &orders)
{
    QList<Ordered> list;
    for (qsizetype i = 0; i < orders.size(); ++i)
        list.append({QString(QChar(char16_t(u'A' + i))), orders.at(i)});
    return list;
}

} // namespace

// These declarations let the types travel through the test tables, and they must come before the
// class that uses them.
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(QList<OrderChange>)

class TestCatalogRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A local override decides alone. Without one, a schedule that is closed now makes the
    // category unavailable even if its switch is on, and a switch turned off does so when the
    // schedule says nothing. Values that are not set do not block, so a category with nothing set
    // is available.
    void shownAvailability_data()
    {
        QTest::addColumn<std::optional<bool>>("manualSwitch");
        QTest::addColumn<std::optional<bool>>("openNow");
        QTest::addColumn<std::optional<bool>>("override");
        QTest::addColumn<bool>("shown");
        const std::optional<bool> unset;
        QTest::newRow("nothing set is available") << unset << unset << unset << true;
        QTest::newRow("switched on and open") << std::optional(true) << std::optional(true) << unset << true;
        QTest::newRow("switched off by hand") << std::optional(false) << unset << unset << false;
        QTest::newRow("closed now whatever the switch") << std::optional(true) << std::optional(false) << unset << false;
        QTest::newRow("a switch just turned off wins over the server")
            << unset << std::optional(true) << std::optional(false) << false;
        QTest::newRow("a switch just turned on wins over a closed schedule")
            << std::optional(false) << std::optional(false) << std::optional(true) << true;
    }
    void shownAvailability()
    {
        QFETCH(std::optional<bool>, manualSwitch);
        QFETCH(std::optional<bool>, openNow);
        QFETCH(std::optional<bool>, override);
        QFETCH(bool, shown);
        CategoriesPageState state;
        if (override)
            state.localCategoryAvailability.insert(QStringLiteral("c1"), *override);
        // An entry for another category with the opposite value. A lookup that ignored the id
        // would return the wrong answer in the rows without an override.
        state.localCategoryAvailability.insert(QStringLiteral("other"), !shown);
        AvailabilitySchedule schedule;
        schedule.isAvailable = manualSwitch;
        QCOMPARE(categoryShownAvailable(state, QStringLiteral("c1"), schedule, openNow), shown);
    }

    void dragOrderOverridesTheServer()
    {
        CategoriesPageState state;
        const QList<MainCategory> mains{mainCategory("a", 1), mainCategory("b", 2), mainCategory("c", 3)};
        QCOMPARE(idsOf(shownMainCategories(mains, state)), (QStringList{"a", "b", "c"}));
        // Local orders replace the server's 1, 2, 3 completely: b moves to 1, c to 2 and a to 3,
        // so the list reads b, c, a.
        state.localCategoryOrder = {{"a", 3}, {"b", 1}, {"c", 2}};
        QCOMPARE(idsOf(shownMainCategories(mains, state)), (QStringList{"b", "c", "a"}));
        QCOMPARE(effectiveCategoryOrder(state, "a", 1), 3);
        // An id without a local entry falls back to the order passed in.
        QCOMPARE(effectiveCategoryOrder(state, "unknown", 7), 7);
    }

    void groupsKeepToShownParents()
    {
        CategoriesPageState state;
        // Subcategories take their local order from the same map as main categories. The 0 here
        // beats the server's 2 and puts s2 ahead of s1, which stays at 1.
        state.localCategoryOrder.insert("s2", 0);
        const QList<MainCategory> mains{mainCategory("a", 1), mainCategory("b", 2)};
        const QList<Subcategory> subs{subcategory("s1", "a", 1), subcategory("s2", "a", 2), subcategory("s3", "b", 1),
                                      subcategory("orphan", "gone", 1), subcategory("none", "", 1)};
        const auto groups = subcategoryGroups(subs, mains, state);
        // Two subcategories have no shown parent, one naming an absent category and one naming
        // none. Both are left out, and neither opens a group of its own.
        QCOMPARE(groups.size(), 2);
        QCOMPARE(idsOf(groups.value("a")), (QStringList{"s2", "s1"}));
        QCOMPARE(idsOf(groups.value("b")), QStringList{"s3"});
    }

    // The target is an index in the list after the item has been taken out. Moving index 0 to 3
    // removes a, leaving b, c, d, and puts it back at the end. Index 4 equals the length and is
    // out of range, so the list comes back unchanged.
    void movedIds_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("moved");
        QTest::newRow("first to the end") << 0 << 3 << QStringList{"b", "c", "d", "a"};
        QTest::newRow("last to the top") << 3 << 0 << QStringList{"d", "a", "b", "c"};
        QTest::newRow("one step down") << 1 << 2 << QStringList{"a", "c", "b", "d"};
        QTest::newRow("dropped where it was") << 2 << 2 << QStringList{"a", "b", "c", "d"};
        QTest::newRow("a position outside the list changes nothing") << 0 << 4 << QStringList{"a", "b", "c", "d"};
    }
    void movedIds()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, moved);
        QCOMPARE(::movedIds({"a", "b", "c", "d"}, from, to), moved);
    }

    // The proposal is one more than the largest order, whatever the position of that record: 4, 9,
    // 2 gives 10. Main categories start at 1 when there are none, unlike nextOrder(), which starts
    // at 0.
    void suggestedMainOrderUsesServerOrders()
    {
        QCOMPARE(suggestedMainCategoryOrder({}), 1);
        QCOMPARE(suggestedMainCategoryOrder({mainCategory("a", 4), mainCategory("b", 9), mainCategory("c", 2)}), 10);
    }

    // The backend may send any 64-bit order; the proposal never overflows and stays a whole
    // number that a JSON number carries exactly.
    void suggestedMainOrderAtTheEdges_data()
    {
        QTest::addColumn<qint64>("largest");
        QTest::addColumn<qint64>("suggested");
        // 9007199254740991, the largest value up to which every whole number has an exact double.
        // Results are held at this limit.
        constexpr qint64 exact = (qint64(1) << 53) - 1;
        QTest::newRow("one below the largest exact number") << exact - 1 << exact;
        QTest::newRow("the largest exact number") << exact << exact;
        // Adding 1 to this order would overflow a signed 64-bit integer, so the limit must be
        // applied before the addition.
        QTest::newRow("the largest 64-bit order") << std::numeric_limits<qint64>::max() << exact;
        // Despite the column name, -4 is the larger of the two orders in this row, so the result
        // is -3. A search for the maximum that started at 0 would give 1.
        QTest::newRow("the smallest 64-bit order beside -4") << std::numeric_limits<qint64>::min() << qint64(-3);
    }
    void suggestedMainOrderAtTheEdges()
    {
        QFETCH(qint64, largest);
        QFETCH(qint64, suggested);
        QCOMPARE(suggestedMainCategoryOrder({mainCategory("a", -4), mainCategory("b", largest)}), suggested);
    }

    void nextOrder_data()
    {
        QTest::addColumn<std::optional<QList<qint64>>>("orders");
        QTest::addColumn<qint64>("next");
        // A list that has not been read is an empty optional and is treated like an empty list:
        // both give 0.
        QTest::newRow("not read yet") << std::optional<QList<qint64>>() << qint64(0);
        QTest::newRow("empty") << std::optional(QList<qint64>{}) << qint64(0);
        QTest::newRow("dense") << std::optional(QList<qint64>{0, 1, 2}) << qint64(3);
        // The result follows the largest order, not the number of records. Counting would give 2
        // here and place the new record before the one at 5.
        QTest::newRow("with a gap after a delete") << std::optional(QList<qint64>{0, 5}) << qint64(6);
        QTest::newRow("unsorted") << std::optional(QList<qint64>{5, 0, 1}) << qint64(6);
        QTest::newRow("the largest 64-bit order is held at the largest exact number")
            << std::optional(QList<qint64>{0, std::numeric_limits<qint64>::max()}) << (qint64(1) << 53) - 1;
        QTest::newRow("past the largest exact number") << std::optional(QList<qint64>{qint64(1) << 60})
                                                       << (qint64(1) << 53) - 1;
        QTest::newRow("one below the largest exact number") << std::optional(QList<qint64>{(qint64(1) << 53) - 2})
                                                            << (qint64(1) << 53) - 1;
        // There is a ceiling but no floor: a negative order is simply raised by one.
        QTest::newRow("only the smallest 64-bit order")
            << std::optional(QList<qint64>{std::numeric_limits<qint64>::min()}) << std::numeric_limits<qint64>::min() + 1;
    }
    void nextOrder()
    {
        QFETCH(std::optional<QList<qint64>>, orders);
        QFETCH(qint64, next);
        std::optional<QList<Ordered>> list;
        if (orders)
            list = ordered(*orders);
        QCOMPARE(::nextOrder(list), next);
    }

    // The remaining records are numbered from 0 in list order, and only those whose order changes
    // are returned. With 0, 2, 5 and A deleted, B goes from 2 to 0 and C from 5 to 1. With 0, 1,
    // 2, 3 and B deleted, A already has 0 and is left out.
    void renumbering_data()
    {
        QTest::addColumn<QList<qint64>>("orders");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QList<OrderChange>>("changes");
        QTest::newRow("a middle tag: those after it move up")
            << QList<qint64>{0, 1, 2, 3} << "B" << QList<OrderChange>{{"C", 1}, {"D", 2}};
        QTest::newRow("the first of sparse orders") << QList<qint64>{0, 2, 5} << "A"
                                                    << QList<OrderChange>{{"B", 0}, {"C", 1}};
        QTest::newRow("the last of dense orders: nothing to send") << QList<qint64>{0, 1, 2} << "C"
                                                                   << QList<OrderChange>{};
        // No record is removed for an unknown id, but the numbering still runs, so 1, 2 becomes 0,
        // 1.
        QTest::newRow("an id not in the list renumbers the whole list")
            << QList<qint64>{1, 2} << "X" << QList<OrderChange>{{"A", 0}, {"B", 1}};
    }
    void renumbering()
    {
        QFETCH(QList<qint64>, orders);
        QFETCH(QString, deleted);
        QFETCH(QList<OrderChange>, changes);
        QCOMPARE(renumberingAfterDelete(ordered(orders), deleted), changes);
    }

    // Surrounding blanks and one leading plus sign are accepted, and the number must be whole and
    // at least 1. Whatever fails gives no value, so the caller cannot mistake bad text for an
    // order of 0.
    void displayOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("order");
        QTest::newRow("blanks around") << " 7 " << std::optional<qint64>(7);
        QTest::newRow("one") << "1" << std::optional<qint64>(1);
        QTest::newRow("zero") << "0" << std::optional<qint64>();
        QTest::newRow("negative") << "-3" << std::optional<qint64>();
        QTest::newRow("a plus sign") << "+7" << std::optional<qint64>(7);
        QTest::newRow("a plus sign on zero") << "+0" << std::optional<qint64>();
        QTest::newRow("a sign alone") << "+" << std::optional<qint64>();
        QTest::newRow("two signs") << "++7" << std::optional<qint64>();
        QTest::newRow("letters") << "abc" << std::optional<qint64>();
        QTest::newRow("empty") << "" << std::optional<qint64>();
        QTest::newRow("a fraction") << "2.5" << std::optional<qint64>();
        // Too large for 64 bits. It is refused, not reduced to the largest possible order.
        QTest::newRow("too large for a number") << "99999999999999999999" << std::optional<qint64>();
    }
    void displayOrder()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, order);
        QCOMPARE(parseDisplayOrder(text), order);
    }

    void price_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("price");
        QTest::newRow("two decimals") << "12.50" << std::optional(12.5);
        // Zero is a valid price, although it is not a valid display order.
        QTest::newRow("zero") << "0" << std::optional(0.0);
        QTest::newRow("blanks around") << "  40 " << std::optional(40.0);
        QTest::newRow("leading point") << ".5" << std::optional(0.5);
        QTest::newRow("negative") << "-1" << std::optional<double>();
        QTest::newRow("letters") << "abc" << std::optional<double>();
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("infinity") << "inf" << std::optional<double>();
        QTest::newRow("not a number") << "nan" << std::optional<double>();
        QTest::newRow("exponent") << "1e3" << std::optional<double>();
        // Made of digits alone, so it passes a check of the form, but 400 digits exceed the
        // largest double of about 1.8e308. The result must also be tested for being finite.
        QTest::newRow("digits beyond a double") << QString(400, u'9') << std::optional<double>();
    }
    void price()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, price);
        QCOMPARE(parseAddOnPrice(text), price);
    }

    void priceText_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 50.0 << "50";
        QTest::newRow("half") << 49.5 << "49.5";
        QTest::newRow("cents") << 12.25 << "12.25";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("a hundred thousand, never 1e+05") << 100000.0 << "100000";
        QTest::newRow("ten million and a half") << 10000000.5 << "10000000.5";
        // The shortest notation for this value would be 5e-05, which parseAddOnPrice() refuses
        // because of the exponent. The text therefore has to be written out in plain decimals.
        QTest::newRow("a tiny fraction") << 0.00005 << "0.00005";
    }
    // What the form shows is what its own check reads back.
    void priceText()
    {
        QFETCH(double, price);
        QFETCH(QString, text);
        QCOMPARE(addOnPriceText(price), text);
        // The double must survive the round trip exactly, so the text may not be rounded to a
        // fixed number of decimals.
        QCOMPARE(parseAddOnPrice(addOnPriceText(price)), std::optional<double>(price));
    }

    // The accepted form is a hash and exactly six hexadecimal digits in either case. The shorter
    // and longer notations are refused.
    void hexColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("lower case") << "#f59e0b" << true;
        QTest::newRow("upper case") << "#F59E0B" << true;
        QTest::newRow("three digits") << "#abc" << false;
        QTest::newRow("no hash") << "f59e0b" << false;
        QTest::newRow("not hexadecimal") << "#zzzzzz" << false;
        QTest::newRow("eight digits") << "#ff59e0b0" << false;
        // In a regular expression $ also matches just before a final line break, so a pattern that
        // relies on it would accept this text. The match has to cover the whole string.
        QTest::newRow("trailing line break") << "#f59e0b\n" << false;
    }
    void hexColor()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isHexColor(text), valid);
    }

    // Text made up of blanks gives no value instead of an empty string, so an unfilled field can
    // be told from a filled one. Other text loses its outer blanks only.
    void trimmedOrNone()
    {
        QCOMPARE(::trimmedOrNone("  "), std::optional<QString>());
        QCOMPARE(::trimmedOrNone(" https://a/b.png "), std::optional<QString>("https://a/b.png"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogRules)
#include "tst_catalogrules.moc"
