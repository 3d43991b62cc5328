/*
 * Builds order cards from plain Order values and reads back their texts, badges, buttons and
 * geometry. A card test starts from baseOrder, changes the fields it is about and gets its card
 * from a CardRig, which holds the feed and actions behind the card and so is declared before it.
 * Labels are found by their whole text. Tests of geometry first show the card and let events run,
 * since sizes are not final before that. The short number and the badge colours are checked on
 * free functions, without a card.
 */
#include "core/format.h"
#include "features/orders/orderactions.h"
#include "features/orders/ordercard.h"
#include "livepagerig.h"
#include "ui/appbutton.h"
#include "ui/badgechip.h"
#include "ui/livelist/statusviews.h"
#include "ui/theme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

namespace {

// Gathers the texts at any depth, hidden labels included. Labels without text are left out, which
// keeps the joined list in a failure message readable.
QStringList labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

// Gives the first label whose whole text matches, or null, so callers check the result before
// using it. Parts such as "Note: " or "2 x " belong to the text asked for.
const QLabel *labelWithText(const QWidget *widget, const QString &text)
{
    for (const QLabel *label : widget->findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Shows the card at a width and lets its layouts settle.
void showAtWidth(QWidget *card, int width)
{
    card->show();
    // heightForWidth is -1 for a widget whose height doesn't depend on its width. The card then
    // gets 2000, enough room for the layout not to squeeze its contents.
    card->resize(width, card->heightForWidth(width) > 0 ? card->heightForWidth(width) : 2000);
    // One layout pass can post the next, for instance when a wrapped label needs more height, so a
    // single round might measure too early.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

// Keeps the order in which findChildren meets the chips, so tests can check their sequence as
// well.
QStringList badgeLabels(const QWidget *widget)
{
    QStringList labels;
    for (const BadgeChip *badge : widget->findChildren<BadgeChip *>())
        labels << badge->label();
    return labels;
}

// No status is set, so cards built from this show the default one, "New". The id ends in 345678,
// which is the short number, and 14:07 tells a 12-hour clock from a 24-hour one.
Order baseOrder()
{
    Order order;
    order.id = QStringLiteral("ord-12345678");
    order.locationIdentifier = QStringLiteral("204");
    order.total = 640;
    order.createdAt = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    return order;
}

// A card over a throwaway page that owns its actions.
struct CardRig
{
    LivePageRig rig;
    QWidget page;
    // Refers to the feed, the confirmer and the page, so it must stay below them: members are
    // built from top to bottom and destroyed in reverse.
    OrderActions actions{*rig.feed.feed, rig.confirmer, &page};

    std::unique_ptr<OrderCard> card(const Order &order, bool canManage = true)
    {
        // The card gets a copy of the order, so later changes to the caller's order don't reach
        // it.
        return std::make_unique<OrderCard>(std::make_shared<const Order>(order), canManage, actions);
    }
};

} // namespace

class TestOrderCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortNumber_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        // The rows sit around the limit of six: twelve characters lose six, seven lose one, and
        // six or fewer stay whole.
        QTest::newRow("long id keeps its last six") << "ord-12345678" << "345678";
        QTest::newRow("seven characters") << "1234567" << "234567";
        QTest::newRow("six characters whole") << "abcdef" << "abcdef";
        QTest::newRow("short id whole") << "42" << "42";
    }
    void shortNumber()
    {
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QCOMPARE(orderShortNumber(id), expected);
    }

    void headerShowsRoomTimeAndNumber()
    {
        CardRig rig;
        Order order = baseOrder();
        order.guestName = QStringLiteral("Meera Nair");
        order.outletName = QStringLiteral("Rooftop Grill");
        order.source = QStringLiteral("ai_concierge");
        auto card = rig.card(order);
        const QStringList texts = labelTexts(card.get());
        QVERIFY2(texts.contains("Room 204"), qPrintable(texts.join('|')));
        QVERIFY(texts.contains("Meera Nair"));
        // 14:07 on 5 March becomes "05 Mar, 02:07 PM", and only the last six characters of the id
        // appear.
        QVERIFY(texts.contains("05 Mar, 02:07 PM · Order #345678"));
        QVERIFY(texts.contains("₹640"));
        // The order counts too: first the status, then the outlet, then the source in its readable
        // form.
        QCOMPARE(badgeLabels(card.get()), (QStringList{"New", "Rooftop Grill", "AI Concierge"}));
    }

    // A card alone in a window narrower than 640 has an inner margin of 16; the border is 1
    // wide, or 2 with the amber accent of a guest change.
    void headerRowFromWidth_data()
    {
        QTest::addColumn<std::optional<QString>>("guestAction");
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<bool>("row");
        // 474 less two margins of 16 and two borders of 1 leaves 440, the narrowest header still
        // in one row. With the accent the borders take 4, so the same 440 needs a card of 476. The
        // type is spelled out because a value must match its column's type exactly.
        QTest::newRow("plain, header 440 wide") << std::optional<QString>() << 474 << true;
        QTest::newRow("plain, header 439 wide") << std::optional<QString>() << 473 << false;
        QTest::newRow("accented, header 440 wide") << std::optional<QString>("modified") << 476 << true;
        QTest::newRow("accented, header 439 wide") << std::optional<QString>("modified") << 475 << false;
    }
    void headerRowFromWidth()
    {
        QFETCH(std::optional<QString>, guestAction);
        QFETCH(int, cardWidth);
        QFETCH(bool, row);
        CardRig rig;
        Order order = baseOrder();
        order.guestActionPending = guestAction;
        auto card = rig.card(order, false);
        card->show();
        card->resize(cardWidth, 900);
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        // Found by object name, so the check doesn't depend on how the amount is written.
        const QLabel *total = card->findChild<QLabel *>(QStringLiteral("orderTotal"));
        QVERIFY(total);
        // Side by side the total stands right of the left block; stacked it starts the line below.
        QCOMPARE(total->x() > 0, row);
    }

    void roomLabelWinsOverLocation()
    {
        CardRig rig;
        Order order = baseOrder();
        // locationIdentifier is still "204" from baseOrder, so this shows which of the two wins
        // when both are set.
        order.roomLabel = QStringLiteral("Garden Villa");
        // The card exists only until the end of this statement, which is enough because labelTexts
        // returns copies of the strings.
        QVERIFY(labelTexts(rig.card(order).get()).contains("Room Garden Villa"));
    }

    void linesShowAddOnsAndNotes()
    {
        CardRig rig;
        Order order = baseOrder();
        OrderLine line;
        line.name = QStringLiteral("Paneer Tikka");
        line.quantity = 2;
        line.total = 560;
        // A whole amount is written without decimals and a broken one with two: 40 gives ₹40 and
        // 12.5 gives ₹12.50.
        line.addOns = {{QStringLiteral("Extra cheese"), 40}, {QStringLiteral("Mint chutney"), 12.5}};
        line.note = QStringLiteral("कम तीखा");
        // With a translation present, that text follows "Note:" and the guest's own words get a
        // label of their own, so both stay readable.
        line.noteTranslated = QStringLiteral("Less spicy");
        order.items = {line};
        order.note = QStringLiteral("Ring twice");
        auto card = rig.card(order);
        const QStringList texts = labelTexts(card.get());
        QVERIFY(texts.contains("2 x Paneer Tikka"));
        QVERIFY(texts.contains("₹560"));
        QVERIFY(texts.contains("Add-ons: Extra cheese ₹40, Mint chutney ₹12.50"));
        QVERIFY(texts.contains("Note: Less spicy"));
        QVERIFY(texts.contains("कम तीखा"));
        QVERIFY(texts.contains("Kitchen note:"));
        QVERIFY(texts.contains("Ring twice"));
    }

    void addOnsAndNotesAreMutedSmallText()
    {
        CardRig rig;
        Order order = baseOrder();
        OrderLine line;
        line.name = QStringLiteral("Masala Dosa");
        line.quantity = 1;
        line.addOns = {{QStringLiteral("Ghee"), 20}};
        // Without a translation the note itself follows "Note:".
        line.note = QStringLiteral("No onion");
        order.items = {line};
        auto card = rig.card(order);
        for (const QString &text : {QStringLiteral("Add-ons: Ghee ₹20"), QStringLiteral("Note: No onion")}) {
            const QLabel *label = labelWithText(card.get(), text);
            QVERIFY2(label, qPrintable(text));
            QCOMPARE(label->palette().color(QPalette::WindowText), AppColor::mutedText);
            // pixelSize is -1 for a font sized in points, so this also requires a size set in
            // pixels.
            QCOMPARE(label->font().pixelSize(), 12);
        }
    }

    // A note typed without a single blank wraps anywhere instead of running off the card.
    void unbrokenNoteWraps_data()
    {
        QTest::addColumn<bool>("onALine");
        QTest::newRow("kitchen note") << false;
        QTest::newRow("line note") << true;
    }
    void unbrokenNoteWraps()
    {
        QFETCH(bool, onALine);
        CardRig rig;
        Order order = baseOrder();
        // With no blank in it, ordinary word wrap finds no place to break and would ask for one
        // line thousands of characters wide.
        const QString note(5000, QLatin1Char('x'));
        OrderLine line;
        line.name = QStringLiteral("Tea");
        line.quantity = 1;
        if (onALine)
            line.note = note;
        else
            order.note = note;
        order.items = {line};
        auto card = rig.card(order, false);
        showAtWidth(card.get(), 420);

        // A line's note shares its label with the prefix, while the kitchen note stands alone. The
        // exact match also shows that nothing was put into the text to make it break.
        const QLabel *label = labelWithText(card.get(), onALine ? QStringLiteral("Note: ") + note : note);
        QVERIFY(label);
        // A label's position is relative to its parent, so it is mapped to the card before the two
        // rectangles are compared.
        const QRect shown(label->mapTo(card.get(), QPoint(0, 0)), label->size());
        QVERIFY2(card->rect().contains(shown), qPrintable(QStringLiteral("%1 wide").arg(shown.width())));
        // 5,000 characters in lines under 420 wide take dozens of lines.
        QVERIFY(label->height() > 20 * label->fontMetrics().height());
    }

    void absurdAmountLeavesTheNameInSight()
    {
        CardRig rig;
        Order order = baseOrder();
        OrderLine line;
        line.name = QStringLiteral("Paneer Tikka");
        line.quantity = 2;
        // Written out, this is far longer than a real amount and would take the whole row if the
        // layout gave it all the width it asks for.
        line.total = 1e30;
        order.items = {line};
        auto card = rig.card(order, false);
        showAtWidth(card.get(), 420);

        const QLabel *name = labelWithText(card.get(), QStringLiteral("2 x Paneer Tikka"));
        QVERIFY(name);
        // Enough width for the whole name on one line, so it is neither cut nor wrapped next to
        // the huge amount.
        QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(name->text()));
        // The expected text comes from formatMoney itself, so this test is about space and not
        // about how numbers are written.
        const QLabel *amount = labelWithText(card.get(), formatMoney(1e30));
        QVERIFY(amount);
        QVERIFY(card->rect().contains(QRect(amount->mapTo(card.get(), QPoint(0, 0)), amount->size())));
    }

