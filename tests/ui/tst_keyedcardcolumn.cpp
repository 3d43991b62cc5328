/*
 * Drives a column of cards inside a scrolling page and checks which cards exist, where they sit
 * and which widgets survive a new list. ColumnRig::show turns items into keys of id, record
 * address and variant; the column then calls the builder with an index when it needs a card, and
 * the rig logs that call. Layout and deletion run partly through posted events, so a test calls
 * settle after a change and before it reads positions.
 */
#include "ui/livelist/keyedcardcolumn.h"
#include "ui/pagescaffold.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A card of a set height that can grow, as a card does when its content changes.
class SizedCard : public QWidget
{
public:
    SizedCard(const QString &id, int height, Qt::FocusPolicy buttonFocus)
        : m_height(height)
    {
        setObjectName(id);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        for (const QString &name : {QStringLiteral("first"), QStringLiteral("second")}) {
            auto *button = new QPushButton(name);
            // The focus tests look buttons up by this name, which lets them find the matching
            // button in a replacement card.
            button->setObjectName(name);
            button->setFocusPolicy(buttonFocus);
            layout->addWidget(button);
        }
        layout->addStretch(1);
    }
    // Replaces the hint the inner layout would give, so the item's number and not the two buttons
    // decides the height asked for.
    QSize sizeHint() const override { return {100, m_height}; }
    // Keeps the height independent of the width: the column is to go by sizeHint alone.
    bool hasHeightForWidth() const override { return false; }
    void setHeight(int height)
    {
        m_height = height;
        // Tells the parent that the size hint has changed. Without it m_height would change and
        // the cards below would stay where they are.
        updateGeometry();
    }

private:
    int m_height;
};

struct Item
{
    QString id;
    int height = 100;
    int record = 0; // a new value stands for a new record of the item
};

// A column in a 400 x 300 scroll area, its cards built from items.
struct ColumnRig
{
    QScrollArea area;
    KeyedCardColumn *column = new KeyedCardColumn;
    QList<Item> items;
    // Ids in the order the builder was called. It is not cleared between lists, so a card built
    // again appears again.
    QList<QString> built;
    // Only a test that hands focus out makes the buttons focusable, so showing the window
    // focuses no card of its own.
    Qt::FocusPolicy buttonFocus = Qt::NoFocus;

    ColumnRig()
    {
        auto *canvas = new QWidget;
        auto *layout = new QVBoxLayout(canvas);
        layout->setContentsMargins(0, 0, 0, 0);
        // From here the canvas owns the column, and the scroll area owns the canvas through
        // setWidget, so the rig deletes neither itself.
        layout->addWidget(column);
        layout->addStretch(1);
        area.setFrameShape(QFrame::NoFrame);
        area.setWidgetResizable(true);
        area.setWidget(canvas);
        area.resize(400, 300);
        // Reads items and buttonFocus at the time of the call, not of the setup: a card built
        // later, after a scroll, comes from the list shown last.
        column->setCardBuilder([this](int index) {
            built.append(items.at(index).id);
            return new SizedCard(items.at(index).id, items.at(index).height, buttonFocus);
        });
    }

    void show(const QList<Item> &list)
    {
        // Must come before showCards, since the builder looks up items by the index it is handed.
        items = list;
        QList<KeyedCardColumn::Key> keys;
        for (const Item &item : std::as_const(items))
            keys.append({item.id, recordOf(item), 0});
        // The keys carry variant 0 here; the test of variants calls showCards itself.
        column->showCards(keys);
        settle();
    }

    // Stands for the record instance behind an item: one address per (id, record) pair.
    const void *recordOf(const Item &item)
    {
        // operator[] adds the entry on first use, and a std::map never moves its entries. So "a"
        // with record 0 has the same address in each list, while record 1 has the key "a#1" and
        // another address, which the column takes for a new record.
        return &records[item.id + QLatin1Char('#') + QString::number(item.record)];
    }

