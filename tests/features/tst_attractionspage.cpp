/*
 * Drives the attractions page, its add form, its cards and its edit and delete dialogs against a
 * scripted backend, and checks both what is shown and what is sent. Apart from metaLine, the tests
 * build a Fixture, which registers the list reply, and then call open(), which shows the page and
 * waits for the first read to end. Replies for a write are registered before the action, and the
 * outcome is polled with the QTRY macros because answers come through the event loop. A held reply
 * stays unanswered until releaseHeld(), so the state in between can be examined. The count of list
 * reads tells whether a change made the page fetch again.
 */
#include "core/services/conciergequeries.h"
#include "features/attractions/attractioncard.h"
#include "features/attractions/attractionform.h"
#include "features/attractions/attractionspage.h"
#include "features/attractions/editattractiondialog.h"
#include "querypagerig.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/appswitch.h"
#include "ui/clampedlabel.h"
#include "ui/confirmdialog.h"
#include "ui/emptystate.h"
#include "ui/iconactionbutton.h"
#include "ui/querycontent.h"
#include "ui/responsivegrid.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

// Lets an Attraction be stored in a QVariant, which QTest::addColumn and QFETCH need for the
// metaLine table. The macro has to stand at global scope, outside the unnamed namespace, and
// before the first use.
Q_DECLARE_METATYPE(Attraction)

namespace {

// The entries differ on purpose. a1 has all its texts but no "active" key, and its switch is
// expected to be on, so a missing key counts as active. a2 is off, has an empty description and
// lacks category and distance.
const QJsonArray attractions{
    QJsonObject{{"_id", "a1"}, {"name", "City Museum"}, {"category", "culture"}, {"distanceText", "2 km · 10 min drive"},
                {"description", "Maritime history."}},
    QJsonObject{{"_id", "a2"}, {"name", "Old Fort"}, {"active", false}, {"description", ""}},
};

// The attractions page over a scripted backend that lists attractions.
struct Fixture : QueryPageRig<AttractionsPage>
{
    // The list has to be routed before open(), which triggers the first read. A test may route the
    // same method and path again afterwards; the later reply then takes over.
    explicit Fixture(const QJsonArray &list = attractions)
    {
        rig.server.route("GET", "/api/attraction", ScriptedReply::json(200, list));
    }

    // Waits for the status to leave loading, which a failed read does as well, so the error tests
    // can use it too. A timeout in QTRY_VERIFY returns from this helper alone; the calling test is
    // marked failed but runs on.
    void open(int width = 1280, int height = 820)
    {
        QueryPageRig::open(width, height);
        QTRY_VERIFY(attractionsProvider(context)->status() != QueryStatus::loading);
    }

    // Gives null when no card has the id, and callers use the result unchecked, so the id must be
    // in the list. After a reload the tests look the card up again instead of keeping the old
    // pointer.
    AttractionCard *card(const QString &id) const
    {
        for (AttractionCard *card : page->cards()) {
            if (card->attraction().id == id)
                return card;
        }
        return nullptr;
    }

    // Counts from the construction of the fixture, not from the latest open(). A test that opens
    // the page twice therefore compares with a figure taken in between.
    int reads() const { return rig.server.count("GET", "/api/attraction"); }
    // Needs an open page: the pointer is followed unchecked, and page is null once a test has
    // deleted it.
    AttractionForm &form() const { return *page->form(); }

