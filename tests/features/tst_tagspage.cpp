/*
 * Drives the tag page and its form dialog against a scripted HTTP server and judges them by the
 * requests sent, the toasts raised and the state of the widgets. Each test builds a fixture with a
 * starting tag list, adds the replies it needs, opens the page and then deletes a tag or saves a
 * form. Replies can be held back, which lets a test close the page or the dialog while a request
 * is still in flight. Expected request bodies are compared whole, so an extra or missing field
 * fails a test.
 */
#include "features/tags/tagcolorswatch.h"
#include "features/tags/tagformdialog.h"
#include "features/tags/tagspage.h"

#include "menupagerig.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/colorfield.h"
#include "ui/formtextfield.h"
#include "ui/infocard.h"
#include "ui/searchbox.h"

#include <QLineEdit>
#include <QTest>

namespace {

// The order updates sent, by id.
using OrderUpdates = QMap<QString, int>;

// The helpers use QTRY macros, which on timeout return only from the helper, not from the test
// that called it. A test therefore runs on after a failed wait, with the failure already recorded.
struct Fixture : MenuPageRig
{
    // Null until openPage() sets it, and null again once a test has deleted the page; openForm()
    // and deleteTag() dereference it unchecked.
    TagsPage *page = nullptr;

    // No test rescripts this list after a write, so results are read from requests and toasts
    // rather than from a list that has shrunk or grown.
    explicit Fixture(const QJsonArray &tags) { rig.server.route("GET", "/api/tag", ScriptedReply::json(200, tags)); }

    void openPage()
    {
        page = open(new TagsPage(context));
        QTRY_VERIFY(tagsProvider(context)->status() == QueryStatus::data);
    }

    // With no tag the dialog creates a new one; with a tag it edits that one. Returns null if no
    // dialog appears before the wait times out.
    TagFormDialog *openForm(std::optional<MenuTag> tag = std::nullopt)
    {
        attach(page, page->openTagForm(tag), [] {});
        TagFormDialog *form = nullptr;
        // QTRY_VERIFY contains a bare return, which does not compile in a function that returns a
        // pointer, hence the void lambda around it.
        [&] { QTRY_VERIFY((form = shown<TagFormDialog>())); }();
        return form;
    }

    // Deletes the tag through the confirmation and waits for the list to be read again.
    void deleteTag(const QString &id)
    {
        // Counted before the delete starts, so the wait below sees only the read that the delete
        // causes.
        const int reads = count("GET", "/api/tag");
        // A local copy keeps the iterator found below valid while the provider reloads its own
        // data. The id must be in the list, as the result of the search is not checked against the
        // end.
        const QList<MenuTag> tags = *tagsProvider(context)->data();
        const auto tag = std::find_if(tags.cbegin(), tags.cend(), [&id](const MenuTag &t) { return t.id == id; });
        page->deleteTagWithConfirm(*tag, tags);
        answerConfirm(true);
        // This wait also applies when the server refuses the delete: the list is expected to be
        // read again either way.
        QTRY_COMPARE(count("GET", "/api/tag"), reads + 1);
    }

    // The order updates sent, as id → order.
    OrderUpdates orderUpdates() const
    {
        OrderUpdates sent;
        for (const RecordedRequest &request : rig.server.requests()) {
            // "/api/tag/" is 9 characters long, so "/api/tag/C" yields "C". A body without a
            // numeric order is recorded as -1, which no expected map contains, and a second update
            // for one id replaces the first.
            if (request.method == "PUT" && request.path.startsWith(u"/api/tag/"))
                sent.insert(request.path.mid(9), request.jsonBody().toObject().value("order").toInt(-1));
        }
        return sent;
    }
};

const QJsonArray fourTags{tagJson("A", "Spicy", "#ef4444", 0), tagJson("B", "New", "#22c55e", 1),
                          tagJson("C", "Vegan", "#84cc16", 2), tagJson("D", "Chef's Special", "#f59e0b", 3)};

// The edit tests leave the order at 0; the bodies they expect hold only name and colour, so an
// edit must not send an order.
MenuTag tag(const QString &id, const QString &name, const QString &color, qint64 order = 0)
{
    MenuTag tag;
    tag.id = id;
    tag.name = name;
    tag.color = color;
    tag.order = order;
    return tag;
}

} // namespace