    // Null while the item has no built card, which the tests use to see that one is absent. The
    // cast holds because the rig's builder makes nothing but SizedCards.
    SizedCard *card(const QString &id) const { return static_cast<SizedCard *>(column->cardFor(id)); }
    // Measured from the top of the visible part: 0 is flush with it, negative is partly scrolled
    // out. The card must be built, as the pointer is used unchecked.
    int onScreenTop(const QString &id) const { return card(id)->mapTo(area.viewport(), QPoint(0, 0)).y(); }

    static void settle()
    {
        // processEvents on its own can leave deferred deletes waiting, so they are sent by type.
        // Several rounds are run because handling one layout or scroll event can post further
        // ones.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    std::map<QString, char> records;
};

QList<Item> uniformItems(int count, int height = 100)
{
    QList<Item> items;
    for (int i = 0; i < count; ++i)
        items.append({QStringLiteral("i%1").arg(i), height});
    return items;
}

} // namespace

class TestKeyedCardColumn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A column taller than a widget can be (16,777,215 px) in a page: each card can be
    // scrolled to, the last one included.
    void everyCardCanBeScrolledToPastTheWidgetHeightLimit()
    {
        PageScaffold page;
        auto *column = new KeyedCardColumn;
        page.addSection(column);
        constexpr int cardHeight = 250;
        constexpr int step = cardHeight + KeyedCardColumn::spacing;
        // With a spacing of 16 a step is 266, so 16,777,215 / 266 gives 63,072 cards, and 3000
        // more make 66,072. They need 66,072 * 266 - 16 = 17,575,136 pixels, well past the limit.
        const int count = QWIDGETSIZE_MAX / step + 3000;
        column->setCardBuilder([](int index) { return new SizedCard(QStringLiteral("i%1").arg(index), cardHeight, Qt::NoFocus); });
        QList<KeyedCardColumn::Key> keys;
        keys.reserve(count);
        // One address serves all the keys, so the ids alone tell the cards apart.
        static const char record = 0;
        for (int i = 0; i < count; ++i)
            keys.append({QStringLiteral("i%1").arg(i), &record, 0});
        page.resize(400, 300);
        page.show();
        column->showCards(keys);
        ColumnRig::settle();
        // The gap follows each card but the last, hence one spacing less.
        QCOMPARE(column->fullHeight(), count * step - KeyedCardColumn::spacing);

        const int top = PageScaffold::sideMarginFor(400); // where the column starts in the page
        QScrollBar *bar = page.verticalScrollBar();
        // The start, the middle and two places near the end; card count - 2000 starts at 64,072 *
        // 266 = 17,043,152, already past the limit. The last card is left out because too little
        // may follow it to bring it to the top of the view, so it is checked at the end of the
        // scroll range.
        for (int index : {0, count / 2, count - 2000, count - 2}) {
            bar->setValue(top + index * step);
            ColumnRig::settle();
            const QWidget *card = column->cardFor(QStringLiteral("i%1").arg(index));
            QVERIFY2(card, qPrintable(QString::number(index)));
            QVERIFY(card->isVisible());
            QCOMPARE(card->mapTo(page.viewport(), QPoint(0, 0)).y(), 0);
        }
        bar->setValue(bar->maximum());
        ColumnRig::settle();
        const QWidget *last = column->cardFor(QStringLiteral("i%1").arg(count - 1));
        QVERIFY(last);
        // Mapping the point at cardHeight gives the card's bottom edge. At the end of the range
        // the page leaves its margin and one section gap below it.
        QCOMPARE(last->mapTo(page.viewport(), QPoint(0, cardHeight)).y(),
                 page.viewport()->height() - top - PageScaffold::sectionGap);
    }

    void buildsOnlyTheCardsNearTheVisiblePart()
    {
        ColumnRig rig;
        rig.area.show();
        rig.show(uniformItems(200));

        QCOMPARE(rig.column->cardCount(), 200);
        // The height counts all 200 cards although few are built, so the scroll bar has its full
        // range from the start.
        QCOMPARE(rig.column->height(), 200 * 100 + 199 * KeyedCardColumn::spacing);
        // The visible 300 pixels and 800 below them: cards 0 to 9.
        QCOMPARE(rig.built, (QStringList{"i0", "i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"}));

        rig.area.verticalScrollBar()->setValue(116 * 100);
        rig.settle();
        QVERIFY(rig.card("i100"));
        QCOMPARE(rig.onScreenTop("i100"), 0);
        // 800 above and below: cards 93 to 109.
        QVERIFY(!rig.card("i92"));
        // At 11,600 the kept band runs from 10,800 to 12,700. Card 92 ends at 10,772 and is out,
        // card 93 reaches 10,888 and is in; card 109 starts at 12,644 and is in, card 110 at
        // 12,760 is out.
        QVERIFY(rig.card("i93"));
        QVERIFY(rig.card("i109"));
        QVERIFY(!rig.card("i110"));
        // 93 to 109 is 17 cards, so those built at the top of the list have been let go.
        QCOMPARE(rig.column->cards().size(), 17);
    }

    void cardsFollowOneAnother16Apart()
    {
        ColumnRig rig;
        rig.area.show();
        rig.show({{"a", 40}, {"b", 120}, {"c", 60}});

        QCOMPARE(rig.card("a")->geometry(), QRect(0, 0, rig.column->width(), 40));
        QCOMPARE(rig.card("b")->geometry().top(), 56);
        // 56 + 120 + 16 = 192, and the 60 of the last card ends the column at 252.
        QCOMPARE(rig.card("c")->geometry().top(), 192);
        QCOMPARE(rig.column->height(), 252);

        // A card whose content grows pushes the ones after it down.
        rig.card("a")->setHeight(90);
        rig.settle();
        QCOMPARE(rig.card("b")->geometry().top(), 106);
        QCOMPARE(rig.column->height(), 302);
    }

    void showingAListReusesUnchangedCards()
    {
        ColumnRig rig;
        rig.show({{"a"}, {"b"}, {"c"}, {"d"}});
        QWidget *a = rig.card("a");
        QWidget *b = rig.card("b");
        QWidget *d = rig.card("d");

        // b gets a new record, c goes, e comes, a twin of a is dropped.
        rig.show({{"e"}, {"a"}, {"b", 100, 1}, {"d"}, {"a", 100, 2}});

        // Comparing pointers shows that the widget itself was kept, not rebuilt with equal
        // content.
        QCOMPARE(rig.card("a"), a);
        QCOMPARE(rig.card("d"), d);
        QVERIFY(rig.card("b") && rig.card("b") != b);
        QVERIFY(!rig.card("c"));
        QCOMPARE(rig.column->cardCount(), 4);
        QCOMPARE(rig.column->cards(), (QList<QWidget *>{rig.card("e"), a, rig.card("b"), d}));
        // Only e and the changed b were built by the second list, in list order. The first a wins
        // over its twin, whose different record causes no rebuild.
        QCOMPARE(rig.built, (QStringList{"a", "b", "c", "d", "e", "b"}));
    }

    void aNewVariantGetsANewCard()
    {
        ColumnRig rig;
        rig.show({{"a"}});
        QWidget *before = rig.card("a");
        // Same id and same record address as before, so the variant is the only difference.
        rig.column->showCards({{"a", rig.recordOf({"a"}), 1}});
        rig.settle();
        QVERIFY(rig.card("a") && rig.card("a") != before);
    }

    void whatIsOnScreenStaysWhenItemsArriveAbove()
    {
        ColumnRig rig;
        rig.area.show();
        rig.show(uniformItems(50));
        rig.area.verticalScrollBar()->setValue(10 * 116 + 30);
        rig.settle();
        const int before = rig.onScreenTop("i10");
        // Card 10 starts at 1160 and the view at 1190.
        QCOMPARE(before, -30);

        QList<Item> withNew{{"new", 400}};
        withNew.append(uniformItems(50));
        rig.show(withNew);

        // The new item takes 400 + 16 pixels, so card 10 now starts at 1576. It can stay at -30
        // only if the scroll value follows from 1190 to 1606.
        QCOMPARE(rig.onScreenTop("i10"), before);
    }

    void theTopOfTheListShowsAnItemArrivingThere()
    {
        ColumnRig rig;
        rig.area.show();
        rig.show(uniformItems(50));

        QList<Item> withNew{{"new", 80}};
        withNew.append(uniformItems(50));
        rig.show(withNew);

        // At the very top the view is not held to the old first card: the value stays 0 and i0
        // moves down by 80 + 16.
        QCOMPARE(rig.area.verticalScrollBar()->value(), 0);
        QCOMPARE(rig.onScreenTop("new"), 0);
        QCOMPARE(rig.onScreenTop("i0"), 96);
    }

    void guessedHeightsAboveAreCorrectedWithoutAJump()
    {
        // Jump to the middle before the cards above were ever built, then scroll up over
        // cards taller than the guess.
        ColumnRig rig;
        rig.area.show();
        QList<Item> items = uniformItems(60);
        for (int i = 20; i < 30; ++i)
            items[i].height = 300;
        rig.show(items);
        rig.area.verticalScrollBar()->setValue(30 * 116);
        rig.settle();
        QVERIFY(rig.card("i30"));
        // Read after settling instead of assumed to be 0, as the check below is about the change
        // alone.
        const int top = rig.onScreenTop("i30");

        rig.area.verticalScrollBar()->setValue(rig.area.verticalScrollBar()->value() - 50);
        rig.settle();

        // Scrolling up by 50 moves the card down by exactly 50. A height above corrected from 100
        // to 300 without adjusting the scroll value would add 200 to that.
        QCOMPARE(rig.onScreenTop("i30"), top + 50);
    }

    void aFocusedCardOutlivesScrollingAway()
    {
        ColumnRig rig;
        rig.area.show();
        // The application reports a focus widget only within its active window, so this comes
        // before setFocus.
        QApplication::setActiveWindow(&rig.area);
        rig.show(uniformItems(100));
        QWidget *first = rig.card("i0");
        auto *button = first->findChild<QPushButton *>("first");
        // The buttons take no focus by click or Tab here, but a call to setFocus works whatever
        // the policy.
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));

        rig.area.verticalScrollBar()->setValue(80 * 116);
        rig.settle();

        QCOMPARE(rig.card("i0"), first);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
        // Card 20 is as far out of view without holding the focus, and has no card.
        QVERIFY(!rig.card("i20"));
    }

    void aReplacedCardHandsTheFocusToItsSuccessor()
    {
        ColumnRig rig;
        // Set before show, because the builder hands it to the cards as it makes them.
        rig.buttonFocus = Qt::StrongFocus;
        rig.area.show();
        QApplication::setActiveWindow(&rig.area);
        rig.show({{"a"}, {"b"}});
        rig.card("a")->findChild<QPushButton *>("second")->setFocus();

        rig.show({{"a", 100, 1}, {"b"}});

        // The second button is used so that focus landing on the first one of the new card would
        // fail.
        QCOMPARE(QApplication::focusWidget(), rig.card("a")->findChild<QPushButton *>("second"));
    }

    void offScreenItBuildsAFirstScreenful()
    {
        ColumnRig rig;
        rig.show(uniformItems(100));
        const int firstScreen = KeyedCardColumn::offscreenViewportHeight + KeyedCardColumn::builtBeyondView;
        // Adding 115 before dividing by 116 rounds up, so a card that only begins inside the range
        // counts: 1100 pixels would give 10 cards.
        QCOMPARE(rig.column->cards().size(), (firstScreen + 115) / 116);
    }
};

QTEST_MAIN(TestKeyedCardColumn)
#include "tst_keyedcardcolumn.moc"