    // A total or a line total stays on one line whole at every width; the name beside it gives way.
    void amountsNeverBreak_data()
    {
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<QString>("name");
        QTest::newRow("wide card, short name") << 1200 << QStringLiteral("Tea");
        // The long name competes with the amounts for the row even on the widest card; the
        // narrower rows leave ever less space for both.
        QTest::newRow("wide card, long name") << 1200 << QStringLiteral("Slow-cooked Awadhi mutton biryani with saffron, fried onions and mint raita on the side");
        QTest::newRow("700 wide, long name") << 700 << QStringLiteral("Slow-cooked Awadhi mutton biryani with saffron, fried onions and mint raita on the side");
        QTest::newRow("320 wide, long name") << 320 << QStringLiteral("Slow-cooked Awadhi mutton biryani with saffron and mint raita");
    }
    void amountsNeverBreak()
    {
        QFETCH(int, cardWidth);
        QFETCH(QString, name);
        CardRig rig;
        Order order = baseOrder();
        // The three amounts differ, so each text leads to its own label: the total and one for
        // either line.
        order.total = 5770.5;
        OrderLine line;
        line.name = name;
        line.quantity = 1;
        line.total = 577.5;
        OrderLine small;
        small.name = name;
        small.quantity = 2;
        small.total = 29;
        order.items = {line, small};
        auto card = rig.card(order);
        showAtWidth(card.get(), cardWidth);

        for (const QString &text : {formatMoney(5770.5), formatMoney(577.5), formatMoney(29)}) {
            const QLabel *amount = labelWithText(card.get(), text);
            QVERIFY2(amount, qPrintable(text));
            // Wide enough for the whole text and, below, less than two lines high: together these
            // mean one unbroken line.
            QVERIFY2(amount->width() >= amount->fontMetrics().horizontalAdvance(text),
                     qPrintable(QStringLiteral("%1 is %2 wide").arg(text).arg(amount->width())));
            QVERIFY2(amount->height() < 2 * amount->fontMetrics().height(), qPrintable(text));
            QVERIFY(card->rect().contains(QRect(amount->mapTo(card.get(), QPoint(0, 0)), amount->size())));
        }
        // The other line begins with "2 x ", so this finds just the first. The name may wrap, but
        // it must keep some width and stay inside the card.
        const QLabel *nameLabel = labelWithText(card.get(), QStringLiteral("1 x ") + name);
        QVERIFY(nameLabel);
        QVERIFY(nameLabel->width() > 0);
        QVERIFY(card->rect().contains(QRect(nameLabel->mapTo(card.get(), QPoint(0, 0)), nameLabel->size())));
    }

