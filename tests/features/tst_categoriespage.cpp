/*
 * Checks the categories page against a scripted backend: grouping, reordering, hiding, deleting
 * and saving main categories and their subcategories. The fixture routes both lists at
 * construction, and openPage() shows the page and waits until neither is loading. The tests then
 * act through page methods, buttons or simulated mouse events and compare the recorded requests,
 * the toasts and the number of list reads. A count of reads is taken just before the step under
 * test, so that exactly one more can be demanded after it. Held replies keep a write unanswered
 * while the page is left, the outlet is switched or the form is closed.
 */
#include "features/categories/categoriespage.h"
#include "features/categories/categorycards.h"
#include "features/categories/categoryforms.h"
#include "features/categories/reorderablecolumn.h"

#include "menupagerig.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/badgechip.h"
#include "ui/emptystatecard.h"
#include "ui/formtextfield.h"
#include "ui/iconactionbutton.h"
#include "ui/querycontent.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Undefined as openNow leaves the "isCurrentlyAvailable" key out altogether, while false writes
// it. That keeps "the server did not say" apart from "closed now".
QJsonObject mainJson(const QString &id, int order, const QJsonObject &availability = {{"type", "always"}},
                     const QJsonValue &openNow = QJsonValue::Undefined)
{
    QJsonObject main{{"_id", id}, {"name", "Main " + id}, {"order", order}, {"availability", availability}};
    if (!openNow.isUndefined())
        main.insert("isCurrentlyAvailable", openNow);
    return main;
}

// The parent is nested as an object, and grouping goes by its _id. The parent's name is a filler
// that matches no main category.
QJsonObject subJson(const QString &id, const QString &parent, int order, const QJsonObject &availability = {{"type", "always"}})
{
    return {{"_id", id},
            {"name", "Sub " + id},
            {"order", order},
            {"mainCategory", QJsonObject{{"_id", parent}, {"name", "x"}}},
            {"availability", availability}};
}

const QJsonArray fourMains{mainJson("a", 1), mainJson("b", 2), mainJson("c", 3), mainJson("d", 4)};
const QJsonArray subsOfA{subJson("s1", "a", 1), subJson("s2", "a", 2), subJson("s3", "a", 3)};

// page is null until openPage() has run, so the lookups below need an open page.
struct Fixture : MenuPageRig
{
    CategoriesPage *page = nullptr;

    // Takes ready replies so that either list can be made to fail. The overload for plain arrays
    // wraps each in a 200 and delegates here.
    Fixture(const ScriptedReply &mains, const ScriptedReply &subs)
    {
        rig.server.route("GET", "/api/main-category", mains);
        rig.server.route("GET", "/api/category", subs);
        rig.server.route("GET", "/api/outlets", ScriptedReply::json(200, QJsonArray()));
    }
    Fixture(const QJsonArray &mains, const QJsonArray &subs)
        : Fixture(ScriptedReply::json(200, mains), ScriptedReply::json(200, subs))
    {
    }

    // Waits for both lists, as the cards need main categories and subcategories together. A failed
    // read ends the wait too. The keys are std::nullopt, so this waits for the lists read with no
    // outlet selected.
    void openPage(int width = 1280)
    {
        page = open(new CategoriesPage(context), width);
        QTRY_VERIFY(mainCategoriesProvider(context, std::nullopt)->status() != QueryStatus::loading
                    && subcategoriesProvider(context, std::nullopt)->status() != QueryStatus::loading);
    }

    // Reports the order the page holds, which may already differ from the order the server last
    // gave.
    QStringList shownIds() const
    {
        QStringList ids;
        for (const MainCategory &main : page->shownMains())
            ids.append(main.id);
        return ids;
    }

    // Null when no card has the id. Several tests poll on this to learn that the cards have been
    // built.
    MainCategoryCard *card(const QString &id) const
    {
        for (MainCategoryCard *card : page->cards()) {
            if (card->categoryId() == id)
                return card;
        }
        return nullptr;
    }

    int mainReads() const { return count("GET", "/api/main-category"); }

