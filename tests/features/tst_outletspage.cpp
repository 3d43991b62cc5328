/*
 * Drives the whole outlets page against a scripted server: card order, moves, the main outlet, the
 * active switch, deletion, menu export and the form opened from the page. A test starts from a
 * PageFixture, changes routes as needed and, in the common case, calls open(), which builds the
 * page and waits for its cards. After an action the tests look at the requests the server
 * recorded, at the toast and at how often the outlet list was read, where the first load counts as
 * one. Replies marked held stop an action halfway, so that the state in between can be checked
 * before releaseHeld lets it go on.
 */
#include "core/menu/menuqueries.h"
#include "features/outlets/outletband.h"
#include "features/outlets/outletcard.h"
#include "features/outlets/outletformdialog.h"
#include "features/outlets/outletspage.h"
#include "outletsrig.h"
#include "support/inloop.h"
#include "support/scriptedfiledialogs.h"
#include "ui/appbutton.h"
#include "ui/appswitch.h"
#include "ui/badgechip.h"
#include "ui/colorfield.h"
#include "ui/confirmdialog.h"
#include "ui/emptystate.h"
#include "ui/emptystatecard.h"
#include "ui/filedialogs.h"
#include "ui/modaloverlay.h"
#include "ui/skeletonlines.h"
#include "ui/wrappinglabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

// Lets ScriptedReply be a column of the data tables and be fetched from them. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(ScriptedReply)

namespace {

const QString mainFirst = QStringLiteral("The main outlet always shows first");

// The main outlet (sent last, with the largest sortOrder), a bar and a cafe.
QJsonArray threeOutlets()
{
    return {outletJson("bar", "Poolside Bar", 1), outletJson("cafe", "Lobby Cafe", 2),
            outletJson("main", "Terrace Kitchen", 7, true)};
}

struct PageFixture : OutletsRig
{
    // Null until open() or a test builds the page, which leaves time to add or replace routes
    // before the first request.
    OutletsPage *page = nullptr;

    explicit PageFixture(const QJsonArray &outlets = threeOutlets())
    {
        // The default reply to a list read. A later route for the same path takes its place, which
        // the tests with a held or failing read rely on.
        server().route("GET", "/api/outlets", ScriptedReply::json(200, outlets));
    }

    // Waits for at least one card, so the tests with an empty or failing list build the page
    // themselves. It can run again after the old page is deleted. A failed check leaves only this
    // function, and the test goes on.
    void open()
    {
        page = new OutletsPage(context, &window);
        page->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!page->cards().isEmpty());
    }

    QStringList shownNames() const
    {
        QStringList names;
        for (const OutletCard *card : page->cards())
            names.append(card->nameLabel()->text());
        return names;
    }

    // Searches the present cards by id, so the result fits the list as it now stands. An id that
    // is not listed gives null.
    OutletCard *card(const QString &id) const
    {
        for (OutletCard *card : page->cards()) {
            if (card->outlet().id == id)
                return card;
        }
        return nullptr;
    }

    int outletReads() const { return api.server.count("GET", "/api/outlets"); }

    // Searches the window's children at every depth and returns the last visible T, or null. The
    // visibility check skips objects that still exist but are hidden.
    template <typename T>
    T *shown() const
    {
        T *found = nullptr;
        for (T *candidate : window.findChildren<T *>()) {
            if (candidate->isVisible())
                found = candidate;
        }
        return found;
    }

    void answerConfirmation(bool confirm)
    {
        QTRY_VERIFY(shown<ConfirmDialog>());
        ConfirmDialog *dialog = shown<ConfirmDialog>();
        (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
        QTRY_VERIFY(!shown<ConfirmDialog>());
    }
};

} // namespace