    void bannerPutsItsButtonBelowWhenNarrow_data()
    {
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("wide card") << 700 << false;
        QTest::newRow("narrow card") << 250 << true;
    }
    void bannerPutsItsButtonBelowWhenNarrow()
    {
        QFETCH(int, cardWidth);
        QFETCH(bool, wrapped);
        CardRig rig;
        Order order = baseOrder();
        // Managing is allowed by default in CardRig::card, and the banner needs that to have a
        // button to place.
        order.guestActionPending = QStringLiteral("cancelled");
        auto card = rig.card(order);
        showAtWidth(card.get(), cardWidth);

        GuestActionBanner *banner = card->banner();
        QCOMPARE(banner->buttonWrapped(), wrapped);
        const QLabel *message = labelWithText(banner, QStringLiteral("Cancelled by guest"));
        // The message keeps its full one-line width in both arrangements, so it is the button that
        // gives way.
        QVERIFY(message->width() >= message->fontMetrics().horizontalAdvance(message->text()));
        const AppButton *button = banner->acknowledgeButton();
        // Below means that the button's top is lower than the message's bottom edge; side by side
        // it is not.
        QCOMPARE(button->y() > message->y() + message->height(), wrapped);
        QVERIFY(banner->rect().contains(button->geometry()));
    }

