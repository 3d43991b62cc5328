/*
 * Checks how a menu item becomes a card: which badges it gets and in what order, what its buttons
 * say and report, when it is dimmed, and how tall it grows. Items are parsed from JSON by
 * itemFrom(), while the availability verdict is passed in separately, so a test can make the two
 * disagree. Badges and heights are computed without a card; the other tests build their own card,
 * so no state passes between them.
 */
#include "features/menu_items/menuitemcard.h"
#include "features/menu_items/reorderdraghandle.h"
#include "ui/iconactionbutton.h"
#include "ui/remoteimage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Keys in extra replace the defaults whole, nested objects included: an "availability" given there
// drops the default "type" unless it repeats it.
MenuItem itemFrom(QJsonObject extra)
{
    QJsonObject json{{"_id", "i1"}, {"name", "Paneer Tikka"}, {"price", 250}, {"isVeg", true},
                     {"mainCategory", QJsonObject{{"_id", "m1"}, {"name", "Mains"}}},
                     {"availability", QJsonObject{{"type", "always"}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return MenuItem::fromJson(json);
}

// The name serves as the id too, so two add-ons with the same name are the same add-on.
QJsonObject addOn(const QString &name, double price)
{
    return {{"_id", name}, {"name", name}, {"price", price}};
}

QStringList labels(const QList<MenuItemBadge> &badges)
{
    QStringList list;
    for (const MenuItemBadge &badge : badges)
        list.append(badge.label);
    return list;
}

} // namespace

class TestMenuItemCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void badgesInCardOrder_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QStringList>("badges");
        // Egg is only in the item's own list and must not appear, which shows that the two lists
        // are not merged. A whole price is written without decimals.
        QTest::newRow("effective add-ons win over the item's own")
            << QJsonObject{{"effectiveAddOns", QJsonArray{addOn("Cheese", 40)}},
                           {"addOns", QJsonArray{addOn("Cheese", 40), addOn("Egg", 30)}}}
            << true << QStringList{"Mains", "+Cheese ₹40"};
        // A price with a fraction gets two decimals: 30.5 becomes 30.50.
        QTest::newRow("own add-ons when none are effective")
            << QJsonObject{{"addOns", QJsonArray{addOn("Egg", 30.5)}}} << true << QStringList{"Mains", "+Egg ₹30.50"};
        // The expected order is main category, subcategory, tags, diet flags, then the reason the
        // item cannot be ordered.
        QTest::newRow("everything, the reason last")
            << QJsonObject{{"category", QJsonObject{{"_id", "s1"}, {"name", "Curries"}}},
                           {"tags", QJsonArray{QJsonObject{{"_id", "t1"}, {"name", "Spicy"}, {"color", "#C52020"}}}},
                           {"isJain", true},
                           {"isVegan", true},
                           {"isHalfJain", true}}
            << false << QStringList{"Mains", "Curries", "Spicy", "Jain", "Vegan", "Half Jain", "Item unavailable"};
    }
    void badgesInCardOrder()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(bool, available);
        QFETCH(QStringList, badges);
        // A default ItemAvailability stands for available; the reason is given only with false.
        const ItemAvailability availability = available ? ItemAvailability{} : ItemAvailability{false, "Item unavailable"};
        QCOMPARE(labels(menuItemBadges(itemFrom(extra), availability)), badges);
    }

    // The button follows the manual switch; the dimming follows what guests can order.
    void switchAndDimmingAreSeparate_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("button");
        QTest::addColumn<qreal>("opacity");
        // The manual flag is false, so the button offers to switch the item on, yet the card keeps
        // full opacity because the verdict passed in is available.
        QTest::newRow("switched off by hand, server says open")
            << QJsonObject{{"availability", QJsonObject{{"type", "always"}, {"isAvailable", false}}},
                           {"isCurrentlyAvailable", true}}
            << true << "Make available" << 1.0;
        // The reverse case: no manual flag in the JSON counts as switched on, while the verdict
        // dims the card to 0.6.
        QTest::newRow("closed by its main category") << QJsonObject{} << false << "Hide temporarily" << 0.6;
    }
    void switchAndDimmingAreSeparate()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(bool, available);
        QFETCH(QString, button);
        QFETCH(qreal, opacity);
        MenuItemCard card;
        card.setItem(itemFrom(extra), available ? ItemAvailability{} : ItemAvailability{false, "Main category unavailable"});
        QCOMPARE(card.availabilityButton()->toolTip(), button);
        QCOMPARE(card.bodyOpacity(), opacity);
    }

    void buttonsReport()
    {
        MenuItemCard card;
        card.setItem(itemFrom({}), {});
        // A spy counts only what is emitted after it is made, so all three come before the first
        // click.
        QSignalSpy toggled(&card, &MenuItemCard::toggleAvailabilityRequested);
        QSignalSpy edited(&card, &MenuItemCard::editRequested);
        QSignalSpy deleted(&card, &MenuItemCard::deleteRequested);
        card.availabilityButton()->click();
        card.editButton()->click();
        card.deleteButton()->click();
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(card.deleteButton()->toolTip(), QStringLiteral("Delete"));
    }

    void noImageShowsThePlaceholderUnderTheHandle()
    {
        MenuItemCard card;
        card.setItem(itemFrom({}), {});
        card.resize(320, card.heightForWidth(320));
        // Without this the handle's isVisible() would be false, since a child is visible only when
        // its parents are.
        card.show();
        QVERIFY(card.picture()->isShowingPlaceholder());
        QVERIFY(card.dragHandle()->isVisible());
        QVERIFY(card.picture()->geometry().contains(card.dragHandle()->geometry()));
        QCOMPARE(card.dragHandle()->toolTip(), QStringLiteral("Drag to reorder"));
    }

    void pressingTheHandleMeasuresTheCard()
    {
        MenuItemCard card;
        card.setItem(itemFrom({}), {});
        // 287 differs from the 320 that dragWidth() gives before any press, so the second check
        // can pass only if the press took the card's real width.
        card.resize(287, card.heightForWidth(287));
        card.show();
        QCOMPARE(card.dragWidth(), 320);
        QTest::mousePress(card.dragHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(card.dragWidth(), 287);
        QTest::mouseRelease(card.dragHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    // Longer text wraps onto more lines, up to two for the name and two for the description.
    void heightGrowsWithContentWithinItsLimits()
    {
        const int plain = MenuItemCard::heightFor(itemFrom({}), {}, 300);
        // 300 characters, and 600 when doubled below: both are past two lines at this width, so
        // the two heights must be equal.
        const QString longText = QStringLiteral("word ").repeated(60);
        const int described = MenuItemCard::heightFor(itemFrom({{"description", "Short."}}), {}, 300);
        const int longName = MenuItemCard::heightFor(itemFrom({{"name", longText}}), {}, 300);
        const int longerName = MenuItemCard::heightFor(itemFrom({{"name", longText + longText}}), {}, 300);
        QVERIFY(described > plain);
        QVERIFY(longName > plain);
        QCOMPARE(longerName, longName);
        const int unavailable = MenuItemCard::heightFor(itemFrom({}), {false, "Item unavailable"}, 300);
        // Not strictly greater, because the extra badge may fit on a row that is already there.
        QVERIFY(unavailable >= plain);
    }
};

QTEST_MAIN(TestMenuItemCard)
#include "tst_menuitemcard.moc"