class TestOutletsPage : public QObject
{
    Q_OBJECT

private:
    // The outlet Bar's form, opened with its settings button, with text typed over the primary
    // colour (no Return); none when the form did not open.
    static OutletFormDialog *typedPrimaryColour(PageFixture &f, const char *text)
    {
        f.open();
        clickInLoop(f.card("bar")->settingsButton());
        // QTRY_VERIFY expands to a bare return, which a function returning a pointer cannot have,
        // so the wait is written out and the callers check for null.
        if (!QTest::qWaitFor([&f] { return f.shown<OutletFormDialog>() != nullptr; }))
            return nullptr;
        OutletFormDialog *form = f.shown<OutletFormDialog>();
        QLineEdit *primary = form->colorFields().first()->lineEdit();
        primary->setFocus();
        primary->selectAll();
        QTest::keyClicks(primary, text);
        return form;
    }

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    // The server sends main last with sortOrder 7, yet it leads; the other two follow as 1 and 2.
    // The badge is the position on the page counted from one, not the sortOrder.
    void theMainOutletLeadsAndTheBadgesFollow()
    {
        PageFixture f;
        f.open();
        QCOMPARE(f.shownNames(), (QStringList{"Terrace Kitchen", "Poolside Bar", "Lobby Cafe"}));
        QCOMPARE(f.card("main")->band()->badgeText(), QStringLiteral("1 Main"));
        QCOMPARE(f.card("bar")->band()->badgeText(), QStringLiteral("2"));
        QCOMPARE(f.card("cafe")->band()->badgeText(), QStringLiteral("3"));
    }

    void moveButtonsFollowTheRules()
    {
        PageFixture f;
        f.open();
        OutletCard *main = f.card("main");
        QVERIFY(!main->upButton()->isEnabled() && !main->downButton()->isEnabled());
        QCOMPARE(main->upButton()->toolTip(), mainFirst);
        QCOMPARE(main->downButton()->toolTip(), mainFirst);
        QVERIFY(!main->makeMainButton()->isVisible() && !main->deleteButton()->isVisible());

        OutletCard *bar = f.card("bar");
        // Bar stands right below the main outlet, so moving up would displace that one; the button
        // is off but keeps its plain tooltip. Cafe is last, so only its down button is off.
        QVERIFY(!bar->upButton()->isEnabled() && bar->downButton()->isEnabled());
        QCOMPARE(bar->upButton()->toolTip(), QStringLiteral("Move up"));
        OutletCard *cafe = f.card("cafe");
        QVERIFY(cafe->upButton()->isEnabled() && !cafe->downButton()->isEnabled());
        QCOMPARE(cafe->downButton()->toolTip(), QStringLiteral("Move down"));
    }

    void aMovedCardStaysUntilTheListIsReadAgain()
    {
        PageFixture f;
        f.server().route("PUT", "/api/outlets/reorder", ScriptedReply::json(200, QJsonObject()).held());
        f.open();
        f.card("bar")->downButton()->click();
        // Checked with no wait: the card moves on the press, before the reply, and the badges are
        // numbered anew.
        QCOMPARE(f.shownNames(), (QStringList{"Terrace Kitchen", "Lobby Cafe", "Poolside Bar"}));
        QCOMPARE(f.card("bar")->band()->badgeText(), QStringLiteral("3"));
        QTRY_COMPARE(f.api.server.heldCount(), 1);
        QCOMPARE(f.api.server.requestsTo("PUT", "/api/outlets/reorder").first().jsonBody(),
                 QJsonValue(QJsonObject{{"order", QJsonArray{"main", "cafe", "bar"}}}));

        // The list is read again after the save; meanwhile the moved card stays put. Once
        // read, the server's order shows, whatever it is (here the old one).
        f.server().route("GET", "/api/outlets", ScriptedReply::json(200, threeOutlets()).held());
        // Releases the reorder reply. The request held next is the second read of the list, as the
        // count of reads shows.
        f.api.server.releaseHeld();
        QTRY_COMPARE(f.api.server.heldCount(), 1);
        QCOMPARE(f.outletReads(), 2);
        QCOMPARE(f.shownNames(), (QStringList{"Terrace Kitchen", "Lobby Cafe", "Poolside Bar"}));
        f.api.server.releaseHeld();
        QTRY_COMPARE(f.shownNames(), (QStringList{"Terrace Kitchen", "Poolside Bar", "Lobby Cafe"}));
        QVERIFY(!f.toast());
    }

    void aFailedMoveGoesBackAtOnce()
    {
        PageFixture f;
        f.server().route("PUT", "/api/outlets/reorder", ScriptedReply::json(500, QJsonObject{{"message", "Down"}}));
        f.open();
        f.card("cafe")->upButton()->click();
        QCOMPARE(f.shownNames(), (QStringList{"Terrace Kitchen", "Lobby Cafe", "Poolside Bar"}));
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Could not reorder"));
        QVERIFY(f.toast()->isError);
        // No wait here: the old order has to be back once the toast shows, without waiting for the
        // second read, which is checked afterwards.
        QCOMPARE(f.shownNames(), (QStringList{"Terrace Kitchen", "Poolside Bar", "Lobby Cafe"}));
        QTRY_COMPARE(f.outletReads(), 2);
    }

