/*
 * Drives a MenuItemsPage against a scripted API server and checks what it shows, what it sends and
 * when it reads the list again. Each run gets a new rig from init, and openPage then puts a page
 * on it, so the list for the first read has to be served before openPage. Tests act through
 * widgets, filter bar signals or page methods, and judge the result by the page, the toasts and
 * the server's record of requests. A held reply keeps a change in flight until releaseHeld, which
 * lets a test look at the state between sending and answer. cleanup removes the page before the
 * rig it works on.
 */
#include "features/menu_items/itemsfilterbar.h"
#include "features/menu_items/menuitemcard.h"
#include "features/menu_items/menuitemgrid.h"
#include "features/menu_items/menuitemspage.h"
#include "menuitemsrig.h"
#include "core/menu/menuqueries.h"
#include "core/query/querycache.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/iconactionbutton.h"
#include "ui/confirmdialog.h"
#include "ui/emptystate.h"
#include "ui/emptystatecard.h"
#include "ui/pageheader.h"
#include "ui/pagescaffold.h"
#include "ui/searchbox.h"
#include "ui/selectmenu.h"

#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// Keeps the order of shownItems, so one comparison of ids checks both which items pass the filters
// and how they are sorted.
QStringList shownIds(const MenuItemsPage &page)
{
    QStringList ids;
    for (const MenuItem *item : page.shownItems())
        ids.append(item->id);
    return ids;
}

// Drops the card of draggedId on the card of targetId as a drag between two cards would.
bool dropCard(MenuItemsPage &page, const QString &draggedId, const QString &targetId)
{
    MenuItemCard *dragged = page.grid()->cardFor(draggedId);
    MenuItemCard *target = page.grid()->cardFor(targetId);
    if (!dragged || !target)
        return false;
    // The mime data belongs to this function, while both events only point at it, so it has to
    // live until the drop has been handled.
    std::unique_ptr<QMimeData> data(dragged->dragData());
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // QApplication hands a drop to the widget that accepted the drag enter before it, so the enter
    // must come first. Both events are handled inside sendEvent, without a running drag.
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // A drop event starts out ignored, so true means that a handler took it.
    return drop.isAccepted();
}

// Lets posted layout requests run, each of which may post the next.
void settle()
{
    // A fixed number of rounds ends even if layouts keep posting new requests, which waiting until
    // nothing is left might not.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

// Looks through labels at any depth for the whole text, not a part of it. Hidden labels count too,
// so callers pass the widget that the page reports as shown.
bool showsText(const QWidget *widget, const QString &text)
{
    const QList<QLabel *> labels = widget->findChildren<QLabel *>();
    return std::any_of(labels.cbegin(), labels.cend(), [&text](const QLabel *label) { return label->text() == text; });
}

// A body that is no JSON object comes back as an empty object, so the comparison in the test fails
// and shows the difference.
QJsonObject bodyOf(const RecordedRequest &request)
{
    return request.jsonBody().toObject();
}

} // namespace

// Qt Test runs the private slots by itself: init and cleanup wrap each run, and a slot ending in
// _data fills the rows for the test of the same name. With rows, init and cleanup run once per
// row.
class TestMenuItemsPage : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for each run, so request counts, routes and toasts start from nothing and the tests
    // don't depend on their order.
    std::unique_ptr<MenuItemsRig> m_rig;
    // The rig's window is its parent. A test that deletes the page itself must set this back to
    // null, or cleanup would delete it a second time.
    MenuItemsPage *m_page = nullptr;

    // Can be called again within a test once the previous page is deleted. The second page then
    // works with the same context, including what the query cache still holds.
    void openPage()
    {
        m_page = new MenuItemsPage(m_rig->context, &m_rig->window);
        m_page->resize(m_rig->window.size());
        m_rig->window.show();
        m_page->show();
        // The subtitle has no count until a list is there, so the word "items" marks the end of
        // the first read. Tests can look at cards right after this.
        QTRY_VERIFY(m_page->contentShown() != nullptr && m_page->header()->subtitleLabel()->text().contains("items"));
    }