    // Replaces the whole content of all four fields, so an empty argument clears its field. No key
    // events are involved; tests that need real typing use QTest::keyClicks.
    void fill(const QString &name, const QString &category, const QString &distance, const QString &description)
    {
        form().nameField()->setText(name);
        form().categoryField()->setText(category);
        form().distanceField()->setText(distance);
        form().descriptionField()->setPlainText(description);
    }
};

// Takes labels at any depth, hidden ones included, so finding a text here proves that the label
// exists, not that it can be seen.
QStringList labelTexts(const QWidget &window)
{
    QStringList texts;
    for (QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

} // namespace

// Private slots are the tests. A slot whose name ends in _data fills the table for the slot of the
// same name, which then runs once for each row.
class TestAttractionsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so that all widgets are built with the theme already
    // applied.
    void initTestCase() { applyAppTheme(*qApp); }

    void cardsFollowTheBackendsOrder()
    {
        Fixture f;
        f.open();
        QCOMPARE(f.page->cards().size(), 2);
        QCOMPARE(f.page->cards().at(0)->nameLabel()->text(), QStringLiteral("City Museum"));
        QVERIFY(f.page->cards().at(0)->activeSwitch()->isOn());
        QVERIFY(!f.page->cards().at(1)->activeSwitch()->isOn());
        QVERIFY(!f.page->emptyText()->isVisible());
        QVERIFY(!f.page->listState()->skeleton()->isVisible());
        QCOMPARE(f.page->cards().at(0)->descriptionLabel()->text(), QStringLiteral("Maritime history."));
        // An empty description gives no label at all, so the accessor is null rather than pointing
        // to a blank label.
        QVERIFY(!f.page->cards().at(1)->descriptionLabel());
    }

    // The separator belongs to the case where both parts exist. A lone "800 m" or "food" must come
    // out without a stray dot before or after it.
    void metaLine_data()
    {
        QTest::addColumn<Attraction>("attraction");
        QTest::addColumn<QString>("meta");
        Attraction both;
        both.category = QStringLiteral("culture");
        both.distanceText = QStringLiteral("2 km");
        Attraction distance;
        distance.distanceText = QStringLiteral("800 m");
        Attraction category;
        category.category = QStringLiteral("food");
        QTest::newRow("both") << both << "culture · 2 km";
        QTest::newRow("only a distance") << distance << "800 m";
        QTest::newRow("only a category") << category << "food";
        QTest::newRow("neither") << Attraction() << "";
    }
    void metaLine()
    {
        QFETCH(Attraction, attraction);
        QFETCH(QString, meta);
        // The card is built alone, without page or server. The context is declared first so that
        // it outlives the card, which is destroyed before it.
        AppContext context;
        AttractionCard card(context, attraction);
        // With neither part the card may have no meta label. The null QString used then compares
        // equal to the empty string in the table.
        QCOMPARE(card.metaLabel() ? card.metaLabel()->text() : QString(), meta);
    }

    void anEmptyListSaysSo()
    {
        Fixture f(QJsonArray{});
        f.open();
        QVERIFY(f.page->emptyText()->isVisible());
        QCOMPARE(f.page->emptyText()->text(), QStringLiteral("No attractions yet — add a few for the concierge to recommend."));
        QVERIFY(!f.page->grid()->isVisible());
    }

    void aFailedFirstReadOffersARetry()
    {
        Fixture f;
        // Takes the place of the list reply the fixture registered, so the very first read fails
        // with this message.
        f.rig.server.route("GET", "/api/attraction", ScriptedReply::json(400, QJsonObject{{"message", "Down for a bit."}}));
        f.open();
        QTRY_VERIFY(f.page->listState()->errorCard());
        auto *error = f.page->listState()->errorCard()->findChild<ErrorState *>();
        QCOMPARE(error->message(), QStringLiteral("Down for a bit."));
        // The good reply must be in place before the click, or the retry would get the 400 again.
        f.rig.server.route("GET", "/api/attraction", ScriptedReply::json(200, attractions));
        error->retryButton()->click();
        QTRY_COMPARE(f.page->cards().size(), 2);
        QVERIFY(!f.page->listState()->errorCard());
    }

    void addingSendsTheTrimmedFieldsAndEmptiesTheForm()
    {
        Fixture f;
        f.open();
        // Held so that the save stays in flight while isSaving() and the second addAttraction()
        // call are checked.
        f.rig.server.route("POST", "/api/attraction", ScriptedReply::json(201, QJsonObject{{"_id", "a3"}}).held());
        // Covers three kinds of blank: " Lighthouse " is sent as "Lighthouse", a distance of two
        // spaces as "", and the untouched category as "".
        f.fill(QStringLiteral(" Lighthouse "), QString(), QStringLiteral("  "), QStringLiteral(" Sunset views. "));
        f.form().addButton()->click();
        QVERIFY(f.form().isSaving());
        f.form().addAttraction(); // ignored while saving
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        f.rig.server.releaseHeld();

        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Attraction added"));
        QVERIFY(!f.toast()->isError);
        const auto sent = f.rig.server.requestsTo("POST", "/api/attraction");
        QCOMPARE(sent.size(), 1);
        // The whole body is compared, so an extra or missing key fails too. "active" is true
        // although the form was given no value for it.
        QCOMPARE(sent.first().jsonBody(),
                 QJsonValue(QJsonObject{{"name", "Lighthouse"}, {"category", ""}, {"distanceText", ""},
                                        {"description", "Sunset views."}, {"active", true}}));
        QCOMPARE(f.form().nameField()->text(), QString());
        QCOMPARE(f.form().distanceField()->text(), QString());
        QCOMPARE(f.form().descriptionField()->toPlainText(), QString());
        QVERIFY(!f.form().isSaving());
        // Opening the page made the first read and the successful add makes the second.
        QTRY_COMPARE(f.reads(), 2);
    }

    // After an accepted add the list must be read again on return. A refused one changed nothing,
    // so the reopened page makes do with the list it already had.
    void anAddFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("readsOnReturn");
        QTest::newRow("added") << 201 << "Attraction added" << 1;
        QTest::newRow("refused") << 400 << "Name taken." << 0;
    }
    void anAddFinishesWhenThePageIsLeft()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(int, readsOnReturn);
        Fixture f;
        f.open();
        // One body serves both rows: the message matters for the 400 and is not shown for the 201.
        f.rig.server.route("POST", "/api/attraction",
                           ScriptedReply::json(status, QJsonObject{{"_id", "a3"}, {"message", "Name taken."}}).held());
        QTest::keyClicks(f.form().nameField(), QStringLiteral("Lighthouse"));
        QTest::keyClicks(f.form().descriptionField(), QStringLiteral("Sunset views."));
        // The click comes from a timer, so the handler runs inside the event loop that the next
        // QTRY_COMPARE spins, not straight from the test body. With the button as context, the
        // timer is dropped if the button goes first.
        QTimer::singleShot(0, f.form().addButton(),
                           [button = f.form().addButton()] { QTest::mouseClick(button, Qt::LeftButton); });
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        // std::exchange sets the member to null before the page is deleted, so the fixture does
        // not keep a dangling pointer. The add is still unanswered at this moment.
        delete std::exchange(f.page, nullptr);
        f.rig.server.releaseHeld();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, toast);

        const int reads = f.reads();
        f.open();
        // In the refused row the expected count is already met, so polling would pass at once. The
        // fixed wait gives an unwanted read time to show up.
        QTest::qWait(20);
        QCOMPARE(f.reads(), reads + readsOnReturn);
    }

    // Fields of blanks count as missing just as empty ones do: the description "  " and the name "
    // " both give "Required".
    void addingNeedsANameAndADescription_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("nameMissing");
        QTest::addColumn<bool>("descriptionMissing");
        QTest::newRow("no description") << "Fort" << "  " << false << true;
        QTest::newRow("no name") << " " << "Old walls" << true << false;
        QTest::newRow("neither") << "" << "" << true << true;
    }
    void addingNeedsANameAndADescription()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(bool, nameMissing);
        QFETCH(bool, descriptionMissing);
        Fixture f;
        f.open();
        f.fill(name, QStringLiteral("culture"), QString(), description);
        // Validation happens within the call, so the errors are read without waiting. The later
        // checks show that nothing was sent and that the category text was kept.
        f.form().addAttraction();
        QCOMPARE(f.form().nameError()->text(), nameMissing ? QStringLiteral("Required") : QString());
        QCOMPARE(f.form().descriptionError()->text(), descriptionMissing ? QStringLiteral("Required") : QString());
        QVERIFY(!f.form().isSaving());
        QCOMPARE(f.rig.server.count("POST", "/api/attraction"), 0);
        QCOMPARE(f.form().categoryField()->text(), QStringLiteral("culture"));
    }

    void aFailedAddKeepsWhatWasTyped()
    {
        Fixture f;
        f.open();
        f.rig.server.route("POST", "/api/attraction",
                           ScriptedReply::json(400, QJsonObject{{"message", "An attraction of that name exists."}}));
        f.fill(QStringLiteral("City Museum"), QStringLiteral("culture"), QString(), QStringLiteral("Again."));
        f.form().addAttraction();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("An attraction of that name exists."));
        QVERIFY(f.toast()->isError);
        QCOMPARE(f.form().nameField()->text(), QStringLiteral("City Museum"));
        QCOMPARE(f.form().descriptionField()->toPlainText(), QStringLiteral("Again."));
        QVERIFY(!f.form().isSaving());
        // A refused add does not reload the list; the one read is from opening.
        QCOMPARE(f.reads(), 1);
    }

    void shortFieldsSitSideBySideFrom720_data()
    {
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("wide") << 1280 << true;
        QTest::newRow("narrow") << 700 << false;
    }
    void shortFieldsSitSideBySideFrom720()
    {
        QFETCH(int, pageWidth);
        QFETCH(bool, sideBySide);
        Fixture f;
        f.open(pageWidth);
        QLineEdit *name = f.form().nameField();
        QLineEdit *distance = f.form().distanceField();
        // Positions mean nothing until the layout has run, and a width above zero shows that it
        // has.
        QTRY_VERIFY(name->width() > 0);
        // Both corners are mapped to the window so that they can be compared even if the fields
        // have different parents.
        const QPoint nameAt = name->mapTo(&f.window, QPoint());
        const QPoint distanceAt = distance->mapTo(&f.window, QPoint());
        QCOMPARE(nameAt.y() == distanceAt.y(), sideBySide);
        QCOMPARE(nameAt.x() < distanceAt.x(), sideBySide);
        // The two page widths only lie somewhere on either side of the limit. These calls pin it
        // exactly: 719 gives one column, 720 gives three.
        QCOMPARE(AttractionForm::columnsFor(719), 1);
        QCOMPARE(AttractionForm::columnsFor(720), 3);
    }

    void theSwitchSendsOnlyActiveAndWaitsForTheList()
    {
        Fixture f;
        f.open();
        f.rig.server.route("PUT", "/api/attraction/a1", ScriptedReply::json(200, QJsonObject()).held());
        AttractionCard *card = f.card("a1");
        card->activeSwitch()->click();
        // The click alone does not turn the switch. It shows the listed value until a fresh list
        // says otherwise.
        QVERIFY(card->activeSwitch()->isOn());
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        QCOMPARE(f.rig.server.requestsTo("PUT", "/api/attraction/a1").first().jsonBody(),
                 QJsonValue(QJsonObject{{"active", false}}));

        QJsonArray switched = attractions;
        // toObject() returns a copy, so the changed object has to be put back with replace(). The
        // shared attractions constant stays as it was.
        QJsonObject off = switched.at(0).toObject();
        off.insert("active", false);
        switched.replace(0, off);
        // The new list must be routed before the held answer is released, because that answer sets
        // off the second read.
        f.rig.server.route("GET", "/api/attraction", ScriptedReply::json(200, switched));
        f.rig.server.releaseHeld();
        QTRY_VERIFY(!f.card("a1")->activeSwitch()->isOn());
        QCOMPARE(f.reads(), 2);
        QVERIFY(!f.toast());
    }

    void aFailedSwitchLeavesTheCard()
    {
        Fixture f;
        f.open();
        f.rig.server.route("PUT", "/api/attraction/a2", ScriptedReply::json(403, QJsonObject{{"message", "Not yours."}}));
        f.card("a2")->activeSwitch()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Not yours."));
        // a2 was off from the start, so it still being off after the 403 means that the refused
        // change left no trace.
        QVERIFY(!f.card("a2")->activeSwitch()->isOn());
        QCOMPARE(f.reads(), 1);
    }

    void deletingAsksFirst()
    {
        Fixture f;
        f.open();
        f.rig.server.route("DELETE", "/api/attraction/a1", ScriptedReply::json(200, QJsonObject()));
        f.card("a1")->deleteButton()->click();
        auto *dialog = f.window.findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        // Searches the whole window, because the dialog was found among the window's children. On
        // failure QVERIFY2 prints all the texts found.
        const QStringList texts = labelTexts(f.window);
        QVERIFY2(texts.contains(QStringLiteral("Delete \"City Museum\"?")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("The concierge will stop recommending it.")));
        QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Delete"));
        dialog->confirmButton()->click();
        QTRY_COMPARE(f.rig.server.count("DELETE", "/api/attraction/a1"), 1);
        QTRY_COMPARE(f.reads(), 2);
        QVERIFY(!f.toast());
    }

    // The dialog closes with the page, but an edit once sent is read again on the next visit.
    void aSentEditIsReadAgainWhenThePageIsLeft()
    {
        Fixture f;
        f.open();
        f.rig.server.route("PUT", "/api/attraction/a1", ScriptedReply::json(200, QJsonObject()).held());
        clickInLoop(f.card("a1")->editButton());
        auto *dialog = f.window.findChild<EditAttractionDialog *>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->nameField(), QStringLiteral(" of Art"));
        clickInLoop(dialog->saveButton());
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        // Leaving the page closes its modals first.
        ModalOverlay::closeAllIn(&f.window);
        // The dialog need not be gone as soon as closing is requested, so its removal is polled
        // before the page is deleted.
        QTRY_VERIFY(!f.window.findChild<EditAttractionDialog *>());
        delete std::exchange(f.page, nullptr);
        const QueryCache &cache = f.context.read(queryCacheProvider);
        // The cached list outlives the page. It has to be present here, or its disappearance after
        // the release would prove nothing about the edit.
        QVERIFY(cache.contains("/attraction"));
        f.rig.server.releaseHeld();
        QTRY_VERIFY(!cache.contains("/attraction"));

        const int reads = f.reads();
        f.open();
        QTRY_COMPARE(f.reads(), reads + 1);
        QVERIFY(!f.toast());
    }

    void editingSavesTheFourFieldsEvenAnEmptyDescription()
    {
        Fixture f;
        f.open();
        f.rig.server.route("PUT", "/api/attraction/a1", ScriptedReply::json(200, QJsonObject()));
        f.card("a1")->editButton()->click();
        auto *dialog = f.window.findChild<EditAttractionDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("City Museum"));
        QCOMPARE(dialog->categoryField()->text(), QStringLiteral("culture"));
        QCOMPARE(dialog->distanceField()->text(), QStringLiteral("2 km · 10 min drive"));
        // Category and distance are left as the dialog filled them in, yet are expected in the
        // body. The description of three blanks is sent as "" instead of being left out, and
        // "active" is not sent.
        dialog->nameField()->setText(QStringLiteral(" City Museum of Art "));
        dialog->descriptionField()->setPlainText(QStringLiteral("   "));
        dialog->saveButton()->click();

        QTRY_VERIFY(!f.window.findChild<EditAttractionDialog *>());
        QCOMPARE(f.rig.server.requestsTo("PUT", "/api/attraction/a1").first().jsonBody(),
                 QJsonValue(QJsonObject{{"name", "City Museum of Art"}, {"category", "culture"},
                                        {"distanceText", "2 km · 10 min drive"}, {"description", ""}}));
        QTRY_COMPARE(f.reads(), 2);
        QVERIFY(!f.toast());
    }

    void aFailedEditStaysOpenWithTheMessage()
    {
        Fixture f;
        f.open();
        f.rig.server.route("PUT", "/api/attraction/a1", ScriptedReply::json(400, QJsonObject{{"message", "Too long."}}));
        f.card("a1")->editButton()->click();
        auto *dialog = f.window.findChild<EditAttractionDialog *>();
        // A blank name stops the save before any request, which the zero count below confirms. The
        // second attempt gets through to the server and meets its refusal.
        dialog->nameField()->setText(QStringLiteral("  "));
        dialog->saveAttractionEdit();
        QCOMPARE(dialog->nameError()->text(), QStringLiteral("Required"));
        QCOMPARE(f.rig.server.count("PUT", "/api/attraction/a1"), 0);

        dialog->nameField()->setText(QStringLiteral("Museum"));
        dialog->saveAttractionEdit();
        // isVisibleTo(dialog) asks whether the text would show within the dialog, whatever the
        // state of the windows above it.
        QTRY_VERIFY(dialog->errorText()->isVisibleTo(dialog));
        QCOMPARE(dialog->errorText()->text(), QStringLiteral("Too long."));
        QVERIFY(!dialog->saveButton()->isLoading());
        // The same pointer means the dialog stayed open, not that it was closed and built anew.
        QCOMPARE(f.window.findChild<EditAttractionDialog *>(), dialog);
        QCOMPARE(f.reads(), 1);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAttractionsPage)
#include "tst_attractionspage.moc"
