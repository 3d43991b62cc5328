/*
 * Drives the menu item form against a scripted server and checks both what the form shows and the
 * JSON it sends. Most tests open the form with openForm(), let its lists arrive with
 * waitForLists(), change fields, save, and read the request back through sentBody(). Replies can
 * be held back or made to fail, to check saving while data is incomplete. The rig and the form are
 * made anew for each test and the form is deleted before the rig. The add-on checks rest on one
 * rule: the form sends only the differences between the chosen add-ons and the inherited ones.
 */
#include "features/menu_items/diettoggle.h"
#include "features/menu_items/menuitemformdialog.h"
#include "menuitemsrig.h"
#include "core/query/watchedquery.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/availabilityeditor.h"
#include "ui/daychip.h"
#include "ui/multiselectfield.h"
#include "ui/timefield.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// A missing key or a value that is no array gives an empty list, so a comparison with an empty
// list holds for an absent field as well as for an empty one.
QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &entry : value.toArray())
        list.append(entry.toString());
    return list;
}

// Chooses the entry of dropdown whose label is label, as the user would.
bool choose(AppDropdown *dropdown, const QString &label)
{
    // Looked up afresh on each call, because the entries may arrive from the server while choose()
    // is waiting.
    const auto indexOf = [dropdown, &label] {
        const QList<AppDropdownItem> items = dropdown->items();
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].label == label)
                return i;
        }
        return -1;
    };
    // Also waits for the menu to be closed, as one from an earlier choice may still be open.
    if (!QTest::qWaitFor([&] { return indexOf() >= 0 && !dropdown->isOpen(); }))
        return false;
    const int index = indexOf();
    dropdown->openMenu();
    // The panel is found by its class name among the menu's children, since the dropdown gives
    // access only to the menu as a whole.
    QWidget *entries = nullptr;
    // A menu that never opens is answered below.
    (void)QTest::qWaitFor([&] {
        for (QWidget *child : dropdown->menu() ? dropdown->menu()->findChildren<QWidget *>() : QList<QWidget *>()) {
            if (child->inherits("DropdownMenuPanel"))
                entries = child;
        }
        return entries != nullptr;
    });
    if (!entries)
        return false;
    // Aims at the middle of a row: 4 pixels above the first row, 36 for each row before it and
    // half a row more. For index 2 that is 4 + 72 + 18 = 94.
    QTest::mouseClick(entries, Qt::LeftButton, {}, QPoint(30, 4 + 36 * index + 18));
    // The field reports a choice once the menu's own events are over.
    return QTest::qWaitFor([dropdown] { return !dropdown->isOpen(); }) && (QTest::qWait(20), true);
}

} // namespace

class TestMenuItemForm : public QObject
{
    Q_OBJECT

private:
    // Holds the server and the context the form is built on, so it must outlive m_form.
    std::unique_ptr<MenuItemsRig> m_rig;
    // Owned by the test and deleted in cleanup(). openForm() overwrites it without deleting, so it
    // is called at most once in a test.
    MenuItemFormDialog *m_form = nullptr;

    // The item "i9" in main category m1 and subcategory s1 with the given effective add-ons.
    MenuItem editedItem(const QStringList &effective, const QString &mainId = "m1", const QString &subId = "s1")
    {
        QJsonArray addOns;
        for (const QString &id : effective)
            addOns.append(MenuItemsRig::addOn(id));
        QJsonObject json = MenuItemsRig::item("i9", 9, "Kadai Paneer",
                                              {{"price", 249.5},
                                               {"mainCategory", QJsonObject{{"_id", mainId}, {"name", "Mains"}}},
                                               {"effectiveAddOns", addOns}});
        // Only an empty subcategory is left out. An empty mainId still goes in as an object with
        // an empty id, which emptyMainCategoryFromTheServerCountsAsNone() needs.
        if (!subId.isEmpty())
            json.insert("category", QJsonObject{{"_id", subId}, {"name", "Curries"}});
        return MenuItem::fromJson(json);
    }

