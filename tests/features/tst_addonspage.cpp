/*
 * Drives the add-ons page over MenuPageRig's scripted server and checks its cards, form, toasts
 * and requests. Fixture scripts the reply to the list read before the page exists, since opening
 * the page triggers that read; replies to writes are added by the tests that send them. Tests take
 * the number of list reads before an action and compare it afterwards to learn whether the list
 * was read again. Replies marked as held keep a request in flight, so that the page can be deleted
 * while its save or delete is still waiting.
 */
#include "features/addons/addonformdialog.h"
#include "features/addons/addonspage.h"

#include "menupagerig.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/emptystatecard.h"
#include "ui/formtextfield.h"
#include "ui/iconactionbutton.h"
#include "ui/infocard.h"
#include "ui/pageheader.h"
#include "ui/querycontent.h"
#include "ui/searchbox.h"

#include <QLabel>
#include <QLineEdit>

namespace {

struct Fixture : MenuPageRig
{
    AddOnsPage *page = nullptr;

    // Plain JSON stands for a successful read with status 200; the overload taking a ScriptedReply
    // is for failed reads.
    explicit Fixture(const QJsonValue &addOns)
    {
        rig.server.route("GET", "/api/add-on", ScriptedReply::json(200, addOns));
    }
    explicit Fixture(const ScriptedReply &reply) { rig.server.route("GET", "/api/add-on", reply); }

    // Waits for the first read to end in either way, so it also serves the tests whose list fails.
    // It can be called again after a test has deleted the page, as a second visit within the same
    // context.
    void openPage(int width = 1280)
    {
        page = open(new AddOnsPage(context), width);
        QTRY_VERIFY(addOnsProvider(context)->status() != QueryStatus::loading);
    }

    // Without an add-on it takes the user's way through the add button; with one it calls the
    // page's edit form directly, so the test decides which values the form starts from.
    AddOnFormDialog *openForm(std::optional<AddOn> addOn = std::nullopt)
    {
        if (addOn)
            attach(page, page->openAddOnForm(*addOn), [] {});
        else
            page->addButton()->click();
        AddOnFormDialog *form = nullptr;
        // QTRY_VERIFY leaves with a plain return on failure, which does not compile in a function
        // that returns a pointer, hence the lambda. If no form appears, the failure is recorded
        // and null is returned.
        [&] { QTRY_VERIFY((form = shown<AddOnFormDialog>())); }();
        return form;
    }

    QStringList cardTitles() const
    {
        QStringList titles;
        // Keeps the order of the page, so comparing the list checks sorting as well as content.
        // The cast relies on cards() holding InfoCards only.
        for (QWidget *card : page->cards())
            titles.append(static_cast<InfoCard *>(card)->title());
        return titles;
    }
};

// The orders 0, 1 and 5 leave a gap on purpose: the next one is 6, which neither the count (3) nor
// filling the gap (2) would give. Tests also rely on a2 being the second card.
const QJsonArray threeAddOns{addOnJson("a1", "Extra Cheese", 40, 0), addOnJson("a2", "Fried Egg", 30, 1),
                             addOnJson("a3", "Butter", 20.5, 5)};

} // namespace

class TestAddOnsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void listsAddOnsWithTheirPrices()
    {
        Fixture f(threeAddOns);
        f.openPage();
        QTRY_COMPARE(f.cardTitles(), (QStringList{"Extra Cheese", "Fried Egg", "Butter"}));
        // A card shows two decimals, 20.5 as 20.50, while the edit form shows the price without
        // padding.
        QCOMPARE(static_cast<InfoCard *>(f.page->cards().at(2))->subtitle(), QStringLiteral("+₹20.50"));
        QCOMPARE(f.page->header()->subtitleLabel()->text(),
                 QStringLiteral("3 add-ons • Assign to main categories, subcategories, or individual items"));
    }

    void subtitleCounts_data()
    {
        QTest::addColumn<QJsonArray>("addOns");
        QTest::addColumn<QString>("start");
        // The bullet belongs to the expected text: without it, "1 add-on" would also match the
        // start of a wrong "1 add-ons".
        QTest::newRow("none") << QJsonArray() << "0 add-ons •";
        QTest::newRow("one") << QJsonArray{addOnJson("a1", "Olives", 60, 0)} << "1 add-on •";
    }
    void subtitleCounts()
    {
        QFETCH(QJsonArray, addOns);
        QFETCH(QString, start);
        Fixture f(addOns);
        f.openPage();
        QTRY_VERIFY(f.page->header()->subtitleLabel()->text().startsWith(start));
    }

    void searchNarrowsByName()
    {
        Fixture f(threeAddOns);
        f.openPage();
        // Typed in capitals and with blanks around it, to show that the search ignores case and
        // outer spaces.
        QTest::keyClicks(f.page->searchBox(), QStringLiteral("  CHEESE "));
        QTRY_COMPARE(f.cardTitles(), QStringList{"Extra Cheese"});
        // Selects the old search so that the next keys replace it and are not added to it.
        f.page->searchBox()->selectAll();
        QTest::keyClicks(f.page->searchBox(), QStringLiteral("mango"));
        QTRY_VERIFY(f.page->cards().isEmpty());
        auto *empty = qobject_cast<EmptyStateCard *>(f.page->content()->shown());
        QVERIFY(empty);
        // A search without hits must not offer to create the first add-on; that button belongs to
        // a list that is really empty.
        QVERIFY(!empty->findChild<AppButton *>());
        const auto labels = empty->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](QLabel *l) { return l->text() == u"No add-ons found"; }));
    }

    void emptyListOffersTheFirstAddOn()
    {
        // Braces are needed: with parentheses this line would declare a function and not a
        // fixture.
        Fixture f{QJsonArray()};
        f.openPage();
        QTRY_VERIFY(qobject_cast<EmptyStateCard *>(f.page->content()->shown()));
        auto *button = f.page->content()->shown()->findChild<AppButton *>();
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Create First Add-On"));
    }

    void failedReadOffersRetry()
    {
        Fixture f(ScriptedReply::json(403, QJsonObject{{"message", "Add-ons are resting."}}));
        f.openPage();
        AppButton *retry = nullptr;
        QTRY_VERIFY((retry = f.page->content()->shown()->findChild<AppButton *>()));
        // Scripted before the click, so that the read started by the retry button gets the full
        // list and not the same refusal.
        f.rig.server.route("GET", "/api/add-on", ScriptedReply::json(200, threeAddOns));
        retry->click();
        QTRY_COMPARE(f.cardTitles().size(), 3);
    }

    void newAddOnTakesTheNextOrder_data()
    {
        QTest::addColumn<ScriptedReply>("list");
        QTest::addColumn<int>("order");
        // The next order is the highest one plus one: 0 for an empty list, 5 + 1 = 6 after the
        // gap. When the list could not be read there is no highest order, and saving still works
        // with 0.
        QTest::newRow("the first of the hotel") << ScriptedReply::json(200, QJsonArray()) << 0;
        QTest::newRow("after a gap") << ScriptedReply::json(200, threeAddOns) << 6;
        QTest::newRow("while the list failed")
            << ScriptedReply::json(403, QJsonObject{{"message", "Down"}}) << 0;
    }
    void newAddOnTakesTheNextOrder()
    {
        QFETCH(ScriptedReply, list);
        QFETCH(int, order);
        Fixture f(list);
        f.rig.server.route("POST", "/api/add-on", ScriptedReply::json(201, addOnJson("new", "Chilli Sauce", 12.5, order)));
        f.openPage();
        AddOnFormDialog *form = f.openForm();
        // Both fields get blanks around their text. The request has to carry the trimmed name, and
        // the price as the number 12.5.
        form->nameField()->lineEdit()->setText(QStringLiteral("  Chilli Sauce "));
        form->priceField()->lineEdit()->setText(QStringLiteral(" 12.50 "));
        form->saveButton()->click();
        QTRY_VERIFY(!f.shown<AddOnFormDialog>());
        const auto posts = f.rig.server.requestsTo("POST", "/api/add-on");
        QCOMPARE(posts.size(), 1);
        // The whole body is compared, so the order worked out by the page is checked together with
        // the name and price.
        QCOMPARE(posts.first().jsonBody(), QJsonValue(QJsonObject{{"name", "Chilli Sauce"}, {"price", 12.5}, {"order", order}}));
        QCOMPARE(f.toastTitles(), QStringList{"Add-on created!"});
        QTRY_VERIFY(f.count("GET", "/api/add-on") >= 2);
    }

    void invalidFieldsSendNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("priceError");
        const QString badPrice = QStringLiteral("Enter a valid price (0 or more)");
        QTest::newRow("blank name") << "   " << "10" << "Name is required" << "";
        QTest::newRow("negative price") << "Olives" << "-1" << "" << badPrice;
        QTest::newRow("words") << "Olives" << "abc" << "" << badPrice;
        // Number parsing can accept "inf", so a successful parse is not enough; 1e400 in the next
        // row is beyond the range of a double, which ends near 1.8e308.
        QTest::newRow("infinity") << "Olives" << "inf" << "" << badPrice;
        QTest::newRow("exponent") << "Olives" << "1e400" << "" << badPrice;
        QTest::newRow("no price") << "Olives" << "" << "" << badPrice;
    }
    void invalidFieldsSendNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, nameError);
        QFETCH(QString, priceError);
        Fixture f(threeAddOns);
        f.openPage();
        AddOnFormDialog *form = f.openForm();
        form->nameField()->lineEdit()->setText(name);
        form->priceField()->lineEdit()->setText(price);
        form->saveButton()->click();
        // Read without waiting, as the form checks its fields during the click itself.
        QCOMPARE(form->nameField()->errorText(), nameError);
        QCOMPARE(form->priceField()->errorText(), priceError);
        // Leaves time for a request sent by mistake to arrive; writes() then lists everything that
        // is not a GET.
        QTest::qWait(50);
        QVERIFY(f.writes().isEmpty());
        QVERIFY(f.shown<AddOnFormDialog>());
    }

    void editShowsThePriceAndSendsNoOrder_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("shown");
        // The form shows the shortest text for a price, 50 and not 50.00, 49.5 and not 49.50.
        QTest::newRow("whole") << 50.0 << "50";
        QTest::newRow("half") << 49.5 << "49.5";
    }
    void editShowsThePriceAndSendsNoOrder()
    {
        QFETCH(double, price);
        QFETCH(QString, shown);
        Fixture f(QJsonArray{addOnJson("a1", "Olives", price, 3)});
        f.rig.server.route("PUT", "/api/add-on/a1", ScriptedReply::json(200, addOnJson("a1", "Green Olives", 0, 3)));
        f.openPage();
        AddOn olives;
        olives.id = QStringLiteral("a1");
        olives.name = QStringLiteral("Olives");
        olives.price = price;
        AddOnFormDialog *form = f.openForm(olives);
        QCOMPARE(form->priceField()->text(), shown);
        QCOMPARE(form->saveButton()->text(), QStringLiteral("Update"));
        form->nameField()->lineEdit()->setText(QStringLiteral("Green Olives "));
        // Zero is the lowest price allowed, so this also covers the edge of the "0 or more" rule.
        form->priceField()->lineEdit()->setText(QStringLiteral("0"));
        form->saveButton()->click();
        QTRY_VERIFY(!f.shown<AddOnFormDialog>());
        // The add-on has order 3 in the list, and the body must not mention an order at all: an
        // edit leaves the position alone.
        QCOMPARE(f.rig.server.requestsTo("PUT", "/api/add-on/a1").first().jsonBody(),
                 QJsonValue(QJsonObject{{"name", "Green Olives"}, {"price", 0}}));
        QCOMPARE(f.toastTitles(), QStringList{"Add-on updated!"});
    }

    void refusedSaveStaysOpenWithTheMessage()
    {
        Fixture f(threeAddOns);
        f.rig.server.route("POST", "/api/add-on", ScriptedReply::json(409, QJsonObject{{"message", "That name is taken."}}));
        f.openPage();
        // Counted after the page has opened, so that the comparison at the end shows that a
        // refused save does not read the list again.
        const int reads = f.count("GET", "/api/add-on");
        AddOnFormDialog *form = f.openForm();
        form->nameField()->lineEdit()->setText(QStringLiteral("Butter"));
        form->priceField()->lineEdit()->setText(QStringLiteral("5"));
        form->saveButton()->click();
        QTRY_COMPARE(form->errorText(), QStringLiteral("That name is taken."));
        // The form has to be usable again after the refusal, with the button no longer loading and
        // the typed name kept.
        QVERIFY(!form->saveButton()->isLoading());
        QCOMPARE(form->nameField()->text(), QStringLiteral("Butter"));
        // toastTitles() waits up to half a second for a toast, so an empty answer means that none
        // came. The same wait gives an unwanted list read time to show in the count below.
        QVERIFY(f.toastTitles().isEmpty());
        QCOMPARE(f.count("GET", "/api/add-on"), reads);
    }

    void deleteAsksThenReReads_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("detail");
        QTest::newRow("deleted") << 200 << "Add-on deleted!" << "Removed from all categories and items.";
        // The server sends "Internal trouble" in both rows, and neither expected toast contains
        // it. The refused one has no detail at all.
        QTest::newRow("refused: the server's words are not shown") << 500 << "Failed to delete" << "";
    }
    void deleteAsksThenReReads()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(QString, detail);
        Fixture f(threeAddOns);
        f.rig.server.route("DELETE", "/api/add-on/a2",
                           ScriptedReply::json(status, QJsonObject{{"message", "Internal trouble"}}));
        f.openPage();
        const int reads = f.count("GET", "/api/add-on");
        f.page->deleteAddOnWithConfirm(namedAddOn("a2", "Fried Egg"));
        ConfirmDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = f.shown<ConfirmDialog>()));
        f.answerConfirm(true);
        QTRY_COMPARE(f.count("DELETE", "/api/add-on/a2"), 1);
        // Looks at the current toast itself, as toastTitles() would return only titles and dismiss
        // it before its detail and error flag could be checked.
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(f.toasts.current()->title, toast);
        QCOMPARE(f.toasts.current()->detail, detail);
        QCOMPARE(f.toasts.current()->isError, status != 200);
        // Expected in both rows: the list is read again after a refused delete as well as after a
        // successful one.
        QTRY_COMPARE(f.count("GET", "/api/add-on"), reads + 1);
    }

    void aDeleteFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("deleted") << 200 << "Add-on deleted!";
        QTest::newRow("refused") << 500 << "Failed to delete";
    }
    void aDeleteFinishesWhenThePageIsLeft()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        Fixture f(threeAddOns);
        // The held reply stays at the server until releaseHeld(), which keeps the delete
        // unanswered while the page goes away.
        f.rig.server.route("DELETE", "/api/add-on/a2",
                           ScriptedReply::json(status, QJsonObject{{"message", "Internal trouble"}}).held());
        f.openPage();
        f.page->deleteAddOnWithConfirm(namedAddOn("a2", "Fried Egg"));
        f.answerConfirm(true);
        // The request has to have reached the server before the page is deleted; otherwise the
        // test could remove the page before anything was sent.
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        // Clears the fixture's pointer along with the page, so that nothing refers to the deleted
        // widget until openPage() sets a new one.
        delete std::exchange(f.page, nullptr);
        const int reads = f.count("GET", "/api/add-on");
        f.rig.server.releaseHeld();
        QCOMPARE(f.toastTitles(), QStringList{toast});

        // Back on the page the list is read afresh, not taken from before the delete.
        f.openPage();
        QTRY_COMPARE(f.count("GET", "/api/add-on"), reads + 1);
    }

    // The form closes with the page, but a save once sent ends as it would on the page: its
    // toast is shown and the list is read afresh on the next visit.
    void aSentSaveFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("toast");
        QTest::newRow("created") << true << "Add-on created!";
        QTest::newRow("updated") << false << "Add-on updated!";
    }
    void aSentSaveFinishesWhenThePageIsLeft()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, toast);
        Fixture f(threeAddOns);
        // One body serves both cases: a new add-on is posted to the collection, an edit is put to
        // the address of a2, the add-on whose edit button is clicked below.
        const QByteArray method = isNew ? "POST" : "PUT";
        const QString path = isNew ? "/api/add-on" : "/api/add-on/a2";
        f.rig.server.route(method, path, ScriptedReply::json(200, addOnJson("a2", "Poached Egg", 35, 1)).held());
        f.openPage();
        if (isNew)
            clickInLoop(f.page->addButton());
        else
            clickInLoop(f.page->cards().at(1)->findChildren<IconActionButton *>().at(0));
        AddOnFormDialog *form = nullptr;
        QTRY_VERIFY((form = f.shown<AddOnFormDialog>()));
        // The edit form opens filled in, so its text is selected first and the keys replace it; in
        // an empty form this does nothing.
        form->nameField()->lineEdit()->selectAll();
        QTest::keyClicks(form->nameField()->lineEdit(), "Poached Egg");
        form->priceField()->lineEdit()->selectAll();
        QTest::keyClicks(form->priceField()->lineEdit(), "35");
        clickInLoop(form->saveButton());
        // From here on the save is sent but unanswered, the state the test is about.
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        QCOMPARE(f.count(method, path), 1);

        delete std::exchange(f.page, nullptr);
        // The form is a modal that belongs to the page's visit, so it has to disappear although
        // its save is still waiting.
        QTRY_VERIFY(!f.shown<AddOnFormDialog>());
        // Taken before the reply is let go, so the single extra read expected at the end covers
        // both the finished save and the second visit.
        const int reads = f.count("GET", "/api/add-on");
        f.rig.server.releaseHeld();
        QCOMPARE(f.toastTitles(), QStringList{toast});

        f.openPage();
        QTRY_COMPARE(f.count("GET", "/api/add-on"), reads + 1);
    }

    void cancelledDeleteSendsNothing()
    {
        Fixture f(threeAddOns);
        f.openPage();
        f.page->deleteAddOnWithConfirm(namedAddOn("a2", "Fried Egg"));
        f.answerConfirm(false);
        // A short wait, so that a delete sent despite the cancel would be among the recorded
        // writes.
        QTest::qWait(50);
        QVERIFY(f.writes().isEmpty());
    }
};

// As the class with Q_OBJECT is declared in this .cpp file, its moc output is included right after
// the main function.
QTEST_MAIN(TestAddOnsPage)
#include "tst_addonspage.moc"