// Qt Test runs a slot once per row of the slot with the same name plus "_data", and each run
// builds its own Fixture.
class TestTagsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void cardsShowTheColour()
    {
        // "blue" is not in #RRGGBB form; the card must still appear and show the stored text as it
        // is.
        Fixture f(QJsonArray{tagJson("t1", "Spicy", "#ef4444", 0), tagJson("t2", "Odd", "blue", 1)});
        f.openPage();
        QTRY_COMPARE(f.page->cards().size(), 2);
        auto *odd = static_cast<InfoCard *>(f.page->cards().at(1));
        QCOMPARE(odd->title(), QStringLiteral("Odd"));
        QCOMPARE(odd->subtitle(), QStringLiteral("blue"));
    }

    // Only tags whose order changes may be sent. Without B, A keeps 0 while C goes from 2 to 1 and
    // D from 3 to 2, so A is absent from the expected map.
    void deleteRenumbersTheRest_data()
    {
        QTest::addColumn<QJsonArray>("tags");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<OrderUpdates>("updates");
        QTest::newRow("a middle tag") << fourTags << "B" << OrderUpdates{{"C", 1}, {"D", 2}};
        // New orders are positions in the remaining list, not the old order less one: B goes from
        // 2 to 0 and C from 5 to 1.
        QTest::newRow("the first of sparse orders")
            << QJsonArray{tagJson("A", "a", "#ef4444", 0), tagJson("B", "b", "#ef4444", 2), tagJson("C", "c", "#ef4444", 5)}
            << "A" << OrderUpdates{{"B", 0}, {"C", 1}};
        QTest::newRow("the last of dense orders") << fourTags << "D" << OrderUpdates{};
    }
    void deleteRenumbersTheRest()
    {
        QFETCH(QJsonArray, tags);
        QFETCH(QString, deleted);
        // QFETCH is a macro and would split QMap<QString, int> at its comma, so the alias is
        // needed here.
        QFETCH(OrderUpdates, updates);
        Fixture f(tags);
        f.rig.server.route("DELETE", "/api/tag/" + deleted, ScriptedReply::json(200, QJsonObject()));
        for (const QString &id : updates.keys())
            f.rig.server.route("PUT", "/api/tag/" + id, ScriptedReply::json(200, QJsonObject{{"_id", id}}));
        f.openPage();
        f.deleteTag(deleted);
        QCOMPARE(f.count("DELETE", "/api/tag/" + deleted), 1);
        QCOMPARE(f.orderUpdates(), updates);
        QCOMPARE(f.toastTitles(), QStringList{"Tag deleted!"});
    }

    // The search leaves one card, the tag being deleted. Renumbering from the visible cards would
    // send nothing, whereas the full list gives three updates.
    void renumberingUsesTheWholeListNotTheSearch()
    {
        Fixture f(fourTags);
        f.rig.server.route("DELETE", "/api/tag/A", ScriptedReply::json(200, QJsonObject()));
        f.openPage();
        QTest::keyClicks(f.page->searchBox(), QStringLiteral("spicy"));
        QTRY_COMPARE(f.page->shownTags().size(), 1);
        f.deleteTag("A");
        QCOMPARE(f.orderUpdates(), (OrderUpdates{{"B", 0}, {"C", 1}, {"D", 2}}));
    }

    // One failed update neither stops the others, since all three are sent, nor adds an error
    // toast to the success message.
    void failedRenumberingStillCountsAsDeleted()
    {
        Fixture f(fourTags);
        f.rig.server.route("DELETE", "/api/tag/A", ScriptedReply::json(200, QJsonObject()));
        f.rig.server.route("PUT", "/api/tag/C", ScriptedReply::json(500, QJsonObject{{"message", "Busy"}}));
        f.openPage();
        f.deleteTag("A");
        QCOMPARE(f.orderUpdates().size(), 3);
        QCOMPARE(f.toastTitles(), QStringList{"Tag deleted!"});
    }

    void aDeleteFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("deleted") << 200 << "Tag deleted!";
        QTest::newRow("refused") << 409 << "Failed to delete tag";
    }
    void aDeleteFinishesWhenThePageIsLeft()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        Fixture f(fourTags);
        f.rig.server.route("DELETE", "/api/tag/D", ScriptedReply::json(status, QJsonObject{{"message", "In use"}}).held());
        f.openPage();
        // D is last in a dense list, so its removal calls for no renumbering and the DELETE is the
        // only write to script.
        const QList<MenuTag> tags = *tagsProvider(f.context)->data();
        f.page->deleteTagWithConfirm(tags.last(), tags);
        f.answerConfirm(true);
        // The request must have reached the server before the page goes, or the test would not
        // cover a delete in flight.
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        // Clears the fixture's pointer in the same step, so it never refers to the destroyed page.
        delete std::exchange(f.page, nullptr);
        const int reads = f.count("GET", "/api/tag");
        // The toast is compared straight after this without a retry, so the reply must be fully
        // handled by the time the call returns.
        f.rig.server.releaseHeld();
        QCOMPARE(f.toastTitles(), QStringList{toast});

        // Back on the page the list is read afresh, not taken from before the delete.
        f.openPage();
        QTRY_COMPARE(f.count("GET", "/api/tag"), reads + 1);
    }

    void failedDeleteRenumbersNothing()
    {
        Fixture f(fourTags);
        f.rig.server.route("DELETE", "/api/tag/B", ScriptedReply::json(409, QJsonObject{{"message", "In use"}}));
        f.openPage();
        f.deleteTag("B");
        QVERIFY(f.orderUpdates().isEmpty());
        // Waits for the toast first, because the next lines dereference it.
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Failed to delete tag"));
        QVERIFY(f.toasts.current()->isError);
    }

    // The new order follows the existing ones: 0 for an empty list, 3 after orders 0, 1 and 2.
    void newTagTakesTheNextOrderAndThePalettesFirstColour_data()
    {
        QTest::addColumn<QJsonArray>("tags");
        QTest::addColumn<int>("order");
        QTest::newRow("empty list") << QJsonArray() << 0;
        QTest::newRow("dense list") << QJsonArray{tagJson("a", "a", "#ef4444", 0), tagJson("b", "b", "#ef4444", 1),
                                                  tagJson("c", "c", "#ef4444", 2)}
                                    << 3;
    }
    void newTagTakesTheNextOrderAndThePalettesFirstColour()
    {
        QFETCH(QJsonArray, tags);
        QFETCH(int, order);
        Fixture f(tags);
        f.rig.server.route("POST", "/api/tag", ScriptedReply::json(201, tagJson("n", "Spicy", "#f59e0b", order)));
        f.openPage();
        TagFormDialog *form = f.openForm();
        QCOMPARE(form->color(), QStringLiteral("#f59e0b"));
        QVERIFY(form->swatches().first()->isSelectedColor());
        // The surrounding spaces must be gone from the name that is sent.
        form->nameField()->lineEdit()->setText(QStringLiteral(" Spicy "));
        form->saveButton()->click();
        // The dialog closes only once the save has succeeded, so the POST is on record when
        // first() is called on the list.
        QTRY_VERIFY(!f.shown<TagFormDialog>());
        QCOMPARE(f.rig.server.requestsTo("POST", "/api/tag").first().jsonBody(),
                 QJsonValue(QJsonObject{{"name", "Spicy"}, {"color", "#f59e0b"}, {"order", order}}));
        QCOMPARE(f.toastTitles(), QStringList{"Tag created!"});
    }

    // A selectedSwatch of -1 equals no index, so the loop then expects every swatch to be
    // unselected. "#F59E0B" selects swatch 0 despite its case, yet is sent in upper case as
    // stored.
    void colourCheckedAtSave_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("selectedSwatch");
        QTest::newRow("three digits are refused") << "#abc" << false << -1;
        QTest::newRow("upper case goes unchanged") << "#F59E0B" << true << 0;
        QTest::newRow("a colour off the palette") << "#123456" << true << -1;
    }
    void colourCheckedAtSave()
    {
        QFETCH(QString, stored);
        QFETCH(bool, sent);
        QFETCH(int, selectedSwatch);
        Fixture f(QJsonArray{tagJson("t1", "Spicy", stored, 0)});
        f.rig.server.route("PUT", "/api/tag/t1", ScriptedReply::json(200, tagJson("t1", "Spicy", stored, 0)));
        f.openPage();
        TagFormDialog *form = f.openForm(tag("t1", "Spicy", stored));
        for (int i = 0; i < form->swatches().size(); ++i)
            QCOMPARE(form->swatches().at(i)->isSelectedColor(), i == selectedSwatch);
        form->saveButton()->click();
        if (sent) {
            QTRY_VERIFY(!f.shown<TagFormDialog>());
            QCOMPARE(f.rig.server.requestsTo("PUT", "/api/tag/t1").first().jsonBody(),
                     QJsonValue(QJsonObject{{"name", "Spicy"}, {"color", stored}}));
        } else {
            QCOMPARE(form->errorText(), QStringLiteral("Invalid color format. Use #RRGGBB"));
            QVERIFY(!form->saveButton()->isLoading());
            // Gives a wrongly started request time to arrive; checked at once, the absence of
            // writes would prove little.
            QTest::qWait(50);
            QVERIFY(f.writes().isEmpty());
        }
    }

    // Both name and colour are invalid here, and only the name's error may show.
    void blankNameIsCheckedBeforeTheColour()
    {
        Fixture f(fourTags);
        f.openPage();
        TagFormDialog *form = f.openForm(tag("A", "Spicy", "#abc"));
        form->nameField()->lineEdit()->setText(QStringLiteral("   "));
        form->saveButton()->click();
        QCOMPARE(form->nameField()->errorText(), QStringLiteral("Tag name is required"));
        QVERIFY(form->errorText().isEmpty());
    }

    void paletteAndCustomFieldFollowEachOther()
    {
        Fixture f(fourTags);
        f.openPage();
        TagFormDialog *form = f.openForm();
        form->swatches().at(3)->click();
        QCOMPARE(form->color(), QStringLiteral("#3b82f6"));
        QCOMPARE(form->customColorField()->lineEdit()->text(), QStringLiteral("#3b82f6"));
        QVERIFY(form->swatches().at(3)->isSelectedColor());
        QVERIFY(!form->swatches().at(0)->isSelectedColor());

        QLineEdit *custom = form->customColorField()->lineEdit();
        custom->setFocus();
        // "zz" is not a colour. Confirming it with Return falls back to the palette's first
        // colour, not to the #3b82f6 chosen just before.
        custom->setText(QStringLiteral("zz"));
        QTest::keyClick(custom, Qt::Key_Return);
        QTRY_COMPARE(form->color(), QStringLiteral("#f59e0b"));
        QCOMPARE(custom->text(), QStringLiteral("#f59e0b"));
        QVERIFY(form->swatches().at(0)->isSelectedColor());
    }

    // A colour typed into the field and not confirmed with Return: the press on the button,
    // which takes no focus, saves what the field shows.
    void aTypedColourIsSavedWithoutReturn()
    {
        Fixture f(fourTags);
        f.rig.server.route("PUT", "/api/tag/A", ScriptedReply::json(200, tagJson("A", "Spicy", "#123456", 0)));
        f.openPage();
        TagFormDialog *form = f.openForm(tag("A", "Spicy", "#ef4444"));
        QLineEdit *custom = form->customColorField()->lineEdit();
        custom->setFocus();
        // Selecting the old text makes the typed characters replace it instead of adding to it.
        custom->selectAll();
        QTest::keyClicks(custom, "#123456");
        clickInLoop(form->saveButton());
        QTRY_COMPARE(f.count("PUT", "/api/tag/A"), 1);
        QCOMPARE(f.rig.server.requestsTo("PUT", "/api/tag/A").first().jsonBody(),
                 QJsonValue(QJsonObject{{"name", "Spicy"}, {"color", "#123456"}}));
        QCOMPARE(f.toastTitles(), QStringList{"Tag updated!"});
    }

    // "#12345" is one digit short. Unlike Return, which replaces a bad entry with a default,
    // saving refuses it and reports the error on both the field and the form.
    void aTypedTextThatIsNoColourIsRefused()
    {
        Fixture f(fourTags);
        f.openPage();
        TagFormDialog *form = f.openForm(tag("A", "Spicy", "#ef4444"));
        QLineEdit *custom = form->customColorField()->lineEdit();
        custom->setFocus();
        custom->selectAll();
        QTest::keyClicks(custom, "#12345");
        clickInLoop(form->saveButton());
        QCOMPARE(form->customColorField()->errorText(), QStringLiteral("Invalid color format. Use #RRGGBB"));
        QCOMPARE(form->errorText(), QStringLiteral("Invalid color format. Use #RRGGBB"));
        QTest::qWait(50);
        QVERIFY(f.writes().isEmpty());
    }

    void aSaveFinishesWhenTheFormIsClosed_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("toast");
        QTest::newRow("a new tag") << true << "Tag created!";
        QTest::newRow("an edited tag") << false << "Tag updated!";
    }
    void aSaveFinishesWhenTheFormIsClosed()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, toast);
        Fixture f(fourTags);
        const QByteArray method = isNew ? "POST" : "PUT";
        const QString path = isNew ? "/api/tag" : "/api/tag/A";
        f.rig.server.route(method, path, ScriptedReply::json(200, tagJson("A", "Hot", "#ef4444", 0)).held());
        f.openPage();
        // Both branches convert to std::optional<MenuTag>, so one call covers creating and
        // editing.
        TagFormDialog *form = f.openForm(isNew ? std::nullopt : std::optional(tag("A", "Spicy", "#ef4444")));
        form->nameField()->lineEdit()->selectAll();
        QTest::keyClicks(form->nameField()->lineEdit(), "Hot");
        clickInLoop(form->saveButton());
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        // Escape goes to the overlay around the form, and only after the save is held at the
        // server, so the dialog closes with its request unanswered.
        QTest::keyClick(f.shown<ModalOverlay>(), Qt::Key_Escape);
        QTRY_VERIFY(!f.shown<TagFormDialog>());
        // Taken before the reply is released, so the extra read can be put down to the finished
        // save.
        const int reads = f.count("GET", "/api/tag");
        f.rig.server.releaseHeld();
        QTRY_COMPARE(f.count("GET", "/api/tag"), reads + 1);
        QCOMPARE(f.toastTitles(), QStringList{toast});
    }

    // The server's message is appended to the dialog's own error text. The dialog stays open and
    // no toast appears.
    void failedSaveKeepsTheDialog()
    {
        Fixture f(fourTags);
        f.rig.server.route("POST", "/api/tag", ScriptedReply::json(400, QJsonObject{{"message", "Name taken."}}));
        f.openPage();
        TagFormDialog *form = f.openForm();
        form->nameField()->lineEdit()->setText(QStringLiteral("Spicy"));
        form->saveButton()->click();
        QTRY_COMPARE(form->errorText(), QStringLiteral("Failed to save tag: Name taken."));
        QVERIFY(f.shown<TagFormDialog>());
        QVERIFY(f.toastTitles().isEmpty());
    }
};

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTagsPage)
#include "tst_tagspage.moc"