    // Without an item the form creates a new one. A failed check here returns only from this
    // helper, and the test goes on.
    void openForm(std::optional<MenuItem> item, OutletKey outlet = std::nullopt)
    {
        m_form = new MenuItemFormDialog(m_rig->context, std::move(item), std::move(outlet));
        m_form->resize(560, 1400);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    void waitForLists()
    {
        // These counts show only that each list was asked for, exactly once; the waits below are
        // for the replies to reach the form. A test that holds back or fails the category reply
        // therefore does its own waiting.
        QTRY_VERIFY(m_rig->requests("GET", "/api/main-category") == 1 && m_rig->requests("GET", "/api/category") == 1
                    && m_rig->requests("GET", "/api/restaurant") == 1 && m_rig->requests("GET", "/api/add-on") == 1);
        QTRY_VERIFY(!m_form->mainCategoryField()->items().isEmpty());
        // The field catches up with the draft only after the add-ons have arrived; saving or
        // comparing earlier could see a half-filled form.
        QTRY_VERIFY(m_form->addOnsField()->selected() == m_form->draft().addOnIds);
        QTest::qWait(10);
    }

    QJsonObject sentBody(const QByteArray &method, const QString &path)
    {
        // The check sits in a lambda because QTRY_COMPARE returns without a value when it fails,
        // which a function returning QJsonObject does not allow.
        [&] { QTRY_COMPARE(m_rig->requests(method, path), 1); }();
        // value(0) gives a default request when none arrived, so a failed wait does not end in an
        // out-of-range access.
        return m_rig->api.server.requestsTo(method, path).value(0).jsonBody().toObject();
    }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<MenuItemsRig>();
        // Success replies for both kinds of save. A test that needs another outcome routes the
        // same path again, which replaces the reply set here.
        m_rig->api.server.route("POST", "/api/menu-item", ScriptedReply::json(201, MenuItemsRig::item("new", 5, "x")));
        m_rig->api.server.route("PUT", "/api/menu-item/i9", ScriptedReply::json(200, MenuItemsRig::item("i9", 9, "x")));
    }
    void cleanup()
    {
        // The form goes before the rig whose context it uses. Deleting is harmless when a test has
        // already set the pointer to null.
        delete m_form;
        m_form = nullptr;
        m_rig.reset();
    }

    void newItemWithoutMainCategorySendsNothing()
    {
        openForm(std::nullopt);
        waitForLists();
        m_form->nameField()->setText(QStringLiteral("Tea"));
        m_form->priceField()->setText(QStringLiteral("40"));
        m_form->saveButton()->click();
        QCOMPARE(m_form->errorText(), QStringLiteral("Select a main category"));
        // Gives a request sent by mistake time to reach the server; counting at once could find 0
        // while it is still on its way.
        QTest::qWait(20);
        QCOMPARE(m_rig->requests("POST", "/api/menu-item"), 0);
    }

