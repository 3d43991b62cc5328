/*
 * Checks the rules for showing outlets: their order, which moves are allowed, which colours apply
 * and when one counts as closed. The functions under test are called directly on outlets built in
 * memory, with no server or waiting. Order tests compare ids, and the move tests write their lists
 * in a short notation that is taken to be in display order already.
 */
#include "core/menu/outletdisplay.h"

#include <QTest>

namespace {

// The id doubles as the name, and fields not set here keep the defaults of Outlet. The tests rely
// on that for an outlet without an appearance.
Outlet outlet(const QString &id, qint64 sortOrder, bool isMain = false)
{
    Outlet outlet;
    outlet.id = id;
    outlet.name = id;
    outlet.sortOrder = sortOrder;
    outlet.isDefault = isMain;
    return outlet;
}

// "a b*" lists outlets a and b (b the main one) with sortOrders 0, 1, …
QList<Outlet> outlets(const QString &written)
{
    QList<Outlet> list;
    const QStringList names = written.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString name = names.at(i);
        const bool isMain = name.endsWith(u'*');
        // The star is a mark and not part of the id. "m* a b" gives ids m, a, b with sortOrders 0,
        // 1, 2 and m as the default outlet.
        if (isMain)
            name.chop(1);
        list.append(outlet(name, i, isMain));
    }
    return list;
}

} // namespace

