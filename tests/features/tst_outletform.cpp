/*
 * Checks the outlet form by itself, from the fields a user edits to the JSON body that is sent.
 * Each test builds a fresh FormFixture, routes the replies it needs before it presses save, then
 * compares the draft, the error text, the recorded requests or the callback counters. The helpers
 * use QVERIFY-style macros, which on failure leave only the helper, so the test body runs on after
 * a failed wait.
 */
#include "core/repositories/menurepository.h"
#include "features/outlets/outletformdialog.h"
#include "features/outlets/outletformparts.h"
#include "outletsrig.h"
#include "ui/appbutton.h"
#include "ui/appswitch.h"
#include "ui/colorfield.h"
#include "ui/multilinefield.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString help = QStringLiteral(
    "Shown whenever the outlet is closed — by the switch or by the hours above. Leave blank to show a plain "
    "“Currently closed”.");

Outlet storedOutlet(const QJsonObject &more = {})
{
    return Outlet::fromJson(outletJson("o2", "Poolside Bar", 1, false, more));
}

// The form in a window over a scripted backend, counting its callbacks.
struct FormFixture
{
    // Keep this above menu: members are built in declared order and menu takes a reference to the
    // client inside the rig. Destruction runs in reverse, so the repository goes first.
    OutletsRig rig;
    MenuRepository menu{*rig.api.client};
    OutletFormDialog *form = nullptr;
    int saved = 0;
    int deleteAsked = 0;
    int cancelled = 0;

    // The callbacks capture this, so a fixture has to stay at its address for as long as the form
    // can call back.
    explicit FormFixture(std::optional<Outlet> outlet = std::nullopt)
    {
        form = new OutletFormDialog(menu, std::move(outlet),
                                    {.onSaved = [this] { ++saved; },
                                     .onDelete = [this] { ++deleteAsked; },
                                     .onCancel = [this] { ++cancelled; }},
                                    &rig.api.clock, &rig.window);
        form->resize(560, 2400);
        rig.window.show();
        if (!QTest::qWaitForWindowExposed(&rig.window))
            qWarning("window not exposed");
    }

    // Presses the save button and waits until the save has ended.
    void save()
    {
        form->saveButton()->click();
        // A refused blank name ends at once, while a sent request ends only after its reply, so
        // both states are polled. With a held reply this would time out.
        QTRY_VERIFY(!form->isSaving() && !form->saveButton()->isRunning());
    }

    // Returns the body of the latest matching request. With none sent it gives an empty object, so
    // the caller's comparison fails instead of last() being called on an empty list.
    QJsonObject sentBody(const QByteArray &method, const QString &path) const
    {
        const QList<RecordedRequest> sent = rig.api.server.requestsTo(method, path);
        return sent.isEmpty() ? QJsonObject() : sent.last().jsonBody().toObject();
    }

    // Types into a colour row and leaves it with Return, as the user commits a colour.
    void typeColor(int row, const QString &text)
    {
        QLineEdit *edit = form->colorFields().at(row)->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // The field reports after its event; the form then shows what it keeps.
        QTRY_COMPARE(form->colorFields().at(row)->value(), edit->text());
    }
};

enum ColorRowIndex { primary = 0, soft = 3 };

} // namespace

class TestOutletForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void aBlankNameSendsNothing()
    {
        FormFixture f;
        f.form->nameField()->setText(QStringLiteral("   "));
        f.save();
        QCOMPARE(f.form->errorText(), QStringLiteral("Outlet name is required"));
        QVERIFY(f.rig.api.server.requests().isEmpty());
        QCOMPARE(f.saved, 0);
    }

    // The whole body is compared with the defaults, changed only in the name, so a field the form
    // alters by itself fails here. The typed name has to arrive without its outer spaces.
    void aNewOutletSendsTheDefaults()
    {
        FormFixture f;
        f.rig.server().route("POST", "/api/outlets", ScriptedReply::json(201, outletJson("o9", "Rooftop Cafe", 2)));
        QCOMPARE(f.form->saveButton()->text(), QStringLiteral("Create outlet"));
        QTest::keyClicks(f.form->nameField(), QStringLiteral("  Rooftop Cafe "));
        f.save();

        OutletDraft expected = OutletDraft::forNewOutlet();
        expected.name = QStringLiteral("Rooftop Cafe");
        QCOMPARE(f.sentBody("POST", "/api/outlets"), expected.toJson());
        QCOMPARE(f.saved, 1);
        QCOMPARE(f.form->errorText(), QString());
    }

    // Trimming differs by field: the description loses its outer spaces, while the popup title is
    // sent as typed. The stored popup has no buttonText, yet the body carries "Continue", so the
    // gap is filled with a default.
    void anEditSendsTheWholeOutletToItsPath()
    {
        FormFixture f(storedOutlet({{"active", false},
                                    {"description", "Drinks"},
                                    {"menuOpenPopup", QJsonObject{{"isEnabled", true}, {"title", "Hi"}}}}));
        f.rig.server().route("PUT", "/api/outlets/o2", ScriptedReply::json(200, outletJson("o2", "Poolside Bar", 1)));
        QCOMPARE(f.form->saveButton()->text(), QStringLiteral("Save changes"));
        QCOMPARE(f.form->descriptionField()->toPlainText(), QStringLiteral("Drinks"));
        f.form->popupTitleField()->setText(QStringLiteral("  Happy hour  "));
        f.form->descriptionField()->setPlainText(QStringLiteral("  Cocktails by the pool  "));
        f.save();

        const QJsonObject body = f.sentBody("PUT", "/api/outlets/o2");
        QCOMPARE(body.value("active"), QJsonValue(false));
        QCOMPARE(body.value("description").toString(), QStringLiteral("Cocktails by the pool"));
        QCOMPARE(body.value("menuOpenPopup").toObject().value("title").toString(), QStringLiteral("  Happy hour  "));
        QCOMPARE(body.value("menuOpenPopup").toObject().value("buttonText").toString(), QStringLiteral("Continue"));
        QCOMPARE(f.saved, 1);
    }

    void choosingAPresetReplacesEditedColours()
    {
        FormFixture f;
        f.typeColor(primary, QStringLiteral("#123456"));
        QCOMPARE(f.form->draft().appearance.primaryColor, QStringLiteral("#123456"));
        QCOMPARE(f.form->draft().appearance.theme, QStringLiteral("classic"));

        chooseInDropdown(f.form->presetField(), QStringLiteral("rose"));
        const MenuAppearance appearance = f.form->draft().appearance;
        QCOMPARE(appearance, MenuAppearance::fromPreset(menuThemePresetById(QStringLiteral("rose"))));
        QCOMPARE(f.form->colorFields().at(primary)->lineEdit()->text(), QStringLiteral("#a83f50"));
    }

    void aColourThatIsNoColourTakesThePresetsOwn_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The int casts matter: a row stores the type streamed into it, and a bare enum value
        // would not match the int column. "#29211" is one digit short, so midnight's own #292117
        // replaces it.
        QTest::newRow("five digits on midnight") << "midnight" << int(soft) << "#29211" << "#292117";
        QTest::newRow("no hash on classic") << "classic" << int(primary) << "855300" << "#855300";
        QTest::newRow("upper case stays as typed") << "classic" << int(primary) << "#ABCDEF" << "#ABCDEF";
    }
    void aColourThatIsNoColourTakesThePresetsOwn()
    {
        QFETCH(QString, preset);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        FormFixture f;
        if (preset != QStringLiteral("classic"))
            chooseInDropdown(f.form->presetField(), preset);
        f.typeColor(row, typed);
        const MenuAppearance appearance = f.form->draft().appearance;
        // Reads just the soft and the primary colour; a data row for another colour field needs
        // its own case, or it would be compared with the primary one.
        QCOMPARE(row == soft ? appearance.softColor : appearance.primaryColor, kept);
        QCOMPARE(appearance.theme, preset);
        QCOMPARE(f.form->colorFields().at(row)->lineEdit()->text(), kept);
    }

    // The draft keeps the order of taps, not of the chips: veg is selected at the start, then
    // chips 3 and 1 are appended. Tapping all three again empties the list, with no fallback to
    // veg.
    void foodTypeChipsToggleInTapOrder()
    {
        FormFixture f;
        const QList<FoodTypeChip *> chips = f.form->foodTypeChips();
        QCOMPARE(chips.size(), 5);
        QVERIFY(chips.at(0)->isSelected());
        chips.at(3)->click(); // Vegan
        chips.at(1)->click(); // Non-Veg
        QCOMPARE(f.form->draft().foodTypes, (QStringList{"veg", "vegan", "non-veg"}));
        QVERIFY(chips.at(3)->isSelected());
        for (int i : {0, 3, 1})
            chips.at(i)->click();
        QCOMPARE(f.form->draft().foodTypes, QStringList{});
        QCOMPARE(f.form->draft().toJson().value("foodTypes").toArray(), QJsonArray{});
        QVERIFY(!chips.at(0)->isSelected());
    }

    // Switching off only hides the fields: the stored message stays in the draft. Title and
    // buttonText, which the stored JSON lacks, appear as NOTE and Continue.
    void thePopupSwitchHidesItsFieldsButTheirTextsAreSent()
    {
        FormFixture f(storedOutlet({{"menuOpenPopup", QJsonObject{{"isEnabled", true}, {"message", "Last orders 11"}}}}));
        QVERIFY(f.form->popupFields()->isVisible());
        QTest::mouseClick(f.form->popupSwitch(), Qt::LeftButton);
        QVERIFY(!f.form->popupSwitch()->isOn());
        QVERIFY(!f.form->popupFields()->isVisible());
        const QJsonObject popup = f.form->draft().toJson().value("menuOpenPopup").toObject();
        QCOMPARE(popup, (QJsonObject{{"isEnabled", false}, {"title", "NOTE"}, {"message", "Last orders 11"},
                                     {"buttonText", "Continue"}}));
        QTest::mouseClick(f.form->popupSwitch(), Qt::LeftButton);
        QVERIFY(f.form->popupFields()->isVisible());
    }

    void theClosedMessageCountsUpTo200()
    {
        FormFixture f;
        MultiLineField *message = f.form->closedMessageField();
        QCOMPARE(f.form->closedMessageCaption()->text(), help);
        message->setFocus();
        // Five characters and two spaces make 7, so outer spaces count once there is real text.
        // Two spaces alone are still blank and bring the help text back.
        QTest::keyClicks(message, QStringLiteral(" Shut! "));
        QCOMPARE(f.form->closedMessageCaption()->text(), QStringLiteral("7/200"));
        message->clear();
        QTest::keyClicks(message, QStringLiteral("  "));
        QCOMPARE(f.form->closedMessageCaption()->text(), help);

        message->setPlainText(QString(198, u'x'));
        // setPlainText leaves the cursor at the start; without this move the insert would land
        // before the x's.
        message->moveCursor(QTextCursor::End);
        // The limit counts UTF-16 units, and each of these emoji takes two. 198 + 2 = 200 fits;
        // the second would make 202 and is dropped whole, not cut inside its surrogate pair.
        message->insertPlainText(QStringLiteral("🙂🙂"));
        QCOMPARE(message->toPlainText(), QString(198, u'x') + QStringLiteral("🙂"));
        QCOMPARE(f.form->closedMessageCaption()->text(), QStringLiteral("200/200"));
    }

    void theDeleteBoxIsOnlyForOtherOutlets()
    {
        QVERIFY(!FormFixture().form->deleteButton());
        QVERIFY(!FormFixture(Outlet::fromJson(outletJson("m", "Terrace", 0, true))).form->deleteButton());

        FormFixture f(storedOutlet());
        AppButton *remove = f.form->deleteButton();
        QVERIFY(remove);
        QCOMPARE(remove->text(), QStringLiteral("Delete Poolside Bar"));
        // The press only reports through onDelete; asking and deleting are left to the form's
        // owner.
        remove->click();
        QCOMPARE(f.deleteAsked, 1);
        QVERIFY(f.rig.api.server.requests().isEmpty());
    }

    void aFailedSaveKeepsTheFormAndTheNextClearsTheError()
    {
        FormFixture f;
        // The replies are used in turn, 422 for the first save and 201 for the second.
        f.rig.server().routeSequence("POST", "/api/outlets",
                                     {ScriptedReply::json(422, QJsonObject{{"message", "Name already used."}}),
                                      ScriptedReply::json(201, outletJson("o9", "Bar", 2))});
        f.form->nameField()->setText(QStringLiteral("Bar"));
        f.save();
        QCOMPARE(f.form->errorText(), QStringLiteral("Save failed: Name already used."));
        QCOMPARE(f.saved, 0);
        QCOMPARE(f.form->nameField()->text(), QStringLiteral("Bar"));

        f.save();
        QCOMPARE(f.form->errorText(), QString());
        QCOMPARE(f.saved, 1);
        QCOMPARE(f.rig.api.server.count("POST", "/api/outlets"), 2);
    }

    void whileSavingCancelWaits()
    {
        FormFixture f;
        f.rig.server().route("POST", "/api/outlets", ScriptedReply::json(201, outletJson("o9", "Bar", 2)).held());
        f.form->nameField()->setText(QStringLiteral("Bar"));
        // Pressed directly, since the fixture's save() waits for the end of the save, which cannot
        // come while the reply is held.
        f.form->saveButton()->click();
        QTRY_COMPARE(f.rig.api.server.heldCount(), 1);
        QVERIFY(f.form->isSaving());
        QVERIFY(!f.form->cancelButton()->isEnabled());
        QVERIFY(f.form->saveButton()->isSpinnerShown());
        // This press falls within the running save and must not send a second request, hence the
        // count of 1 below.
        f.form->saveButton()->click();
        f.rig.api.server.releaseHeld();
        QTRY_COMPARE(f.saved, 1);
        QVERIFY(f.form->cancelButton()->isEnabled());
        QCOMPARE(f.rig.api.server.count("POST", "/api/outlets"), 1);
        f.form->cancelButton()->click();
        QCOMPARE(f.cancelled, 1);
    }
};

// Provides main() for this test program. The moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestOutletForm)
#include "tst_outletform.moc"