    void aMoveOutsideTheRangeSendsNothing()
    {
        PageFixture f;
        f.open();
        // In turn: bar into the place of main, main itself downwards, and the last card past the
        // end. The buttons for these moves are disabled, so the method is called directly.
        f.page->moveOutlet(1, -1);
        f.page->moveOutlet(0, 1);
        f.page->moveOutlet(2, 1);
        QCOMPARE(f.shownNames(), (QStringList{"Terrace Kitchen", "Poolside Bar", "Lobby Cafe"}));
        QCOMPARE(f.api.server.count("PUT", "/api/outlets/reorder"), 0);
    }

    void makingAnOutletMainDiscardsTheListsWithoutAnOutlet()
    {
        PageFixture f;
        f.server().route("PUT", "/api/outlets/bar/main", ScriptedReply::json(200, QJsonObject()));
        f.server().route("GET", "/api/menu-item", ScriptedReply::json(200, QJsonArray{}));
        f.open();
        QObject menuPage;
        // The same list under two keys, one without an outlet and one for bar. Watching both with
        // empty callbacks loads them and keeps them in use, so a later discard shows up as a new
        // request.
        auto byNone = menuItemsProvider(f.context, std::nullopt);
        auto byBar = menuItemsProvider(f.context, QStringLiteral("bar"));
        byNone->watch(&menuPage, [] {});
        byBar->watch(&menuPage, [] {});
        QTRY_VERIFY(byNone->status() == QueryStatus::data && byBar->status() == QueryStatus::data);
        const int itemReads = f.api.server.count("GET", "/api/menu-item");

        f.card("bar")->makeMainButton()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Poolside Bar is now the main outlet"));
        QCOMPARE(f.toast()->detail, QStringLiteral("Guests who open the menu without picking an outlet land here."));
        QVERIFY(!f.toast()->isError);
        // The menu pages read the main outlet's menu again; the bar's own key stays.
        QTRY_COMPARE(f.api.server.count("GET", "/api/menu-item"), itemReads + 1);
        QTRY_VERIFY(byNone->status() == QueryStatus::data);
        // One more read and its empty query together show that it was the list without an outlet
        // that was fetched again.
        QCOMPARE(f.api.server.requestsTo("GET", "/api/menu-item").last().query.isEmpty(), true);
        QTRY_COMPARE(f.outletReads(), 2);
    }

    void aRefusedMainOutletSaysWhy()
    {
        PageFixture f;
        f.server().route("PUT", "/api/outlets/cafe/main",
                         ScriptedReply::json(400, QJsonObject{{"message", "Activate this outlet first."}}));
        f.server().route("GET", "/api/menu-item", ScriptedReply::json(200, QJsonArray{}));
        f.open();
        QObject menuPage;
        auto byNone = menuItemsProvider(f.context, std::nullopt);
        byNone->watch(&menuPage, [] {});
        QTRY_VERIFY(byNone->status() == QueryStatus::data);

        // Called directly so that the task itself can be watched: the refusal must not fail the
        // task, since the page turns it into an error toast with the server's message.
        VoidTaskProbe making(f.page->makeMainOutlet(f.card("cafe")->outlet()));
        QTRY_VERIFY(making.isDone());
        QVERIFY(!making.failed());
        QCOMPARE(f.toast()->title, QStringLiteral("Could not change the main outlet"));
        QCOMPARE(f.toast()->detail, QStringLiteral("Activate this outlet first."));
        QVERIFY(f.toast()->isError);
        // Still the single first read: a refused change leaves the menu list alone, though the
        // outlet list is read again.
        QCOMPARE(f.api.server.count("GET", "/api/menu-item"), 1);
        QTRY_COMPARE(f.outletReads(), 2);
    }