// Lets the three-state withinHours column be stored in a QVariant.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestOutletDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The main outlet goes first even with sortOrder 9 against 1 and 2; the rest follow by
    // ascending sortOrder, negatives included. Ties must be stable: x, y and z all have 0 and keep
    // the order they were listed in.
    void displayOrder_data()
    {
        QTest::addColumn<QList<Outlet>>("listed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("by sortOrder") << QList<Outlet>{outlet("c", 3), outlet("a", 1), outlet("b", 2)}
                                      << QStringList{"a", "b", "c"};
        QTest::newRow("main first, whatever its sortOrder")
            << QList<Outlet>{outlet("a", 1), outlet("main", 9, true), outlet("b", 2)} << QStringList{"main", "a", "b"};
        QTest::newRow("no main outlet") << QList<Outlet>{outlet("b", 5), outlet("a", -1)} << QStringList{"a", "b"};
        QTest::newRow("equal sortOrders keep the server's order")
            << QList<Outlet>{outlet("x", 0), outlet("y", 0), outlet("main", 0, true), outlet("z", 0)}
            << QStringList{"main", "x", "y", "z"};
        QTest::newRow("none") << QList<Outlet>{} << QStringList{};
    }
    void displayOrder()
    {
        QFETCH(QList<Outlet>, listed);
        QFETCH(QStringList, shown);
        QCOMPARE(outletIds(sortOutletsForDisplay(listed)), shown);
    }

    // Indexes count positions in the shown list. The main outlet is fixed at the top, so it cannot
    // go down and the one at index 1 cannot go up. Without a main outlet only the ends of the list
    // limit a move, and index 1 may then go up.
    void moveRules_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::newRow("main outlet stays first") << "m* a b" << 0 << false << false;
        QTest::newRow("nothing moves above the main outlet") << "m* a b" << 1 << false << true;
        QTest::newRow("middle") << "m* a b c" << 2 << true << true;
        QTest::newRow("last cannot go down") << "m* a b" << 2 << true << false;
        QTest::newRow("no main: first can go down") << "a b c" << 0 << false << true;
        QTest::newRow("no main: second can go up") << "a b c" << 1 << true << true;
        QTest::newRow("no main: last") << "a b c" << 2 << true << false;
        QTest::newRow("alone") << "m*" << 0 << false << false;
    }
    void moveRules()
    {
        QFETCH(QString, list);
        QFETCH(int, index);
        QFETCH(bool, up);
        QFETCH(bool, down);
        const QList<Outlet> shown = outlets(list);
        QCOMPARE(canMoveOutletUp(shown, index), up);
        QCOMPARE(canMoveOutletDown(shown, index), down);
    }

    // A move swaps an outlet with its neighbour: in "m* a b c", index 3 with delta -1 exchanges c
    // and b and gives m, a, c, b. Refused moves return no list at all instead of an unchanged one,
    // including those for an index outside the list, such as 5 of 2.
    void moves_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QStringList>("moved"); // empty: nothing happens
        QTest::newRow("down") << "m* a b c" << 1 << 1 << QStringList{"m", "b", "a", "c"};
        QTest::newRow("up") << "m* a b c" << 3 << -1 << QStringList{"m", "a", "c", "b"};
        QTest::newRow("above the main outlet") << "m* a b" << 1 << -1 << QStringList{};
        QTest::newRow("the main outlet itself") << "m* a b" << 0 << 1 << QStringList{};
        QTest::newRow("past the end") << "m* a b" << 2 << 1 << QStringList{};
        QTest::newRow("before the start without main") << "a b" << 0 << -1 << QStringList{};
        QTest::newRow("first down without main") << "a b" << 0 << 1 << QStringList{"b", "a"};
        QTest::newRow("an index not shown") << "a b" << 5 << -1 << QStringList{};
    }
    void moves()
    {
        QFETCH(QString, list);
        QFETCH(int, index);
        QFETCH(int, delta);
        QFETCH(QStringList, moved);
        const std::optional<QList<Outlet>> result = movedOutlet(outlets(list), index, delta);
        // An empty expectation stands for a refused move, so whether there is a result is compared
        // first and the list is read only if there is one.
        QCOMPARE(result.has_value(), !moved.isEmpty());
        if (result)
            QCOMPARE(outletIds(*result), moved);
    }

    // An outlet without an appearance of its own is shown in the classic colours. Once it has one,
    // that wins: the rose preset gives softColor #ffe9e8 where classic has #fff1e5.
    void withoutAnAppearanceTheClassicColoursShow()
    {
        const MenuAppearance shown = shownAppearance(outlet("a", 0));
        QCOMPARE(shown.softColor, QStringLiteral("#fff1e5"));
        QCOMPARE(shown.primaryColor, QStringLiteral("#855300"));

        Outlet themed = outlet("b", 0);
        themed.menuAppearance = MenuAppearance::fromPreset(menuThemePresetById(QStringLiteral("rose")));
        QCOMPARE(shownAppearance(themed).softColor, QStringLiteral("#ffe9e8"));
    }

    // Closed needs three things together: the outlet is active, its type is not "always", and
    // withinHours is present and false. A missing verdict does not count as closed, and neither
    // does an outlet that is switched off, even when it is outside its hours.
    void closedNow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("active");
        QTest::addColumn<std::optional<bool>>("withinHours");
        QTest::addColumn<bool>("closed");
        QTest::newRow("outside its hours") << "daily" << true << std::optional<bool>(false) << true;
        QTest::newRow("within its hours") << "weekly" << true << std::optional<bool>(true) << false;
        QTest::newRow("no verdict") << "daily" << true << std::optional<bool>() << false;
        QTest::newRow("open always") << "always" << true << std::optional<bool>(false) << false;
        QTest::newRow("switched off") << "daily" << false << std::optional<bool>(false) << false;
    }
    void closedNow()
    {
        QFETCH(QString, type);
        QFETCH(bool, active);
        QFETCH(std::optional<bool>, withinHours);
        QFETCH(bool, closed);
        // Only the three fields that decide the answer are set from the row; the sortOrder is of
        // no account here.
        Outlet shown = outlet("a", 0);
        shown.availability.type = type;
        shown.active = active;
        shown.isWithinHours = withinHours;
        QCOMPARE(isClosedNow(shown), closed);
    }
};

QTEST_GUILESS_MAIN(TestOutletDisplay)
#include "tst_outletdisplay.moc"