    // The order each PUT of path gave, by id.
    QMap<QString, int> ordersSent(const QString &path) const
    {
        // A second PUT for the same id overwrites the first, so the map's size counts categories
        // and not requests. The key is the last path section: "/api/main-category/a" gives "a". An
        // order that is missing or not a number is recorded as -1, which no expected map contains.
        QMap<QString, int> orders;
        for (const RecordedRequest &request : rig.server.requests()) {
            if (request.method == "PUT" && request.path.startsWith(path))
                orders.insert(request.path.section(u'/', -1), request.jsonBody().toObject().value("order").toInt(-1));
        }
        return orders;
    }

    // The path must end in a slash, as the id is appended directly. Ids listed in failing get a
    // 500, the rest a 200.
    void routeOrderUpdates(const QString &path, const QStringList &ids, const QStringList &failing = {})
    {
        for (const QString &id : ids) {
            rig.server.route("PUT", path + id,
                             failing.contains(id) ? ScriptedReply::json(500, QJsonObject{{"message", "No"}})
                                                  : ScriptedReply::json(200, QJsonObject{{"_id", id}}));
        }
    }
};

// Delivers the event synchronously to this very widget, with no hit testing. The buttons argument
// is what is still held down after the event, hence NoButton for a release.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Presses the handle, moves it by dy in a few steps and lets go.
void dragHandle(QWidget *handle, int dy)
{
    const QPoint start = handle->rect().center();
    sendMouse(handle, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // Multiplying before dividing keeps the steps even and makes the last one land exactly on dy.
    // For dy = 100 the offsets are 12, 25, 37, 50 and so on up to 100, whereas dy / 8 * step would
    // end at 96.
    for (int step = 1; step <= 8; ++step)
        sendMouse(handle, QEvent::MouseMove, start + QPoint(0, dy * step / 8), Qt::LeftButton);
    sendMouse(handle, QEvent::MouseButtonRelease, start + QPoint(0, dy), Qt::NoButton);
}

// Looks at every depth below the widget. The texts of a card therefore include those of its
// subcategory rows.
QStringList labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Keeps the order in which the children are found, so a test can compare the whole set of actions
// in sequence.
QStringList actionTooltips(const QWidget *widget)
{
    QStringList tips;
    for (const IconActionButton *button : widget->findChildren<IconActionButton *>())
        tips.append(button->toolTip());
    return tips;
}

// A card also contains the buttons of its subcategory rows. For a card with rows this gives the
// first match in child order, so to reach a row's button, pass the row itself. Null when no
// tooltip matches.
IconActionButton *action(const QWidget *widget, const QString &tooltip)
{
    for (IconActionButton *button : widget->findChildren<IconActionButton *>()) {
        if (button->toolTip() == tooltip)
            return button;
    }
    return nullptr;
}

} // namespace


class TestCategoriesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    // 639 is the last width with the short texts and 640 the first with the long ones.
    void headerButtonsShortenWhenNarrow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("main");
        QTest::newRow("639") << 639 << "Sub" << "Main";
        QTest::newRow("640") << 640 << "Add Subcategory" << "Add Main Category";
    }
    void headerButtonsShortenWhenNarrow()
    {
        QFETCH(int, width);
        QFETCH(QString, sub);
        QFETCH(QString, main);
        Fixture f(fourMains, subsOfA);
        f.openPage(width);
        // The first text is polled because it may change once the layout has settled; the second
        // can then be compared directly.
        QTRY_COMPARE(f.page->addSubcategoryButton()->text(), sub);
        QCOMPARE(f.page->addMainButton()->text(), main);
    }

    void cardsFollowOrderAndGroupSubcategories()
    {
        // Both lists arrive out of order, so the shown order must come from "order" and not from
        // the reply. Subcategory x names a parent that is not listed and is counted under neither
        // card, which leaves 2 and 0.
        Fixture f(QJsonArray{mainJson("b", 2), mainJson("a", 1)},
                  QJsonArray{subJson("s2", "a", 2), subJson("s1", "a", 1), subJson("x", "gone", 1)});
        f.openPage();
        QTRY_COMPARE(f.page->cards().size(), 2);
        QCOMPARE(f.shownIds(), (QStringList{"a", "b"}));
        QCOMPARE(f.page->shownGroup("a").size(), 2);
        QCOMPARE(f.page->shownGroup("a").first().id, QStringLiteral("s1"));
        QVERIFY(labelTexts(f.card("a")).contains(QStringLiteral("Always • 2 subcategories")));
        QVERIFY(labelTexts(f.card("b")).contains(QStringLiteral("Always • 0 subcategories")));
        // A card without subcategories has no column at all, so callers must be ready for null.
        QVERIFY(!f.card("b")->subcategoryColumn());
    }

    void emptyOutletInvitesTheFirstCategory()
    {
        // Braces are needed here: with parentheses, two arguments of the form QJsonArray() would
        // make this line declare a function instead of an object.
        Fixture f{QJsonArray(), QJsonArray()};
        f.openPage();
        QTRY_VERIFY(qobject_cast<EmptyStateCard *>(f.page->content()->shown()));
        QVERIFY(labelTexts(f.page->content()->shown()).contains(QStringLiteral("No categories yet")));
    }

    void failedSubcategoriesLeaveTheMainsAlone()
    {
        Fixture f(ScriptedReply::json(200, QJsonArray{mainJson("a", 1)}),
                  ScriptedReply::json(403, QJsonObject{{"message", "Down"}}));
        // The subcategory read ends in an error, yet the page shows the main categories with a
        // count of 0 and keeps the message to itself.
        f.openPage();
        QTRY_COMPARE(f.page->cards().size(), 1);
        QVERIFY(labelTexts(f.card("a")).contains(QStringLiteral("Always • 0 subcategories")));
        QVERIFY(!labelTexts(f.page).contains(QStringLiteral("Down")));
    }

    void failedMainsShowTheErrorWithRetry()
    {
        Fixture f(ScriptedReply::json(403, QJsonObject{{"message", "Categories are resting."}}),
                  ScriptedReply::json(200, QJsonArray()));
        f.openPage();
        QTRY_VERIFY(labelTexts(f.page->content()->shown()).contains(QStringLiteral("Categories are resting.")));
        // Routed before the click so that the retry finds the four categories. The button is the
        // first AppButton inside the error that is shown.
        f.rig.server.route("GET", "/api/main-category", ScriptedReply::json(200, fourMains));
        f.page->content()->shown()->findChild<AppButton *>()->click();
        QTRY_COMPARE(f.page->cards().size(), 4);
    }

    void draggingTheFirstToTheEndSendsEveryOrder()
    {
        Fixture f(fourMains, QJsonArray());
        f.routeOrderUpdates("/api/main-category/", {"a", "b", "c", "d"});
        f.openPage();
        QTRY_COMPARE(f.page->cards().size(), 4);
        const int reads = f.mainReads();
        // The arguments are the old and the new index, so a goes from 0 to 3. The scripted list
        // keeps its old order, so the new order has to be read before the reload brings that list
        // in.
        f.page->reorderMainCategories(0, 3);
        // Shown in the new order at once.
        QCOMPARE(f.shownIds(), (QStringList{"b", "c", "d", "a"}));
        // Orders are positions counted from 1, and the whole list is sent: b, c and d move up to 1
        // to 3 and a gets 4.
        QTRY_COMPARE(f.ordersSent("/api/main-category/"), (QMap<QString, int>{{"b", 1}, {"c", 2}, {"d", 3}, {"a", 4}}));
        QTRY_COMPARE(f.mainReads(), reads + 1);
        QVERIFY(f.toastTitles().isEmpty());
    }

    void dropFromTheHandleReorders()
    {
        Fixture f(fourMains, QJsonArray());
        f.routeOrderUpdates("/api/main-category/", {"a", "b", "c", "d"});
        f.openPage();
        QTRY_COMPARE(f.page->cards().size(), 4);
        MainCategoryCard *first = f.card("a");
        // From the top of the first card to the bottom of the last. The handle's centre starts
        // below that top, so the drop ends below d wherever the handle sits in its card.
        const int below = f.card("d")->geometry().bottom() - first->geometry().top();
        dragHandle(first->dragHandle(), below);
        QCOMPARE(f.shownIds(), (QStringList{"b", "c", "d", "a"}));
        // The new order is shown at once but the four requests go out later, so their number is
        // polled before a's value is read.
        QTRY_COMPARE(f.ordersSent("/api/main-category/").size(), 4);
        QCOMPARE(f.ordersSent("/api/main-category/").value("a"), 4);
    }

    void anyFailedOrderGivesOneToast()
    {
        Fixture f(fourMains, QJsonArray());
        // Two of the four updates fail. All four are still sent, the list is read again once, and
        // the two failures share a single toast.
        f.routeOrderUpdates("/api/main-category/", {"a", "b", "c", "d"}, {"b", "d"});
        f.openPage();
        QTRY_COMPARE(f.page->cards().size(), 4);
        const int reads = f.mainReads();
        f.page->reorderMainCategories(3, 0);
        QTRY_COMPARE(f.mainReads(), reads + 1);
        QCOMPARE(f.ordersSent("/api/main-category/").size(), 4);
        QCOMPARE(f.toastTitles(), QStringList{"Failed to save order"});
    }

    void subcategoriesReorderInsideTheirCard()
    {
        Fixture f(fourMains, subsOfA);
        f.routeOrderUpdates("/api/category/", {"s1", "s2", "s3"});
        f.openPage();
        QTRY_VERIFY(f.card("a") && f.card("a")->subcategoryColumn());
        const QList<QWidget *> rows = f.card("a")->subcategoryColumn()->rows();
        // Until the layout has placed the rows, their positions could coincide and the drag
        // distance worked out below would be wrong.
        QTRY_VERIFY(rows.at(1)->y() > rows.at(0)->y() + rows.at(0)->height());
        // rows() hands out plain widgets, and the cast is unchecked: it relies on this column
        // holding SubcategoryRow objects.
        auto *second = static_cast<SubcategoryRow *>(rows.at(1));
        // Up past the first row's middle.
        dragHandle(second->dragHandle(), rows.at(0)->geometry().center().y() - rows.at(1)->geometry().center().y() - 4);
        // s3 is sent as well although its place did not change. No main category is updated, so
        // the drag inside the card did not reach the outer column.
        QTRY_COMPARE(f.ordersSent("/api/category/"), (QMap<QString, int>{{"s2", 1}, {"s1", 2}, {"s3", 3}}));
        QCOMPARE(f.ordersSent("/api/main-category/").size(), 0);
    }

    void availabilitySwitch_data()
    {
        QTest::addColumn<bool>("isMain");
        QTest::addColumn<QJsonObject>("availability");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("toast");
        // There is no "isAvailable" key here, and that counts as available: the first switch must
        // hide it and send false. The paused copy has it set to false and so sends true.
        const QJsonObject daily{{"type", "daily"}, {"startTime", "07:00"}, {"endTime", "10:30"}};
        QJsonObject pausedDaily = daily;
        pausedDaily.insert("isAvailable", false);
        QTest::newRow("a main category with no switch set is hidden")
            << true << daily << false << "Category hidden temporarily";
        QTest::newRow("a paused main category is made available")
            << true << pausedDaily << true << "Category made available";
        QTest::newRow("a subcategory is hidden") << false << daily << false << "Subcategory hidden temporarily";
        QTest::newRow("a paused subcategory is made available")
            << false << pausedDaily << true << "Subcategory made available";
    }
    void availabilitySwitch()
    {
        QFETCH(bool, isMain);
        QFETCH(QJsonObject, availability);
        QFETCH(bool, sent);
        QFETCH(QString, toast);
        // The availability under test goes to the item being switched, while the other one gets a
        // plain "always".
        Fixture f(QJsonArray{mainJson("a", 1, isMain ? availability : QJsonObject{{"type", "always"}})},
                  QJsonArray{subJson("s1", "a", 1, isMain ? QJsonObject{{"type", "always"}} : availability)});
        const QString path = isMain ? QStringLiteral("/api/main-category/a") : QStringLiteral("/api/category/s1");
        f.rig.server.route("PUT", path, ScriptedReply::json(200, QJsonObject{{"_id", "x"}}).held());
        f.openPage();
        // For a subcategory the card alone is not enough, since its list may come in later. The
        // column appears once there are rows to show.
        QTRY_VERIFY(f.card("a") && (isMain || f.card("a")->subcategoryColumn()));
        const QString id = isMain ? QStringLiteral("a") : QStringLiteral("s1");
        if (isMain)
            f.page->toggleMainCategoryAvailability(f.page->shownMains().first());
        else
            f.page->toggleSubcategoryAvailability(f.page->shownGroup("a").first());
        // Dimmed or brightened before the answer.
        QCOMPARE(f.page->state().localCategoryAvailability.value(id), sent);
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        // The availability is sent back whole with the flag set in it. For the first row that is
        // type daily, 07:00 to 10:30 and isAvailable false; a body with the flag alone would fail
        // this comparison.
        QJsonObject expected = availability;
        expected.insert("isAvailable", sent);
        QCOMPARE(f.rig.server.requestsTo("PUT", path).first().jsonBody(), QJsonValue(QJsonObject{{"availability", expected}}));
        const int reads = f.mainReads();
        f.rig.server.releaseHeld();
        QTRY_COMPARE(f.mainReads(), reads + 1);
        QCOMPARE(f.toastTitles(), QStringList{toast});
        // The fresh read replaces the override.
        QTRY_VERIFY(f.page->state().localCategoryAvailability.isEmpty());
    }

    void failedSwitchShowsThePreviousState()
    {
        Fixture f(QJsonArray{mainJson("a", 1)}, QJsonArray());
        f.rig.server.route("PUT", "/api/main-category/a", ScriptedReply::json(500, QJsonObject{{"message", "No"}}));
        f.openPage();
        QTRY_VERIFY(f.card("a"));
        f.page->toggleMainCategoryAvailability(f.page->shownMains().first());
        // By the time the toast shows, the override must be gone, so that the card falls back to
        // the listed state. Its button then offers "Hide temporarily" again.
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Failed to update"));
        QVERIFY(!f.page->state().localCategoryAvailability.contains("a"));
        QTRY_VERIFY(f.card("a") && action(f.card("a"), "Hide temporarily"));
    }

    void closedNowShowsNotAvailable()
    {
        // The switch says available but the server says closed now, and the closed state wins: the
        // card is dimmed, carries one chip and offers "Make available".
        Fixture f(QJsonArray{mainJson("a", 1, {{"type", "always"}, {"isAvailable", true}}, false)}, QJsonArray());
        f.openPage();
        QTRY_VERIFY(f.card("a"));
        MainCategoryCard *card = f.card("a");
        QVERIFY(qobject_cast<QGraphicsOpacityEffect *>(card->graphicsEffect()));
        const auto chips = card->findChildren<BadgeChip *>();
        QCOMPARE(chips.size(), 1);
        QCOMPARE(chips.first()->label(), QStringLiteral("Not Available"));
        QCOMPARE(actionTooltips(card), (QStringList{"Make available", "Edit", "Delete"}));
    }

    void addSubcategoryNeedsAMainCategory()
    {
        Fixture f{QJsonArray(), QJsonArray()};
        f.openPage();
        QTRY_VERIFY(qobject_cast<EmptyStateCard *>(f.page->content()->shown()));
        // There is no main category to put a subcategory under, so the click ends in a toast and
        // the form must not open.
        f.page->addSubcategoryButton()->click();
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Create a main category first"));
        QVERIFY(!f.shown<SubcategoryFormDialog>());
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        // The status and toast of this row are not used, as the test returns before it reaches
        // them.
        QTest::newRow("cancelled") << false << 200 << "";
        QTest::newRow("deleted") << true << 200 << "Category deleted!";
        QTest::newRow("refused") << true << 500 << "Failed to delete";
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, confirm);
        QFETCH(int, status);
        QFETCH(QString, toast);
        Fixture f(fourMains, QJsonArray());
        f.rig.server.route("DELETE", "/api/main-category/b", ScriptedReply::json(status, QJsonObject{{"message", "x"}}));
        f.openPage();
        QTRY_VERIFY(f.card("b"));
        const int reads = f.mainReads();
        action(f.card("b"), "Delete")->click();
        f.answerConfirm(confirm);
        if (!confirm) {
            // Nothing happens that could be polled for after a cancel, so a fixed wait gives a
            // stray request the chance to appear.
            QTest::qWait(50);
            QVERIFY(f.writes().isEmpty());
            QCOMPARE(f.mainReads(), reads);
            return;
        }
        // Holds for the refused delete too: the list is read again whether or not the server
        // accepted the change.
        QTRY_COMPARE(f.mainReads(), reads + 1);
        QCOMPARE(f.count("DELETE", "/api/main-category/b"), 1);
        QCOMPARE(f.toastTitles(), QStringList{toast});
    }

    // Each change is answered only after the user has left the page: its toast still shows, and
    // the page opened again reads the lists afresh instead of the copy from before the change.
    void aChangeFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("hiding a category") << "hide" << 200 << "Category hidden temporarily";
        QTest::newRow("hiding refused") << "hide" << 500 << "Failed to update";
        QTest::newRow("deleting a category") << "delete" << 200 << "Category deleted!";
        QTest::newRow("deleting refused") << "delete" << 500 << "Failed to delete";
        QTest::newRow("reordering") << "reorder" << 200 << "";
        QTest::newRow("reordering refused") << "reorder" << 500 << "Failed to save order";
    }
    void aChangeFinishesWhenThePageIsLeft()
    {
        QFETCH(QString, change);
        QFETCH(int, status);
        QFETCH(QString, toast);
        Fixture f(fourMains, QJsonArray());
        // One held answer serves every write in the table: it has an _id for the accepted ones and
        // a message for the refused ones.
        const ScriptedReply answer = ScriptedReply::json(status, QJsonObject{{"_id", "b"}, {"message", "No"}}).held();
        for (const QString id : {"a", "b", "c", "d"})
            f.rig.server.route("PUT", "/api/main-category/" + id, answer);
        f.rig.server.route("DELETE", "/api/main-category/b", answer);
        f.openPage();
        QTRY_VERIFY(f.card("b"));
        if (change == u"hide") {
            action(f.card("b"), "Hide temporarily")->click();
        } else if (change == u"delete") {
            action(f.card("b"), "Delete")->click();
            f.answerConfirm(true);
        } else {
            // Moves b above a. Like the other reorders it sends several updates, which is why the
            // wait below asks for more than the first held request.
            f.page->reorderMainCategories(1, 0);
        }
        QTRY_VERIFY(f.rig.server.heldCount() > 0);
        // Every write of the change has gone out before the page goes.
        QTest::qWait(20);

        // The member is null before the page's destructor runs. From here on the changes have to
        // finish without the page that started them.
        delete std::exchange(f.page, nullptr);
        const int reads = f.mainReads();
        f.rig.server.releaseHeld();
        // Compared without polling, so the toast is expected by the time releaseHeld() returns. An
        // empty table entry stands for no toast at all, not for a toast with an empty title.
        QCOMPARE(f.toastTitles(), toast.isEmpty() ? QStringList() : QStringList{toast});

        f.openPage();
        // A refused change also leads to a fresh read, so the count goes up by one in all six
        // rows.
        QTRY_COMPARE(f.mainReads(), reads + 1);
    }

    void aChangeRefreshesTheOutletItWasMadeIn()
    {
        Fixture f(fourMains, QJsonArray());
        f.rig.server.route("PUT", "/api/main-category/b",
                           ScriptedReply::json(200, QJsonObject{{"_id", "b"}}).held());
        f.openPage();
        QTRY_VERIFY(f.card("b"));
        action(f.card("b"), "Hide temporarily")->click();
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        auto &outlet = f.context.read(selectedOutletIdProvider);
        outlet.set(QStringLiteral("bar"));
        // Counts list reads per outlet by the "outlet" query item. A missing item yields an empty
        // string, so readsOf(QString()) counts the reads made with no outlet selected.
        const auto readsOf = [&f](const QString &wanted) {
            int count = 0;
            for (const RecordedRequest &request : f.rig.server.requestsTo("GET", "/api/main-category"))
                count += request.query.queryItemValue(QStringLiteral("outlet")) == wanted ? 1 : 0;
            return count;
        };
        QTRY_COMPARE(readsOf("bar"), 1);
        // The write for b is still held while the list of the other outlet comes up. That puts the
        // answer in the wrong place on screen, which is the point of the test.
        QTRY_VERIFY(f.page->cards().size() == 4);
        const int mainOutletReads = readsOf(QString());

        f.rig.server.releaseHeld();
        QCOMPARE(f.toastTitles(), QStringList{"Category hidden temporarily"});
        // The shown outlet is not the one that changed, so the toast appears but its list is left
        // alone.
        QCOMPARE(readsOf("bar"), 1);
        // Back on the outlet it was made in, the list is read again.
        outlet.set(OutletKey());
        QTRY_COMPARE(readsOf(QString()), mainOutletReads + 1);
    }

    // A save once sent ends as it would with its form open: its toast is shown and the lists
    // are read again, also when the form was closed before the answer came.
    void aSentSaveFinishesWhenTheFormIsClosed_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("toast");
        // The links path contains n1, the id from the POST reply, because a new category has no id
        // before that.
        QTest::newRow("new main category") << "new main" << QByteArray("POST") << "/api/main-category"
                                           << "/api/add-on/main-category/n1/add-ons" << "Category created!";
        // The reply to this PUT also says n1, yet the links path holds a. An edit must therefore
        // use the id of the category being edited, not the one in the reply.
        QTest::newRow("edited main category") << "edit main" << QByteArray("PUT") << "/api/main-category/a"
                                              << "/api/add-on/main-category/a/add-ons" << "Category updated!";
        QTest::newRow("edited subcategory") << "edit sub" << QByteArray("PUT") << "/api/category/s1"
                                            << "/api/add-on/category/s1/add-ons" << "Subcategory updated!";
    }
    void aSentSaveFinishesWhenTheFormIsClosed()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, links);
        QFETCH(QString, toast);
        Fixture f(fourMains, subsOfA);
        // Not held, so the first write completes and the save moves on to the add-ons request,
        // whose path depends on the row.
        f.rig.server.route(method, path, ScriptedReply::json(200, QJsonObject{{"_id", form == u"edit sub" ? "s1" : "n1"}}));
        // The last write of a save, held until the page has gone.
        f.rig.server.route("PUT", links, ScriptedReply::json(200, QJsonObject()).held());
        f.openPage();
        QTRY_VERIFY(f.card("a"));
        if (form == u"new main") {
            clickInLoop(f.page->addMainButton());
        } else if (form == u"edit main") {
            clickInLoop(action(f.card("a"), "Edit"));
        } else {
            // The edit button is looked up in the row, since a search from the card would find the
            // card's own one first. The first row is s1, as the expected path says.
            const QList<SubcategoryRow *> rows = f.card("a")->findChildren<SubcategoryRow *>();
            QVERIFY(!rows.isEmpty());
            clickInLoop(action(rows.first(), "Edit"));
        }
        CategoryForm *dialog = nullptr;
        // The assignment inside the macro is repeated on every poll and leaves the pointer set
        // once a form is up. CategoryForm matches the main category and the subcategory dialogs
        // alike.
        QTRY_VERIFY((dialog = f.shown<CategoryForm>()));
        // A new category starts without a name, so one is typed. The edits are saved with what the
        // form already holds.
        if (form == u"new main")
            QTest::keyClicks(dialog->nameField()->lineEdit(), "Drinks");
        clickInLoop(dialog->saveButton());
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        // The one held request is the add-ons update, so the first write has been answered and was
        // sent once.
        QCOMPARE(f.count(method, path), 1);

        // Escape goes to the overlay and not to the form. The test goes on only when the form has
        // gone, so the answer finds it closed.
        QTest::keyClick(f.shown<ModalOverlay>(), Qt::Key_Escape);
        QTRY_VERIFY(!f.shown<CategoryForm>());
        const int reads = f.mainReads();
        f.rig.server.releaseHeld();
        QCOMPARE(f.toastTitles(), QStringList{toast});
        QTRY_COMPARE(f.mainReads(), reads + 1);
    }

    void newMainCategoryIsProposedTheNextOrder()
    {
        // The orders leave gaps on purpose: the proposal is the highest order plus one, 9 + 1 =
        // 10, where the number of categories plus one would give 3.
        Fixture f(QJsonArray{mainJson("a", 4), mainJson("b", 9)}, QJsonArray());
        f.openPage();
        QTRY_COMPARE(f.page->cards().size(), 2);
        f.page->addMainButton()->click();
        MainCategoryFormDialog *form = nullptr;
        QTRY_VERIFY((form = f.shown<MainCategoryFormDialog>()));
        QCOMPARE(form->orderField()->text(), QStringLiteral("10"));
    }
};

QTEST_MAIN(TestCategoriesPage)
#include "tst_categoriespage.moc"