    // Both rows expect a second read of the list; an empty toast text means that no toast may
    // show.
    void theActiveSwitchSendsOnlyActive_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("saved") << ScriptedReply::json(200, outletJson("bar", "Poolside Bar", 1)) << QString();
        QTest::newRow("refused") << ScriptedReply::json(500, QJsonObject{{"message", "Down"}})
                                 << QStringLiteral("Could not update outlet");
    }
    void theActiveSwitchSendsOnlyActive()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, toast);
        PageFixture f;
        f.server().route("PUT", "/api/outlets/bar", reply);
        f.open();
        AppSwitch *active = f.card("bar")->activeSwitch();
        QTest::mouseClick(active, Qt::LeftButton);
        QTRY_COMPARE(f.outletReads(), 2);
        // Only the changed field goes out, unlike a save in the form, which puts the whole outlet
        // to the same path.
        QCOMPARE(f.api.server.requestsTo("PUT", "/api/outlets/bar").first().jsonBody(),
                 QJsonValue(QJsonObject{{"active", false}}));
        // The switch shows the listed value: the list read again still says active.
        QVERIFY(f.card("bar")->activeSwitch()->isOn());
        QCOMPARE(f.toast() ? f.toast()->title : QString(), toast);
    }

    // The reads column is the total after the action: a cancelled question leaves it at the first
    // load's 1, while a confirmed deletion reads the list again even when the server refuses it,
    // which gives 2.
    void deletingAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("reads");
        QTest::newRow("cancelled") << false << ScriptedReply::json(200, QJsonObject()) << QString() << QString() << 1;
        QTest::newRow("deleted") << true << ScriptedReply::json(200, QJsonObject()) << "Outlet deleted" << QString() << 2;
        QTest::newRow("refused") << true
                                 << ScriptedReply::json(409, QJsonObject{{"message", "This outlet still has menu items."}})
                                 << "Could not delete" << "This outlet still has menu items." << 2;
    }
    void deletingAsksFirst()
    {
        QFETCH(bool, confirm);
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QFETCH(int, reads);
        PageFixture f;
        f.server().route("DELETE", "/api/outlets/bar", reply);
        f.open();
        AppButton *remove = f.card("bar")->deleteButton();
        remove->click();
        QTRY_VERIFY(f.shown<ConfirmDialog>());
        QVERIFY(remove->isRunning());
        bool titled = false;
        for (QLabel *label : f.window.findChildren<QLabel *>())
            titled = titled || label->text() == QStringLiteral("Delete \"Poolside Bar\"?");
        QVERIFY(titled);
        f.answerConfirmation(confirm);

        QTRY_VERIFY(!remove->isRunning());
        QCOMPARE(f.api.server.count("DELETE", "/api/outlets/bar"), confirm ? 1 : 0);
        QTRY_COMPARE(f.outletReads(), reads);
        QCOMPARE(f.toast() ? f.toast()->title : QString(), title);
        if (f.toast())
            QCOMPARE(f.toast()->detail, detail);
    }

    void aRunningExportHoldsOnlyItsOwnCard()
    {
        PageFixture f;
        // Overrides the provider of the save dialog, so the export needs no user, and counts how
        // often it was opened.
        ScriptedSaveDialog saveDialog;
        f.context.overrideWith(saveFileDialogProvider, saveDialog);
        f.server().route("GET", "/api/menu/export", ScriptedReply::text(200, "name,price\n", "text/csv").held());
        f.open();
        AppButton *barExport = f.card("bar")->exportButton();
        barExport->click();
        QTRY_COMPARE(f.api.server.heldCount(), 1);
        QCOMPARE(f.page->busyOutletId(), std::optional<QString>(QStringLiteral("bar")));
        // The spinner sits on the import button even though export was pressed; both buttons of
        // the busy card are off.
        QVERIFY(!f.card("bar")->importButton()->isEnabled() && f.card("bar")->importButton()->isSpinnerShown());
        QVERIFY(!barExport->isEnabled());
        QVERIFY(f.card("cafe")->importButton()->isEnabled() && f.card("cafe")->exportButton()->isEnabled());
        QVERIFY(!f.card("cafe")->importButton()->isSpinnerShown());
        QCOMPARE(f.api.server.requestsTo("GET", "/api/menu/export").first().query.queryItemValue("outlet"),
                 QStringLiteral("bar"));

        f.api.server.releaseHeld();
        QTRY_VERIFY(!f.page->busyOutletId());
        QCOMPARE(saveDialog.opened, 1);
        QVERIFY(f.card("bar")->importButton()->isEnabled() && !f.card("bar")->importButton()->isSpinnerShown());
        QTRY_VERIFY(f.card("bar")->exportButton()->isEnabled());
        // A transfer leaves the outlet list as it was.
        QCOMPARE(f.outletReads(), 1);
    }

    void theMainOutletIsNeverDeleted()
    {
        PageFixture f;
        f.open();
        // The main card hides its delete button, so the page is asked directly. The task ends with
        // an error toast, with no question and no request.
        VoidTaskProbe deleting(f.page->deleteOutlet(f.card("main")->outlet()));
        QTRY_VERIFY(deleting.isDone());
        QCOMPARE(f.toast()->title, QStringLiteral("The main outlet cannot be deleted"));
        QVERIFY(f.toast()->isError);
        QVERIFY(!f.shown<ConfirmDialog>());
        QCOMPARE(f.api.server.count("DELETE", "/api/outlets/main"), 0);
        QCOMPARE(f.outletReads(), 1);
    }

    void deleteInTheFormClosesItAndAsksTheSameQuestion()
    {
        PageFixture f;
        f.server().route("DELETE", "/api/outlets/cafe", ScriptedReply::json(200, QJsonObject()));
        f.open();
        AppButton *settings = f.card("cafe")->settingsButton();
        settings->click();
        QTRY_VERIFY(f.shown<OutletFormDialog>());
        // The settings button keeps running while the form is open; the last wait for it comes
        // after the form has closed, the question is answered and the deletion is sent.
        QVERIFY(settings->isRunning());
        f.shown<OutletFormDialog>()->deleteButton()->click();
        QTRY_VERIFY(!f.shown<OutletFormDialog>());
        f.answerConfirmation(true);
        QTRY_COMPARE(f.api.server.count("DELETE", "/api/outlets/cafe"), 1);
        QTRY_VERIFY(!settings->isRunning());
        QCOMPARE(f.toast()->title, QStringLiteral("Outlet deleted"));
    }

    void aSavedFormIsAnnouncedAndTheListReadAgain()
    {
        PageFixture f;
        f.server().route("POST", "/api/outlets", ScriptedReply::json(201, outletJson("new", "Rooftop", 3)));
        f.open();
        f.page->addButton()->click();
        QTRY_VERIFY(f.shown<OutletFormDialog>());
        OutletFormDialog *form = f.shown<OutletFormDialog>();
        QVERIFY(!form->deleteButton());
        form->nameField()->setText(QStringLiteral("Rooftop"));
        form->saveButton()->click();
        QTRY_VERIFY(!f.shown<OutletFormDialog>());
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Outlet created"));
        QTRY_COMPARE(f.outletReads(), 2);
        QVERIFY(!f.page->addButton()->isRunning());
    }

    // The form closes with the page, but a save once sent ends as it would on the page: its
    // toast is shown and the list is read afresh on the next visit.
    void aSentSaveFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("toast");
        QTest::newRow("created") << true << "Outlet created";
        QTest::newRow("updated") << false << "Outlet updated";
    }
    void aSentSaveFinishesWhenThePageIsLeft()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, toast);
        PageFixture f;
        f.open();
        // Index 1 is used next, so a single card is not enough. It is the first outlet after main,
        // here bar.
        QTRY_VERIFY(f.page->cards().size() > 1);
        OutletCard *card = f.page->cards().at(1);
        const QByteArray method = isNew ? "POST" : "PUT";
        const QString path = isNew ? "/api/outlets" : "/api/outlets/" + card->outlet().id;
        // One reply serves both rows, as only the method and path differ. It is held so that the
        // page can be left while the save is under way.
        f.server().route(method, path, ScriptedReply::json(200, outletJson("new", "Rooftop", 3)).held());
        clickInLoop(isNew ? f.page->addButton() : card->settingsButton());
        OutletFormDialog *form = nullptr;
        QTRY_VERIFY((form = f.shown<OutletFormDialog>()));
        form->nameField()->selectAll();
        QTest::keyClicks(form->nameField(), "Rooftop");
        clickInLoop(form->saveButton());
        // The request must have reached the server before the page goes, otherwise this would test
        // an unsent save.
        QTRY_COMPARE(f.server().heldCount(), 1);
        QCOMPARE(f.server().count(method, path), 1);

        // Leaving the page closes its modals first.
        ModalOverlay::closeAllIn(&f.window);
        QTRY_VERIFY(!f.shown<OutletFormDialog>());
        // exchange clears the fixture's pointer before the page is deleted, so it never dangles,
        // and open() can set a new one.
        delete std::exchange(f.page, nullptr);
        const int reads = f.outletReads();
        // Released only after form and page are gone, so the toast must come from something that
        // outlives both.
        f.server().releaseHeld();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, toast);

        f.open();
        // A list served only from memory would leave the count at reads; one more shows the fresh
        // read.
        QTRY_COMPARE(f.outletReads(), reads + 1);
    }

    // Typed and not confirmed with Return: the press on Save, which takes no focus, sends the
    // colour the field shows.
    void aTypedColourIsSavedWithoutReturn()
    {
        PageFixture f;
        f.server().route("PUT", "/api/outlets/bar", ScriptedReply::json(200, outletJson("bar", "Bar", 2)));
        OutletFormDialog *form = typedPrimaryColour(f, "#123456");
        QVERIFY(form);
        clickInLoop(form->saveButton());
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Outlet updated"));
        // value(0) gives a default request when none was recorded, so the comparison fails instead
        // of the list being read out of range.
        const QJsonObject body = f.api.server.requestsTo("PUT", "/api/outlets/bar").value(0).jsonBody().toObject();
        QCOMPARE(body.value("menuAppearance").toObject().value("primaryColor").toString(), QStringLiteral("#123456"));
    }

    // The press on save meets "#12" unconfirmed and reports it, whereas confirming such text with
    // Return puts the preset's colour back. Nothing is sent.
    void aTypedTextThatIsNoColourIsRefused()
    {
        PageFixture f;
        OutletFormDialog *form = typedPrimaryColour(f, "#12");
        QVERIFY(form);
        clickInLoop(form->saveButton());
        QCOMPARE(form->errorText(), QStringLiteral("Invalid color format. Use #RRGGBB"));
        QCOMPARE(f.api.server.count("PUT", "/api/outlets/bar"), 0);
    }

    void aNewOutletFormOpensInTheNameField()
    {
        PageFixture f;
        f.open();
        f.page->addButton()->click();
        QTRY_VERIFY(f.shown<OutletFormDialog>());
        OutletFormDialog *form = f.shown<OutletFormDialog>();
        // focusWidget tells which child holds the window's focus even when the window is not the
        // active one.
        QTRY_COMPARE(f.window.focusWidget(), form->nameField());
    }

    void aMissingNameIsShownWhenSaveIsPressedAtTheBottom()
    {
        PageFixture f;
        f.open();
        f.page->addButton()->click();
        QTRY_VERIFY(f.shown<OutletFormDialog>());
        OutletFormDialog *form = f.shown<OutletFormDialog>();
        QScrollArea *scroll = nullptr;
        // The form does not hold the scroll area but sits in it, so the search climbs from parent
        // to parent and stops at the nearest one.
        for (QWidget *parent = form->parentWidget(); parent && !scroll; parent = parent->parentWidget())
            scroll = qobject_cast<QScrollArea *>(parent);
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // Makes sure that there was something to scroll; in a window tall enough for the form, the
        // last check would hold without any scrolling.
        QVERIFY(scroll->verticalScrollBar()->value() > 0);

        form->saveButton()->click();
        QCOMPARE(form->errorText(), QStringLiteral("Outlet name is required"));
        QLabel *message = nullptr;
        for (QLabel *label : form->findChildren<QLabel *>()) {
            if (label->text() == form->errorText() && label->isVisibleTo(form))
                message = label;
        }
        QVERIFY(message);
        // The label's rectangle in viewport coordinates. contains is true only if all of it is in
        // view, so the form must have scrolled to the message.
        const QRect shown(message->mapTo(scroll->viewport(), QPoint(0, 0)), message->size());
        QVERIFY(scroll->viewport()->rect().contains(shown));
    }

    void aClosedFormChangesNothing()
    {
        PageFixture f;
        f.open();
        f.card("bar")->settingsButton()->click();
        QTRY_VERIFY(f.shown<OutletFormDialog>());
        f.shown<OutletFormDialog>()->cancelButton()->click();
        QTRY_VERIFY(!f.shown<OutletFormDialog>());
        QTRY_VERIFY(!f.card("bar")->settingsButton()->isRunning());
        QVERIFY(!f.toast());
        QCOMPARE(f.outletReads(), 1);
    }

    void theCardShowsTheOutletsState()
    {
        // One outlet for each state: main with the defaults, spa with daily hours but outside them
        // now, off switched off, and allday without opening hours.
        PageFixture f(QJsonArray{
            outletJson("main", "Terrace Kitchen", 0, true),
            outletJson("spa", "Spa Juice Bar", 1, false,
                       {{"type", "juice-bar"},
                        {"availability", QJsonObject{{"type", "daily"}, {"startTime", "07:00"}, {"endTime", "10:30"}}},
                        {"isWithinHours", false},
                        {"address", "Level 2"},
                        {"menuAppearance", QJsonObject{{"theme", "rose"}}}}),
            outletJson("off", "Night Bar", 2, false,
                       {{"type", "bar"}, {"active", false}, {"isWithinHours", false},
                        {"availability", QJsonObject{{"type", "weekly"}, {"daysOfWeek", QJsonArray{5}}}}}),
            outletJson("allday", "Deli", 3, false, {{"isWithinHours", false}, {"description", "Sandwiches"}}),
        });
        f.open();
        OutletCard *main = f.card("main");
        QCOMPARE(main->band()->bandColor(), QColor("#fff1e5"));
        QCOMPARE(main->band()->dotColor(), QColor("#855300"));
        QCOMPARE(main->typeLabel()->text(), QStringLiteral("Restaurant"));

        OutletCard *spa = f.card("spa");
        QCOMPARE(spa->typeLabel()->text(), QStringLiteral("juice-bar"));
        QCOMPARE(spa->band()->bandColor(), QColor("#ffe9e8"));
        QVERIFY(spa->availabilityRow()->isVisibleTo(spa));
        QCOMPARE(spa->availabilityLabel()->text(), QStringLiteral("Daily 07:00–10:30"));
        QVERIFY(spa->closedChip()->isVisibleTo(spa));
        QVERIFY(spa->addressRow()->isVisibleTo(spa));
        QVERIFY(!spa->descriptionLabel()->isVisibleTo(spa));

        OutletCard *off = f.card("off");
        QVERIFY(off->availabilityRow()->isVisibleTo(off));
        // Outside its hours like spa, but switched off, so the closed chip stays away.
        QVERIFY(!off->closedChip()->isVisibleTo(off));
        QVERIFY(!off->makeMainButton()->isEnabled());
        QCOMPARE(off->makeMainButton()->toolTip(), QStringLiteral("Activate this outlet first"));
        QVERIFY(!off->activeSwitch()->isOn() && off->activeSwitch()->isEnabled());

        OutletCard *deli = f.card("allday");
        // isWithinHours is false here too, yet with no availability in the JSON there is no row to
        // show.
        QVERIFY(!deli->availabilityRow()->isVisibleTo(deli));
        QVERIFY(deli->descriptionLabel()->isVisibleTo(deli));
        QVERIFY(!deli->addressRow()->isVisibleTo(deli));
        QVERIFY(deli->makeMainButton()->isEnabled());
        QCOMPARE(deli->makeMainButton()->toolTip(), QString());
    }

    void withoutOutletsTheEmptyStateShows()
    {
        PageFixture f(QJsonArray{});
        // open() would wait for cards that never come, so the page is built by hand.
        f.page = new OutletsPage(f.context, &f.window);
        f.window.show();
        QTRY_VERIFY(qobject_cast<EmptyStateCard *>(f.page->body()));
        QVERIFY(f.page->cards().isEmpty());
    }

    void aFailedFirstReadOffersARetry()
    {
        PageFixture f;
        // Replaces the default route: the first read is refused, the one after the retry succeeds.
        f.server().routeSequence("GET", "/api/outlets",
                                 {ScriptedReply::json(403, QJsonObject{{"message", "No access."}}),
                                  ScriptedReply::json(200, threeOutlets())});
        f.page = new OutletsPage(f.context, &f.window);
        f.window.show();
        // Checked before the test waits for anything, so the reply has not been handled yet and
        // the body still shows the loading lines.
        QVERIFY(qobject_cast<SkeletonLines *>(f.page->body()));
        QTRY_VERIFY(f.page->body()->findChild<ErrorState *>());
        ErrorState *error = f.page->body()->findChild<ErrorState *>();
        QCOMPARE(error->message(), QStringLiteral("No access."));
        error->retryButton()->click();
        QTRY_COMPARE(f.page->cards().size(), 3);
    }
};

// Provides a main() of its own, so this file has to be built as a test program apart from the
// form's.
QTEST_MAIN(TestOutletsPage)
#include "tst_outletspage.moc"