    // The message stands at the top of a form taller than its dialog, Save at the bottom.
    void aMissingMainCategoryIsShownWhenSaveIsPressedAtTheBottom()
    {
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(560, 400);
        m_form = new MenuItemFormDialog(m_rig->context, std::nullopt, std::nullopt);
        // The area now owns the form and would delete it in its destructor, and cleanup() would
        // then delete it again. The guard below is declared after the area, so it runs first and
        // takes the form back.
        area.setWidget(m_form);
        // The form is the test's to delete, whatever check fails.
        const auto giveBack = qScopeGuard([&area] { area.takeWidget(); });
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        waitForLists();
        m_form->nameField()->setText(QStringLiteral("Tea"));
        m_form->priceField()->setText(QStringLiteral("40"));
        QScrollBar *bar = area.verticalScrollBar();
        bar->setValue(bar->maximum());
        // Proves that the form is taller than the 400 pixel area; otherwise the message would be
        // in view without any scrolling.
        QVERIFY(bar->value() > 0);
        clickInLoop(m_form->saveButton());
        QCOMPARE(m_form->errorText(), QStringLiteral("Select a main category"));
        const QLabel *message = nullptr;
        for (const QLabel *label : m_form->findChildren<QLabel *>()) {
            // Matching on the text and on visibility finds the label the user sees, not a hidden
            // one.
            if (label->isVisibleTo(m_form) && label->text() == m_form->errorText())
                message = label;
        }
        QVERIFY(message);
        // The label's place in viewport coordinates. The whole label must lie inside, so pressing
        // Save at the bottom has to bring the top of the form back into view.
        const QRect shown(message->mapTo(area.viewport(), QPoint(0, 0)), message->size());
        QVERIFY(area.viewport()->rect().contains(shown));
    }

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("priceError");
        // An empty expected text means that the error label is hidden. Blanks alone do not count
        // as a name.
        QTest::newRow("blank name, empty price") << "   " << "" << "Name is required" << "Enter a valid price";
        QTest::newRow("negative price") << "Tea" << "-1" << "" << "Enter a valid price";
        QTest::newRow("letters") << "Tea" << "abc" << "" << "Enter a valid price";
        // Text-to-number conversion in Qt accepts "inf" and "nan", so rejecting these two takes
        // more than a check that the text converts.
        QTest::newRow("infinity") << "Tea" << "inf" << "" << "Enter a valid price";
        QTest::newRow("not a number") << "Tea" << "nan" << "" << "Enter a valid price";
    }
    void fieldChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, nameError);
        QFETCH(QString, priceError);
        openForm(std::nullopt);
        waitForLists();
        // With a main category chosen, the name or the price is the only thing left that can stop
        // the save.
        QVERIFY(choose(m_form->mainCategoryField(), "Mains"));
        m_form->nameField()->setText(name);
        m_form->priceField()->setText(price);
        m_form->save();
        // A hidden label counts as no error, whatever text it still holds.
        QCOMPARE(m_form->nameError()->isVisibleTo(m_form) ? m_form->nameError()->text() : QString(), nameError);
        QCOMPARE(m_form->priceError()->isVisibleTo(m_form) ? m_form->priceError()->text() : QString(), priceError);
        QTest::qWait(20);
        QCOMPARE(m_rig->requests("POST", "/api/menu-item"), 0);
    }

    void newItemBody()
    {
        openForm(std::nullopt, QStringLiteral("o-2"));
        QTRY_VERIFY(m_rig->api.server.requestsTo("GET", "/api/main-category").size() == 1);
        // The outlet given to the form narrows the category list as well, not just the saved item.
        QCOMPARE(m_rig->api.server.requestsTo("GET", "/api/main-category").first().query.toString(),
                 QStringLiteral("outlet=o-2"));
        waitForLists();
        QVERIFY(choose(m_form->mainCategoryField(), "Mains"));
        QVERIFY(choose(m_form->subcategoryField(), "Curries"));
        // Mains with Curries brings A, B and C, preselected without any choice by the user.
        QCOMPARE(m_form->draft().addOnIds, (QStringList{"A", "B", "C"}));
        // The spaces around the name and the price must be gone from the body: " 12.50 " is sent
        // as the number 12.5.
        m_form->nameField()->setText(QStringLiteral("  Kadai Paneer "));
        m_form->priceField()->setText(QStringLiteral(" 12.50 "));
        QSignalSpy saved(m_form, &MenuItemFormDialog::saved);
        m_form->saveButton()->click();
        const QJsonObject body = sentBody("POST", "/api/menu-item");
        QCOMPARE(body.value("name").toString(), QStringLiteral("Kadai Paneer"));
        QCOMPARE(body.value("price").toDouble(), 12.5);
        QCOMPARE(body.value("mainCategory").toString(), QStringLiteral("m1"));
        QCOMPARE(body.value("category").toString(), QStringLiteral("s1"));
        QCOMPARE(body.value("outlet").toString(), QStringLiteral("o-2"));
        // The selection equals the inherited set, so there is nothing to add and nothing to
        // exclude.
        QCOMPARE(strings(body.value("addOns")), QStringList());
        QCOMPARE(strings(body.value("addOnExclusions")), QStringList());
        QTRY_COMPARE(saved.count(), 1);
    }

    void editSendsTheAddOnDifferences()
    {
        // The inherited set is A, B, C and the item has B, C, D: D is sent as an addition and A as
        // an exclusion, while B and C appear in neither list.
        openForm(editedItem({"B", "C", "D"}));
        waitForLists();
        QCOMPARE(m_form->priceField()->text(), QStringLiteral("249.5"));
        m_form->saveButton()->click();
        const QJsonObject body = sentBody("PUT", "/api/menu-item/i9");
        QCOMPARE(strings(body.value("addOns")), QStringList{"D"});
        QCOMPARE(strings(body.value("addOnExclusions")), QStringList{"A"});
        // The form was opened without an outlet, and the key is left out altogether.
        QVERIFY(!body.contains("outlet"));
    }

    // The subcategory shows "None", which the user cannot choose again (a dropdown ignores
    // the entry it shows): the add-ons are those choosing it gives, the new main category's.
    void changingTheMainCategoryPreselectsItsAddOns()
    {
        openForm(editedItem({"A", "B", "C", "D"}));
        waitForLists();
        QVERIFY(choose(m_form->mainCategoryField(), "Desserts"));
        QCOMPARE(m_form->draft().subcategoryId, std::nullopt);
        QCOMPARE(m_form->subcategoryField()->shownText(), QStringLiteral("None (directly under main category)"));
        // Desserts brings E alone. Nothing of the item's former A to D is kept, not even D, which
        // was not inherited.
        QCOMPARE(m_form->draft().addOnIds, QStringList{"E"});
        QCOMPARE(m_form->addOnsField()->chipIds(), QStringList{"E"});
        m_form->save();
        const QJsonObject body = sentBody("PUT", "/api/menu-item/i9");
        // The selection is again just the inherited set, this time that of the new main category,
        // so both lists are empty.
        QCOMPARE(strings(body.value("addOns")), QStringList());
        QCOMPARE(strings(body.value("addOnExclusions")), QStringList());
        // Holds for null, missing and empty alike, since toString() gives an empty string for each
        // of them.
        QCOMPARE(body.value("category").toString(), QString());
    }

    void addOnsShowTheirPriceAsAnExtra()
    {
        openForm(editedItem({"B", "D"}));
        waitForLists();
        QStringList texts;
        for (const QLabel *label : m_form->addOnsField()->findChildren<QLabel *>()) {
            if (label->isVisibleTo(m_form))
                texts.append(label->text());
        }
        // One label each for B and D. The second check makes sure that the price never stands
        // without its plus sign.
        QCOMPARE(texts.count(QStringLiteral("+₹40")), 2);
        QCOMPARE(texts.count(QStringLiteral("₹40")), 0);
    }

    void availabilityModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("type");
        QTest::newRow("weekly") << "Weekly Schedule" << "weekly";
        QTest::newRow("daily") << "Daily (Time Range)" << "daily";
    }
    // The chosen mode shows its fields, and what they show is what is saved.
    void availabilityModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, type);
        openForm(editedItem({}));
        waitForLists();
        auto *editor = m_form->findChild<AvailabilityEditor *>();
        QVERIFY(editor);
        QVERIFY(choose(editor->modeChooser(), mode));
        QCOMPARE(editor->shownMode(), type);
        QCOMPARE(editor->modeChooser()->shownText(), mode);
        // The field may not exist yet just after the mode changes, hence the null check before
        // asking whether it is visible.
        QTRY_VERIFY(editor->startTimeField() && editor->startTimeField()->isVisible());
        QJsonArray days;
        if (type == QStringLiteral("weekly")) {
            QCOMPARE(editor->dayChips().size(), 7);
            DayChip *sunday = editor->dayChips().first();
            QVERIFY(sunday->isVisible());
            clickInLoop(sunday);
            // The chips are fetched again instead of using sunday, so the check also works if the
            // click makes the editor rebuild them.
            QTRY_VERIFY(editor->dayChips().size() == 7 && editor->dayChips().first()->isSelected());
            // Sunday is day 0 and was added by the click; 1 to 5 were already selected when the
            // weekly mode opened.
            days = {0, 1, 2, 3, 4, 5};
        }
        clickInLoop(m_form->saveButton());
        const QJsonObject availability = sentBody("PUT", "/api/menu-item/i9").value("availability").toObject();
        QCOMPARE(availability.value("type").toString(), type);
        // For the daily mode days stays empty and the weekdays are not compared.
        if (!days.isEmpty())
            QCOMPARE(availability.value("daysOfWeek").toArray(), days);
    }

    // Each change shows in the field at once, so removing both chips leaves none.
    void removingBothTagsSavesNone()
    {
        m_rig->tags.append(QJsonObject{{"_id", "t2"}, {"name", "Chef's pick"}, {"color", "#3B82F6"}, {"order", 2}});
        // Publishes the tag list again with the second tag; it has to happen before the form opens
        // and reads it.
        m_rig->serve();
        QJsonObject json = MenuItemsRig::item(
            "i9", 9, "Kadai Paneer",
            {{"tags", QJsonArray{QJsonObject{{"_id", "t1"}, {"name", "Spicy"}}, QJsonObject{{"_id", "t2"}, {"name", "Chef's pick"}}}}});
        openForm(MenuItem::fromJson(json));
        waitForLists();
        QTRY_COMPARE(m_form->tagsField()->chipIds(), (QStringList{"t1", "t2"}));
        m_form->tagsField()->removeChip("t1");
        // Checked before the next removal: if the field still held both chips, removing the second
        // could bring the first back.
        QTRY_COMPARE(m_form->tagsField()->chipIds(), QStringList{"t2"});
        QCOMPARE(m_form->tagsField()->triggerText(), QStringLiteral("1 tag selected"));
        m_form->tagsField()->removeChip("t2");
        QTRY_COMPARE(m_form->tagsField()->chipIds(), QStringList());
        QCOMPARE(m_form->tagsField()->triggerText(), QStringLiteral("Select tags..."));
        // An empty tag selection must be saved too, not put back to the tags the item came with.
        clickInLoop(m_form->saveButton());
        QCOMPARE(strings(sentBody("PUT", "/api/menu-item/i9").value("tags")), QStringList());
    }

    // The values go out as they were at the press, whatever is typed while the lists arrive.
    void aPriceClearedWhileTheListsArriveIsNotSent()
    {
        // The server takes the request but keeps the reply until releaseHeld(), so the form stays
        // without its subcategories for as long as the test needs.
        m_rig->api.server.route("GET", "/api/category", ScriptedReply::json(200, m_rig->subcategories).held());
        openForm(editedItem({"B", "C", "D"}));
        QTRY_COMPARE(m_rig->api.server.heldCount(), 1);
        QTRY_VERIFY(!m_form->mainCategoryField()->items().isEmpty());
        clickInLoop(m_form->saveButton());
        // The press was accepted, but the request cannot go out yet because the inherited add-ons
        // are unknown.
        QVERIFY(m_form->isSaving());
        m_form->priceField()->setFocus();
        m_form->priceField()->selectAll();
        // Leaves the price empty, which would fail the field check if the form read its fields
        // again before sending.
        QTest::keyClick(m_form->priceField(), Qt::Key_Delete);
        QTest::keyClicks(m_form->nameField(), " Special");
        m_rig->api.server.releaseHeld();
        const QJsonObject body = sentBody("PUT", "/api/menu-item/i9");
        // Both values are those from the moment of the press: the price is not empty and the name
        // lacks " Special".
        QCOMPARE(body.value("price").toDouble(), 249.5);
        QCOMPARE(body.value("name").toString(), QStringLiteral("Kadai Paneer"));
    }

    // The list is read again after a save that ends when the form has been closed.
    void aSaveFinishesWhenTheFormIsClosed()
    {
        // Keeps the item list in use while the form saves, so that reading it again shows up as a
        // second GET.
        WatchedQuery<QList<MenuItem>> items([] {});
        items.set(menuItemsProvider(m_rig->context, std::nullopt));
        QTRY_COMPARE(m_rig->requests("GET", "/api/menu-item"), 1);
        // Replaces the reply from init(), so that the save is still under way when the form is
        // deleted.
        m_rig->api.server.route("PUT", "/api/menu-item/i9", ScriptedReply::json(200, MenuItemsRig::item("i9", 9, "x")).held());
        openForm(editedItem({}));
        waitForLists();
        clickInLoop(m_form->saveButton());
        QTRY_COMPARE(m_rig->api.server.heldCount(), 1);
        // Clears the member before the form is destroyed, so cleanup() has nothing left to delete.
        delete std::exchange(m_form, nullptr);
        m_rig->api.server.releaseHeld();
        QTRY_COMPARE(m_rig->requests("GET", "/api/menu-item"), 2);
    }

    // Mains alone gives A and B, and Curries adds C. Breads adds nothing, so going to Breads and
    // then to None gives the same pair both times, and the item's own D is dropped at the first
    // choice.
    void choosingASubcategoryPreselectsTheInheritedSet()
    {
        openForm(editedItem({"A", "B", "C", "D"}));
        waitForLists();
        QVERIFY(choose(m_form->subcategoryField(), "Breads"));
        QCOMPARE(m_form->draft().addOnIds, (QStringList{"A", "B"}));
        QVERIFY(choose(m_form->subcategoryField(), "None (directly under main category)"));
        QCOMPARE(m_form->draft().addOnIds, (QStringList{"A", "B"}));
        QCOMPARE(m_form->addOnsField()->selected(), (QStringList{"A", "B"}));
    }

    void vegOffClearsJainAndHalfJainOnly()
    {
        MenuItem item = editedItem({});
        // All three flags start on, so each one that is off later was cleared by the veg toggle.
        item.isJain = item.isVegan = item.isHalfJain = true;
        openForm(item);
        waitForLists();
        // The toggle shows once the hotel's food types have arrived.
        QTRY_VERIFY(m_form->vegToggle()->isVisibleTo(m_form));
        m_form->vegToggle()->checkBox()->click();
        QVERIFY(!m_form->draft().isVeg);
        QVERIFY(!m_form->draft().isJain);
        QVERIFY(!m_form->draft().isHalfJain);
        QVERIFY(m_form->draft().isVegan);
        QCOMPARE(m_form->vegToggle()->label(), QStringLiteral("Non-Veg"));
        QVERIFY(m_form->jainToggle()->isDisabledForNonVeg());
        QVERIFY(!m_form->jainToggle()->checkBox()->isEnabled());
        QVERIFY(m_form->halfJainToggle()->isDisabledForNonVeg());
        // Only the two Jain toggles depend on veg; the vegan one stays usable, just as its value
        // stayed set.
        QVERIFY(!m_form->veganToggle()->isDisabledForNonVeg());
    }

    void hotelWithoutNonVegSendsVegFixed()
    {
        // No non-veg and no vegan among the hotel's food types: the veg toggle gives way to a
        // fixed label and the vegan toggle is hidden. The types must be served before the form
        // opens.
        m_rig->foodTypes = {"veg", "jain"};
        m_rig->serve();
        openForm(std::nullopt);
        waitForLists();
        QTRY_VERIFY(m_form->fixedVegLabel()->isVisibleTo(m_form));
        QVERIFY(!m_form->vegToggle()->isVisibleTo(m_form));
        QVERIFY(!m_form->veganToggle()->isVisibleTo(m_form));
        QVERIFY(choose(m_form->mainCategoryField(), "Mains"));
        m_form->nameField()->setText(QStringLiteral("Tea"));
        m_form->priceField()->setText(QStringLiteral("0"));
        m_form->save();
        const QJsonObject body = sentBody("POST", "/api/menu-item");
        // Comparing the JSON value itself also demands that the key is present; toBool() would
        // hide a missing one behind false.
        QCOMPARE(body.value("isVeg"), QJsonValue(true));
        // Zero is a valid price: the save passes the field check that stops -1.
        QCOMPARE(body.value("price").toDouble(), 0.0);
    }

    void subcategoryGoneFromTheLoadedListIsCleared()
    {
        // The id "gone" is in none of the served subcategories, though the item still names it.
        openForm(editedItem({}, "m1", "gone"));
        waitForLists();
        // Cleared once the subcategory list has been read, which can come after the other lists.
        QTRY_COMPARE(m_form->draft().subcategoryId, std::nullopt);
        m_form->save();
        QCOMPARE(sentBody("PUT", "/api/menu-item/i9").value("category").toString(), QString());
    }

    // A failed read proves nothing: the item keeps its subcategory, and saving cannot run
    // without the inherited add-ons.
    void failedSubcategoryReadKeepsTheSubcategoryAndBlocksSaving()
    {
        // Only the subcategory read fails; the main categories still arrive, so the form can be
        // used and Save can be pressed.
        m_rig->api.server.route("GET", "/api/category", ScriptedReply::json(400, QJsonObject{{"message", "Busy"}}));
        openForm(editedItem({"B", "C", "D"}));
        QTRY_VERIFY(!m_form->mainCategoryField()->items().isEmpty());
        QTRY_COMPARE(m_rig->requests("GET", "/api/category"), 1);
        // Leaves time for the failed reply to be handled, as the count above shows only that the
        // request was made.
        QTest::qWait(20);
        QCOMPARE(m_form->draft().subcategoryId, std::optional<QString>("s1"));
        m_form->save();
        // "Busy" is the message of the failed read, not of a save: no PUT goes out, and the form
        // is ready for another try.
        QTRY_COMPARE(m_form->errorText(), QStringLiteral("Failed to save item: Busy"));
        QVERIFY(!m_form->isSaving());
        QCOMPARE(m_rig->requests("PUT", "/api/menu-item/i9"), 0);
    }

    void savingWaitsForTheCategoryLists()
    {
        m_rig->api.server.route("GET", "/api/category", ScriptedReply::json(200, m_rig->subcategories).held());
        openForm(editedItem({"B", "C", "D"}));
        QTRY_COMPARE(m_rig->api.server.heldCount(), 1);
        QTRY_VERIFY(!m_form->mainCategoryField()->items().isEmpty());
        // The save starts at once and then waits for the held list. Until that arrives the count
        // of PUT requests must stay at 0.
        m_form->save();
        QVERIFY(m_form->isSaving());
        QTest::qWait(20);
        QCOMPARE(m_rig->requests("PUT", "/api/menu-item/i9"), 0);
        m_rig->api.server.releaseHeld();
        const QJsonObject body = sentBody("PUT", "/api/menu-item/i9");
        // The differences are worked out after the wait, from the real inherited set A, B, C.
        // Taken against an empty set, A would not be excluded and B and C would be sent as
        // additions.
        QCOMPARE(strings(body.value("addOns")), QStringList{"D"});
        QCOMPARE(strings(body.value("addOnExclusions")), QStringList{"A"});
    }

    void emptyMainCategoryFromTheServerCountsAsNone()
    {
        // The main category is present but its id is empty, and the save is refused just as if
        // none had been chosen.
        openForm(editedItem({}, "", ""));
        waitForLists();
        m_form->save();
        QCOMPARE(m_form->errorText(), QStringLiteral("Select a main category"));
        QTest::qWait(20);
        QCOMPARE(m_rig->requests("PUT", "/api/menu-item/i9"), 0);
    }

    void failedSaveKeepsTheFormAndSays()
    {
        m_rig->api.server.route("PUT", "/api/menu-item/i9", ScriptedReply::json(400, QJsonObject{{"message", "Duplicate name"}}));
        openForm(editedItem({}));
        waitForLists();
        // Made before saving, to show that a refused save does not report itself as saved.
        QSignalSpy saved(m_form, &MenuItemFormDialog::saved);
        m_form->save();
        QTRY_COMPARE(m_form->errorText(), QStringLiteral("Failed to save item: Duplicate name"));
        QVERIFY(!m_form->isSaving());
        QCOMPARE(saved.count(), 0);
        // What was in the fields is still there, so the user can correct it and save again.
        QCOMPARE(m_form->nameField()->text(), QStringLiteral("Kadai Paneer"));
    }
};

QTEST_MAIN(TestMenuItemForm)
#include "tst_menuitemform.moc"