private Q_SLOTS:
    void init() { m_rig = std::make_unique<MenuItemsRig>(); }
    void cleanup()
    {
        // The page goes while the context it was built on still exists. Deleting null does
        // nothing, which covers tests that never open a page.
        delete m_page;
        m_page = nullptr;
        m_rig.reset();
    }

    void showsTheItemsWithTheirCounts()
    {
        // The rig serves four items from the start, so a changed list must be served again before
        // the page opens. With i3 unavailable, four items leave three available.
        m_rig->items[2] = MenuItemsRig::item("i3", 3, "Masala Dosa", {{"isCurrentlyAvailable", false}});
        m_rig->serve();
        openPage();
        QCOMPARE(m_page->header()->subtitleLabel()->text(), QStringLiteral("4 items • 3 available"));
        QCOMPARE(shownIds(*m_page), (QStringList{"i1", "i2", "i3", "i4"}));
        QCOMPARE(m_page->contentShown(), m_page->grid());
        QVERIFY(m_page->deleteAllButton()->isVisibleTo(m_page));
        // The number of columns follows from the width, which openPage takes from the rig's
        // window. Another window size may need another number here.
        QCOMPARE(m_page->grid()->columnCount(), 3);
        QVERIFY(m_page->grid()->cardFor("i1"));
    }

    void emptyOutletShowsNoItemsAndNoDeleteAll()
    {
        m_rig->items = {};
        m_rig->serve();
        openPage();
        QCOMPARE(m_page->header()->subtitleLabel()->text(), QStringLiteral("0 items • 0 available"));
        QVERIFY(!m_page->deleteAllButton()->isVisibleTo(m_page));
        // contentShown gives the widget that stands in the content area, so the cast proves that
        // the empty card has taken the grid's place.
        auto *empty = qobject_cast<EmptyStateCard *>(m_page->contentShown());
        QVERIFY(empty);
        QVERIFY(showsText(empty, "No menu items yet"));
        QVERIFY(showsText(empty, "Add your first menu item to get started"));
    }

    void searchAndFiltersNarrowTheGrid()
    {
        openPage();
        // Blanks at the ends and letter case must not matter: "  DAL " still finds "Dal Makhani",
        // which is i2.
        QTest::keyClicks(m_page->filterBar()->searchBox(), QStringLiteral("  DAL "));
        QCOMPARE(shownIds(*m_page), QStringList{"i2"});
        // keyClicks adds to what is already in the box, so the first search has to go before the
        // second is typed.
        m_page->filterBar()->searchBox()->clear();
        QTest::keyClicks(m_page->filterBar()->searchBox(), QStringLiteral("nothing like it"));
        auto *empty = qobject_cast<EmptyStateCard *>(m_page->contentShown());
        QVERIFY(empty);
        QVERIFY(showsText(empty, "No items found"));
        QVERIFY(showsText(empty, "Try adjusting your search or filters"));
        // The counts ignore the search.
        QCOMPARE(m_page->header()->subtitleLabel()->text(), QStringLiteral("4 items • 4 available"));
        // Still the one read from opening the page: searching works on the list already loaded and
        // asks the server for nothing.
        QCOMPARE(m_rig->requests("GET", "/api/menu-item"), 1);
    }

    void choosingACategoryResetsTheSubcategory()
    {
        openPage();
        ItemsFilterBar *bar = m_page->filterBar();
        // With no category chosen there is nothing to pick a subcategory from, so the menu starts
        // disabled.
        QVERIFY(!bar->subcategoryMenu()->isEnabled());
        // Emitting the bar's signals stands in for picking from the popup menus and takes the same
        // path into the page's filters.
        Q_EMIT bar->categoryChosen(QStringLiteral("m1"));
        QVERIFY(bar->subcategoryMenu()->isEnabled());
        QCOMPARE(bar->subcategoryMenu()->labels(), (QStringList{"All Subcategories", "Curries", "Breads"}));
        Q_EMIT bar->subcategoryChosen(QStringLiteral("s1"));
        QCOMPARE(m_page->filters().subcategory, QStringLiteral("s1"));
        // Index 0 is the "All Subcategories" entry, so s1, the first real one, is index 1.
        QCOMPARE(bar->subcategoryMenu()->selectedIndex(), 1);
        // s1 was offered under m1. If it stayed set after the change to m2, the filter could hold
        // a subcategory that the new menu doesn't offer, so both the filter and the menu must go
        // back to "all".
        Q_EMIT bar->categoryChosen(QStringLiteral("m2"));
        QCOMPARE(m_page->filters().subcategory, QStringLiteral("all"));
        QCOMPARE(bar->subcategoryMenu()->selectedIndex(), 0);
        QCOMPARE(bar->dietMenu()->labels(), (QStringList{"All Types", "Veg", "Non-Veg", "Jain", "Vegan", "Half Jain"}));
    }

    // The first of four dragged onto the third: shown at once as 2, 3, 1, 4; three PUTs, not four.
    void dropReordersLocallyAndSendsOnlyChangedPositions()
    {
        // Held replies leave the changes unanswered, so the order seen after the drop can only be
        // the local one. i4 is routed as well, so a needless fourth PUT would show up in the held
        // count.
        for (const char *id : {"i1", "i2", "i3", "i4"})
            m_rig->api.server.route("PUT", QStringLiteral("/api/menu-item/") + id,
                                    ScriptedReply::json(200, QJsonObject{}).held());
        openPage();
        QVERIFY(dropCard(*m_page, "i1", "i3"));
        // i1 is taken out, leaving i2, i3, i4, and goes in at index 2, where i3 had been. Counted
        // from 1, i2 moves from 2 to 1, i3 from 3 to 2 and i1 from 1 to 3; i4 stays at 4 and needs
        // no request.
        QCOMPARE(shownIds(*m_page), (QStringList{"i2", "i3", "i1", "i4"}));
        QTRY_COMPARE(m_rig->api.server.heldCount(), 3);
        QCOMPARE(bodyOf(m_rig->api.server.requestsTo("PUT", "/api/menu-item/i2").value(0)), (QJsonObject{{"order", 1}}));
        QCOMPARE(bodyOf(m_rig->api.server.requestsTo("PUT", "/api/menu-item/i3").value(0)), (QJsonObject{{"order", 2}}));
        QCOMPARE(bodyOf(m_rig->api.server.requestsTo("PUT", "/api/menu-item/i1").value(0)), (QJsonObject{{"order", 3}}));
        QCOMPARE(m_rig->requests("PUT", "/api/menu-item/i4"), 0);
        // No reading while the PUTs are still open: the server could answer with a half-saved
        // order.
        QCOMPARE(m_rig->requests("GET", "/api/menu-item"), 1);

        // The server now holds the new order; once read again it replaces the local one.
        m_rig->items = {MenuItemsRig::item("i2", 1, "Dal Makhani"), MenuItemsRig::item("i3", 2, "Masala Dosa"),
                        MenuItemsRig::item("i1", 3, "Paneer Tikka"), MenuItemsRig::item("i4", 4, "Gulab Jamun")};
        m_rig->serve();
        m_rig->api.server.releaseHeld();
        // The request is counted when it reaches the server, before its answer is back at the
        // page. The end of the local order therefore needs a wait of its own.
        QTRY_COMPARE(m_rig->requests("GET", "/api/menu-item"), 2);
        QTRY_VERIFY(!m_page->localOrder());
        QCOMPARE(shownIds(*m_page), (QStringList{"i2", "i3", "i1", "i4"}));
        QVERIFY(!m_rig->toasts->current());
    }

    void failedReorderShowsOneToastAndRereads()
    {
        // Moving i3 up to the first place changes the positions of i1, i2 and i3 but not of i4, so
        // three routes are enough.
        for (const char *id : {"i1", "i2", "i3"})
            m_rig->api.server.route("PUT", QStringLiteral("/api/menu-item/") + id, ScriptedReply::json(500, QJsonObject{}));
        openPage();
        QVERIFY(dropCard(*m_page, "i3", "i1"));
        QTRY_COMPARE(m_rig->requests("GET", "/api/menu-item"), 2);
        QCOMPARE(m_rig->toasts->current()->title, QStringLiteral("Failed to save order"));
        QVERIFY(m_rig->toasts->current()->isError);
        // Three requests fail, yet no second message may be waiting behind the one shown.
        QCOMPARE(m_rig->toasts->waitingCount(), 0);
        QTRY_VERIFY(!m_page->localOrder());
        QCOMPARE(shownIds(*m_page), (QStringList{"i1", "i2", "i3", "i4"}));
    }

    // Nothing was saved and nothing new could be read: the grid goes back to the last list read.
    void failedReorderWhoseRereadFailsShowsTheLastListRead()
    {
        for (const char *id : {"i1", "i2", "i3"})
            m_rig->api.server.route("PUT", QStringLiteral("/api/menu-item/") + id, ScriptedReply::json(500, QJsonObject{}));
        openPage();
        // Swapped in only after openPage, because the first read must succeed for there to be a
        // list to go back to.
        m_rig->api.server.route("GET", "/api/menu-item", ScriptedReply::json(400, QJsonObject{{"message", "Database down"}}));
        QVERIFY(dropCard(*m_page, "i3", "i1"));
        // The local order shows at once, so the later return to the old order is a real change and
        // not a drop that did nothing.
        QCOMPARE(shownIds(*m_page), (QStringList{"i3", "i1", "i2", "i4"}));
        QTRY_COMPARE(m_rig->requests("GET", "/api/menu-item"), 2);
        QTRY_VERIFY(!m_page->localOrder());
        QCOMPARE(shownIds(*m_page), (QStringList{"i1", "i2", "i3", "i4"}));
        // A failed read replaces the content with an error only if there is no earlier list; here
        // the grid has to stay.
        QCOMPARE(m_page->contentShown(), m_page->grid());
        QVERIFY(m_page->grid()->cardFor("i1"));
        QCOMPARE(m_rig->toasts->current()->title, QStringLiteral("Failed to save order"));
    }

    void dropThatMovesNothingIsRefused_data()
    {
        QTest::addColumn<QByteArray>("payload");
        // "self" is only a marker: the cards don't exist while the rows are built, so the test
        // takes the real drag data from the card later. The next row puts a bare id under the
        // card's own mime type, and the empty one stands for a drag with text only.
        QTest::newRow("a card onto itself") << QByteArray("self");
        QTest::newRow("another program's drag") << QByteArray("i1");
        QTest::newRow("plain text") << QByteArray();
    }
    void dropThatMovesNothingIsRefused()
    {
        QFETCH(QByteArray, payload);
        openPage();
        MenuItemCard *target = m_page->grid()->cardFor("i2");
        std::unique_ptr<QMimeData> data;
        if (payload == "self") {
            data.reset(target->dragData());
        } else {
            data = std::make_unique<QMimeData>();
            if (payload.isEmpty())
                data->setText(QStringLiteral("i1"));
            else
                data->setData(QLatin1String(MenuItemCard::dragMimeType), payload);
        }
        // Set up before the events, since a spy records only what is emitted after it was made.
        QSignalSpy asked(target, &MenuItemCard::reorderRequested);
        QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // A drag that would be refused must not look welcome, so the card stays unmarked already
        // on entering.
        QVERIFY(!target->isHighlighted());
        QDropEvent drop(QPointF(10, 10), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QCOMPARE(asked.count(), 0);
        QVERIFY(!m_page->localOrder());
        // That nothing is sent can't be waited for, so a stray request gets a short time to arrive
        // before the record is searched for a PUT to any path.
        QTest::qWait(20);
        for (const RecordedRequest &request : m_rig->api.server.requests())
            QVERIFY(request.method != "PUT");
    }

    void availabilityButtonFlipsTheManualSwitch_data()
    {
        QTest::addColumn<QJsonObject>("schedule");
        QTest::addColumn<bool>("sent");
        // A schedule without isAvailable counts as switched on, so the first click sends false,
        // just as for an explicit true.
        QTest::newRow("unset hides") << QJsonObject{{"type", "daily"}, {"startTime", "09:00"}} << false;
        QTest::newRow("on hides") << QJsonObject{{"type", "always"}, {"isAvailable", true}} << false;
        QTest::newRow("off shows") << QJsonObject{{"type", "always"}, {"isAvailable", false}} << true;
    }
    void availabilityButtonFlipsTheManualSwitch()
    {
        QFETCH(QJsonObject, schedule);
        QFETCH(bool, sent);
        m_rig->items = {MenuItemsRig::item("i1", 1, "Tea", {{"availability", schedule}})};
        m_rig->serve();
        m_rig->api.server.route("PUT", "/api/menu-item/i1", ScriptedReply::json(200, QJsonObject{}));
        openPage();
        m_page->grid()->cardFor("i1")->availabilityButton()->click();
        QTRY_COMPARE(m_rig->requests("PUT", "/api/menu-item/i1"), 1);
        // The whole schedule goes back with only the switch changed. For the first row that is
        // type "daily", startTime "09:00" and isAvailable false; sending the switch alone would
        // fail here.
        QJsonObject expected = schedule;
        expected.insert("isAvailable", sent);
        QCOMPARE(bodyOf(m_rig->api.server.requestsTo("PUT", "/api/menu-item/i1").first()),
                 (QJsonObject{{"availability", expected}}));
        QTRY_COMPARE(m_rig->requests("GET", "/api/menu-item"), 2);
    }

    void failedAvailabilityChangeShowsTheMessageAndKeepsTheList()
    {
        m_rig->api.server.route("PUT", "/api/menu-item/i1", ScriptedReply::json(409, QJsonObject{{"message", "Locked"}}));
        openPage();
        m_page->toggleAvailability("i1");
        QTRY_VERIFY(m_rig->toasts->current());
        QCOMPARE(m_rig->toasts->current()->title, QStringLiteral("Locked"));
        // A refused change leaves the list as it was, so there is no second read, unlike after a
        // success.
        QCOMPARE(m_rig->requests("GET", "/api/menu-item"), 1);
    }

    void deleteAsksFirst()
    {
        m_rig->api.server.route("DELETE", "/api/menu-item/i2", ScriptedReply::json(200, QJsonObject{}));
        openPage();
        m_page->grid()->cardFor("i2")->deleteButton()->click();
        // The dialog is looked up from the window, as it lies over the page.
        auto *dialog = m_rig->window.findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        bool named = false;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            named |= label->text() == QStringLiteral("This will permanently delete \"Dal Makhani\". This action cannot be undone.");
        QVERIFY(named);
        dialog->cancelButton()->click();
        // Gives a wrongly sent DELETE time to reach the server before its absence is checked.
        QTest::qWait(20);
        QCOMPARE(m_rig->requests("DELETE", "/api/menu-item/i2"), 0);

        // The same question opened through the page's own method, this time confirmed. Only now
        // may the DELETE go out, followed by a new read of the list.
        m_page->confirmDeleteItem("i2");
        QTRY_VERIFY(m_rig->window.findChild<ConfirmDialog *>());
        m_rig->window.findChild<ConfirmDialog *>()->confirmButton()->click();
        QTRY_COMPARE(m_rig->requests("DELETE", "/api/menu-item/i2"), 1);
        QTRY_COMPARE(m_rig->requests("GET", "/api/menu-item"), 2);
    }

    void deleteAllNeedsTheTypedWord()
    {
        m_rig->api.server.route("DELETE", "/api/menu-item/clear", ScriptedReply::json(200, QJsonObject{}));
        openPage();
        m_page->deleteAllButton()->click();
        auto *dialog = m_rig->window.findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        // The word must match in case too: "delete" keeps the button disabled, "DELETE" enables
        // it.
        dialog->wordField()->setText(QStringLiteral("delete"));
        QVERIFY(!dialog->isConfirmEnabled());
        dialog->wordField()->setText(QStringLiteral("DELETE"));
        QVERIFY(dialog->isConfirmEnabled());
        dialog->confirmButton()->click();
        QTRY_COMPARE(m_rig->requests("DELETE", "/api/menu-item/clear"), 1);
        // The request must carry no query at all, not even an empty filter parameter.
        QVERIFY(m_rig->api.server.requestsTo("DELETE", "/api/menu-item/clear").first().query.isEmpty());
        QTRY_VERIFY(m_rig->toasts->current());
        QCOMPARE(m_rig->toasts->current()->title, QStringLiteral("All menu items deleted."));
    }

    // The question belongs to the page, but a change once sent ends as it would on the page:
    // the outlet's list is read again on the next visit, and the toast is shown.
    void aSentChangeFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("isError");
        // An empty toast text means that none may appear. A single switch or delete succeeds
        // silently, while deleting everything is announced; a refusal shows the server's message
        // as an error.
        QTest::newRow("availability switch") << "availability" << 200 << "" << false;
        QTest::newRow("availability switch refused") << "availability" << 409 << "Locked" << true;
        QTest::newRow("delete") << "delete" << 200 << "" << false;
        QTest::newRow("delete refused") << "delete" << 409 << "Locked" << true;
        QTest::newRow("delete all") << "delete all" << 200 << "All menu items deleted." << false;
        QTest::newRow("delete all refused") << "delete all" << 409 << "Locked" << true;
    }
    void aSentChangeFinishesWhenThePageIsLeft()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(bool, isError);
        const QByteArray method = action == "availability" ? "PUT" : "DELETE";
        const QString path = action == "delete all" ? "/api/menu-item/clear" : "/api/menu-item/i2";
        const QJsonObject answer = status == 200 ? QJsonObject{} : QJsonObject{{"message", "Locked"}};
        // The answer is held so that the page can be deleted after the request has gone out and
        // before its result is known.
        m_rig->api.server.route(method, path, ScriptedReply::json(status, answer).held());
        openPage();
        if (action == "availability") {
            clickInLoop(m_page->grid()->cardFor("i2")->availabilityButton());
        } else {
            clickInLoop(action == "delete" ? static_cast<QWidget *>(m_page->grid()->cardFor("i2")->deleteButton())
                                           : m_page->deleteAllButton());
            auto *confirm = m_rig->window.findChild<ConfirmDialog *>();
            QVERIFY(confirm);
            if (action == "delete all")
                QTest::keyClicks(confirm->wordField(), "DELETE");
            clickInLoop(confirm->confirmButton());
        }
        // The request must have arrived before the page goes, or the test would be about a change
        // that was never sent.
        QTRY_COMPARE(m_rig->api.server.heldCount(), 1);
        QCOMPARE(m_rig->requests(method, path), 1);

        delete m_page;
        m_page = nullptr;
        const QueryCache &cache = m_rig->context.read(queryCacheProvider);
        const QString itemsKey = menuItemsProvider.keyOf(std::nullopt);
        // Establishes that the list is cached before the answer, so its absence later is the work
        // of the finished change.
        QVERIFY(cache.contains(itemsKey));
        m_rig->api.server.releaseHeld();
        // Success drops the cached list although no page is there to read it again. A refusal
        // changed nothing, so the entry stays.
        if (status == 200)
            QTRY_VERIFY(!cache.contains(itemsKey));
        if (toast.isEmpty()) {
            QVERIFY(!m_rig->toasts->current());
        } else {
            QTRY_VERIFY(m_rig->toasts->current());
            QCOMPARE(m_rig->toasts->current()->title, toast);
            QCOMPARE(m_rig->toasts->current()->isError, isError);
        }
        // For a refusal this comes after the toast, when the answer has been dealt with, so an
        // entry still present was really kept.
        QCOMPARE(cache.contains(itemsKey), status != 200);

        const int reads = m_rig->requests("GET", "/api/menu-item");
        openPage();
        // After a success the new page finds no cached list and reads once more. After a refusal
        // it shows the cached one and sends nothing.
        QCOMPARE(m_rig->requests("GET", "/api/menu-item"), status == 200 ? reads + 1 : reads);
    }

    void failedFirstReadOffersTryAgain()
    {
        m_rig->api.server.route("GET", "/api/menu-item", ScriptedReply::json(400, QJsonObject{{"message", "Database down"}}));
        // Not opened through openPage, which waits for a subtitle with a count that a failed read
        // doesn't bring. The page is made before the window is shown and so appears along with it.
        m_page = new MenuItemsPage(m_rig->context, &m_rig->window);
        m_page->resize(m_rig->window.size());
        m_rig->window.show();
        // Looks the error up anew on each call, because the content is null before the first
        // answer and may be exchanged after a retry.
        auto findError = [this] { return m_page->contentShown() ? m_page->contentShown()->findChild<ErrorState *>() : nullptr; };
        QTRY_VERIFY(findError());
        QCOMPARE(findError()->message(), QStringLiteral("Database down"));
        QCOMPARE(m_page->header()->subtitleLabel()->text(), QStringLiteral("Dishes and drinks guests can order"));
        // The good reply has to be in place before the click, since the retry reads straight away.
        m_rig->serve();
        findError()->retryButton()->click();
        QTRY_COMPARE(m_page->contentShown(), m_page->grid());
        QCOMPARE(shownIds(*m_page).size(), 4);
    }

    // More rows than a widget can be tall (16,777,215 px): the page still scrolls to each of them.
    void everyItemCanBeScrolledToPastTheWidgetHeightLimit()
    {
        PageScaffold page;
        auto *grid = new MenuItemGrid;
        page.addSection(grid);
        page.resize(600, 800); // one column
        page.show();
        MenuItem sample;
        sample.name = QStringLiteral("Dish");
        // The division gives the rows that just fit the limit, and 2000 more go clearly past it.
        // With rows of 100 px, for example, that is 167,772 + 2000 = 169,772 rows, or about
        // 16,977,200 px.
        const int count = QWIDGETSIZE_MAX / (MenuItemCard::heightFor(sample, {}, page.contentWidth()) + MenuItemGrid::gap) + 2000;
        QList<MenuItem> items(count, sample);
        QList<MenuItemGrid::Entry> entries;
        entries.reserve(count);
        for (int i = 0; i < count; ++i) {
            // The list has its full size before the first pointer into it is taken, so no item
            // moves while entries point at them.
            items[i].id = QStringLiteral("i%1").arg(i);
            entries.append(MenuItemGrid::Entry{&items.at(i), ItemAvailability{}});
        }
        grid->setEntries(entries, true);
        settle();
        QCOMPARE(grid->columnCount(), 1);
        QVERIFY(grid->fullHeight() > QWIDGETSIZE_MAX);
        // Measured again with the width the grid really got, because the positions below must be
        // right to the pixel even at the largest index.
        const int rowHeight = MenuItemCard::heightFor(sample, {}, grid->width()) + MenuItemGrid::gap;

        const int top = PageScaffold::sideMarginFor(600); // where the grid starts in the page
        QScrollBar *bar = page.verticalScrollBar();
        // The first row, the middle, one 500 rows past the limit and the last but one: errors from
        // the limit would show only in the later ones.
        for (int index : {0, count / 2, count - 1500, count - 2}) {
            // Scrolls the row's upper edge to the top of the viewport, which is why each card must
            // then be at y = 0.
            bar->setValue(top + index * rowHeight);
            settle();
            const MenuItemCard *card = grid->cardFor(QStringLiteral("i%1").arg(index));
            QVERIFY2(card, qPrintable(QString::number(index)));
            QVERIFY(card->isVisible());
            QCOMPARE(card->mapTo(page.viewport(), QPoint(0, 0)).y(), 0);
        }
        bar->setValue(bar->maximum());
        settle();
        const MenuItemCard *last = grid->cardFor(QStringLiteral("i%1").arg(count - 1));
        QVERIFY(last);
        // At the far end the last card's lower edge stops short of the viewport's by the page
        // margin and one section gap, so nothing is cut off and no empty stretch follows.
        QCOMPARE(last->mapTo(page.viewport(), QPoint(0, last->height())).y(), page.viewport()->height() - top - PageScaffold::sectionGap);
    }

    void moreMenuOffersImportAndExport()
    {
        openPage();
        QStringList entries;
        for (const QAction *action : m_page->moreMenu()->actions())
            entries.append(action->text());
        // Compared as a list, so an extra, missing or reordered entry fails.
        QCOMPARE(entries, (QStringList{"Import CSV", "Export CSV"}));
    }
};

// The class with Q_OBJECT stands in a source file and not in a header, so its generated moc code
// has to be included below.
QTEST_MAIN(TestMenuItemsPage)
#include "tst_menuitemspage.moc"