    void guestActionBanner_data()
    {
        QTest::addColumn<std::optional<QString>>("guestAction");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << std::optional<QString>("cancelled") << "Cancelled by guest";
        QTest::newRow("modified") << std::optional<QString>("modified") << "Modified by guest";
        // Only "cancelled" has wording of its own. Any other value present is shown as a
        // modification, so a kind the card doesn't know is still reported.
        QTest::newRow("any other value") << std::optional<QString>("items_changed") << "Modified by guest";
        QTest::newRow("none") << std::optional<QString>() << QString();
    }
    void guestActionBanner()
    {
        QFETCH(std::optional<QString>, guestAction);
        QFETCH(QString, message);
        CardRig rig;
        Order order = baseOrder();
        order.guestActionPending = guestAction;
        auto card = rig.card(order);
        // An empty message stands for a row without a guest action, where no banner may exist, not
        // even a hidden one.
        if (message.isEmpty()) {
            QVERIFY(!card->banner());
            QVERIFY(!card->findChild<GuestActionBanner *>());
        } else {
            QCOMPARE(card->banner()->message(), message);
            QVERIFY(card->banner()->acknowledgeButton());
            // Without the right to manage, the banner still informs but offers nothing to press.
            QVERIFY(!rig.card(order, false)->banner()->acknowledgeButton());
        }
    }

    void statusButtonsInOrder()
    {
        CardRig rig;
        Order order = baseOrder();
        order.status = OrderStatus::preparing;
        auto card = rig.card(order);
        QStringList labels;
        QStringList primary;
        for (AppButton *button : card->statusButtons()) {
            labels << button->text();
            // The primary look marks the order's current status, so exactly one button may have
            // it.
            if (button->variant() == AppButtonVariant::primary)
                primary << button->text();
        }
        QCOMPARE(labels, (QStringList{"New", "Accepted", "Preparing", "Ready", "Served", "Cancelled"}));
        QCOMPARE(primary, QStringList{"Preparing"});
        // A card that may not manage the order has no status buttons at all, rather than disabled
        // ones.
        QVERIFY(rig.card(order, false)->statusButtons().isEmpty());
    }

    void badgeColours_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("text");
        QTest::newRow("served is neutral") << "served" << QColor("#EEF1F6") << QColor("#DDE2E9") << QColor("#626E84");
        // Most states use their colour at 0.15 for the background and 0.30 for the border, which
        // makes an alpha of 38 and 76 out of 255. Served has opaque colours instead.
        QTest::newRow("cancelled") << "cancelled" << QColor::fromRgbF(0xC5 / 255.0, 0x20 / 255.0, 0x20 / 255.0, 0.15)
                                   << QColor::fromRgbF(0xC5 / 255.0, 0x20 / 255.0, 0x20 / 255.0, 0.30) << QColor("#C52020");
        QTest::newRow("new") << "new" << QColor::fromRgbF(0xF5 / 255.0, 0x9E / 255.0, 0x0B / 255.0, 0.15)
                             << QColor::fromRgbF(0xF5 / 255.0, 0x9E / 255.0, 0x0B / 255.0, 0.30) << QColor("#B45309");
        QTest::newRow("in progress") << "in_progress" << QColor::fromRgbF(0xF9 / 255.0, 0x73 / 255.0, 0x16 / 255.0, 0.15)
                                     << QColor::fromRgbF(0xF9 / 255.0, 0x73 / 255.0, 0x16 / 255.0, 0.30) << QColor("#EA580C");
        // A status the app doesn't know falls back to grey. Its text colour equals that of served,
        // but the tinted background and border tell them apart.
        QTest::newRow("unknown") << "on_hold" << QColor::fromRgbF(0x62 / 255.0, 0x6E / 255.0, 0x84 / 255.0, 0.15)
                                 << QColor::fromRgbF(0x62 / 255.0, 0x6E / 255.0, 0x84 / 255.0, 0.30) << QColor("#626E84");
    }
    void badgeColours()
    {
        QFETCH(QString, wire);
        QFETCH(QColor, background);
        QFETCH(QColor, border);
        QFETCH(QColor, text);
        const StatusBadgeColors colors = statusBadgeColors(wire);
        // Compared as 8-bit rgba, because QColor keeps finer values and one built from fractions
        // may differ slightly from one written in hex.
        QCOMPARE(colors.background.rgba(), background.rgba());
        QCOMPARE(colors.border.rgba(), border.rgba());
        QCOMPARE(colors.text.rgba(), text.rgba());
    }
};

QTEST_MAIN(TestOrderCard)
#include "tst_ordercard.moc"
