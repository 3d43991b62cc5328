/*
 * Drives the theme editor, the hotel settings page, the set-up page and the contact page as a user
 * would, with key presses and clicks, and checks what they send and show. Tests that need a
 * backend build a Fixture, whose context hands the pages a scripted server, session, clock and
 * link launcher. They then act on a page, wait for a toast, message or session change, since
 * replies arrive through the event loop, and only afterwards read the recorded requests. The theme
 * editor tests need no backend: the editor reports each new appearance through the callback given
 * to its constructor.
 */
#include "core/appcontext.h"
#include "core/platformproviders.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "core/platformproviders.h"
#include "features/contact/contactpage.h"
#include "features/settings/hotelsettingsform.h"
#include "features/settings/hotelthemeeditor.h"
#include "features/settings/settingspage.h"
#include "features/setup/hotelsetuppage.h"
#include "platform/urllauncher.h"
#include "support/apitestrig.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/changepassworddialog.h"
#include "ui/chipmultiselect.h"
#include "ui/colorfield.h"
#include "ui/confirmdialog.h"
#include "ui/formerrorbox.h"
#include "ui/formtextfield.h"
#include "ui/multilinefield.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

namespace {

// Records the links it is asked to open and answers as told.
class CapturingLauncher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        // Recorded before answering, so a link counts as asked for even when answer is false.
        opened.append(url.toString());
        return answer;
    }

    QStringList opened;
    // Set to false by a test to act as a system that has nothing to open the link with.
    bool answer = true;
};

// Serves as the reply to reading, saving and creating the hotel. Tests lean on what it holds and
// lacks: the time zone is not the one the settings form shows, and there is no description or
// address, so text typed into those fields must arrive as the whole value.
const QJsonObject seaview{{"_id", "h1"},
                          {"name", "Seaview Residency"},
                          {"qrSlug", "seaview-residency"},
                          {"phone", "+91 471 248 0000"},
                          {"timezone", "Africa/Nairobi"},
                          {"country", "IN"}};

// Settings, set-up and contact pages over a scripted backend and a captured link launcher.
struct Fixture
{
    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the pages, which are children of window, go before the context, launcher,
    // session and rig they were given. The toast host needs window and the rig's timers and
    // therefore comes last.
    ApiTestRig rig;
    // Starts signed in with an empty profile. Tests set another state before building a page, or
    // read it afterwards to see where a request led.
    State<AuthState> session{AuthState{AuthStatus::signedIn, Profile{}, AuthUser{"Asha", "asha@x.example"}, std::nullopt}};
    CapturingLauncher launcher;
    AppContext context;
    QWidget window;
    ToastHost toasts{&window, rig.timers};

    // Sets up the replies and overrides before a page exists, because pages are built from this
    // context. A test may route the same method and path again for another answer, as the delete
    // test does for GET /api/me.
    Fixture()
    {
        rig.server.route("GET", "/api/restaurant", ScriptedReply::json(200, seaview));
        rig.server.route("GET", "/api/me", ScriptedReply::json(200, QJsonObject{{"name", "Asha"}, {"isOwner", true}}));
        context.overrideWith(apiClientProvider, *rig.client);
        context.overrideWith(tokenStoreProvider, rig.tokens);
        context.overrideWith(clockProvider, rig.clock);
        context.overrideWith(timerServiceProvider, rig.timers);
        context.overrideWith(authStateProvider, session);
        context.overrideWith(urlLauncherProvider, launcher);
        // The app host is a static setting that outlives this fixture, so the destructor has to
        // take it back.
        ToastHost::setAppHost(&toasts);
        window.resize(1280, 820);
        window.show();
    }
    // The body runs before the members are destroyed, so the host is cleared while toasts still
    // exists and the next test does not meet a dangling pointer.
    ~Fixture() { ToastHost::setAppHost(nullptr); }

    // Opens the settings page as a child of window, which then owns it, and spins the event loop
    // until the form is there. Gives nullptr when the wait times out, so callers check the result
    // before using it.
    HotelSettingsForm *openSettings()
    {
        auto *page = new SettingsPage(context, &window);
        page->resize(window.size());
        page->show();
        if (!QTest::qWaitFor([page] { return page->form() != nullptr; }))
            return nullptr;
        return page->form();
    }

    // Body of the latest request with this method and path. With no such request it is an empty
    // object, so a test fails on its comparison instead of calling last() on an empty list.
    QJsonObject lastBody(const QByteArray &method, const QString &path) const
    {
        const QList<RecordedRequest> requests = rig.server.requestsTo(method, path);
        return requests.isEmpty() ? QJsonObject() : requests.last().jsonBody().toObject();
    }

    // Looks through all descendants of window and skips hidden dialogs, so one that was closed but
    // not yet deleted is not taken for the open one. Gives nullptr when none is showing.
    ConfirmDialog *confirm() const
    {
        for (ConfirmDialog *dialog : window.findChildren<ConfirmDialog *>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
};

// Types text into the field and presses Return; the field reports once the key is handled.
void commit(ColorField *field, const QString &text)
{
    // setText() replaces the whole content, so nothing has to be selected or deleted first.
    field->lineEdit()->setText(text);
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
}

// Whether all of widget shows in the scroll area's viewport.
bool visibleIn(QAbstractScrollArea *area, QWidget *widget)
{
    // mapTo() needs the viewport to be an ancestor of widget. The rectangle is in viewport
    // coordinates, so a 40 pixel high field scrolled to y = -10 spans -10 to 29 and counts as not
    // visible, although most of it shows.
    const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    return area->viewport()->rect().contains(shown);
}

} // namespace

// QtTest runs the private slots as tests in the order they are declared. initTestCase() runs once
// ahead of them, and the slot ending in _data supplies the rows for the test of the same name.
class TestSettingsPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    // Theme editor --------------------------------------------------------------------------

    void aPresetCardResetsEveryColour()
    {
        MenuAppearance shown = MenuAppearance::fromPreset(menuThemePresets().at(0));
        // The editor's report lands in shown, and the test passes it back with setAppearance(),
        // playing the part of the form that owns the appearance.
        HotelThemeEditor editor([&](const MenuAppearance &appearance) {
            shown = appearance;
        });
        editor.setAppearance(shown);
        commit(editor.colorField("Accent Color"), "#123456");
        QTRY_COMPARE(shown.primaryColor, QStringLiteral("#123456"));
        QCOMPARE(shown.theme, QStringLiteral("classic"));
        editor.setAppearance(shown);
        // A changed colour leaves the theme name alone, so the classic card stays selected. The
        // click below is therefore on a card that is already selected, and it must still bring
        // back the preset's own colour.
        QVERIFY(editor.presetCards().at(0)->isSelected());

        QTest::mouseClick(editor.presetCards().at(0), Qt::LeftButton);
        QCOMPARE(shown, MenuAppearance::fromPreset(menuThemePresets().at(0)));
        QTest::mouseClick(editor.presetCards().at(2), Qt::LeftButton);
        QCOMPARE(shown, MenuAppearance::fromPreset(menuThemePresetById(QStringLiteral("fresh"))));
    }

    // Each row names the field, the text typed into it and the colour the editor must report. The
    // first row also shows that blanks around a valid colour are dropped.
    void typedColoursFollowTheColourRule_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reported");
        // The "stone" preset's colours are the fallbacks.
        QTest::newRow("upper-case digits are kept as typed") << "Accent Color" << " #ABCDEF " << "#ABCDEF";
        QTest::newRow("without the hash the preset's colour") << "Accent Color" << "abcdef" << "#6b625a";
        QTest::newRow("five digits the preset's colour") << "Background Color" << "#abcde" << "#f4f2ef";
        QTest::newRow("an advanced slot has its own fallback") << "Muted Text" << "grey" << "#635d57";
    }
    // Checks that one typed value changes one colour slot and nothing else. Typing "#abcde" as the
    // background, for instance, must put "#f4f2ef" in slot 1 and leave six blacks.
    void typedColoursFollowTheColourRule()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, reported);
        const QString black = QStringLiteral("#000000");
        // All seven slots start black, a colour no row expects. A fallback to the preset can thus
        // be told from a field that merely kept its earlier colour, and each row makes shown
        // differ from before, which the wait below depends on.
        MenuAppearance shown = MenuAppearance::fromPreset(menuThemePresetById(QStringLiteral("stone")))
                                   .copyWith({black, black, black, black, black, black, black});
        const MenuAppearance before = shown;
        HotelThemeEditor editor([&](const MenuAppearance &appearance) { shown = appearance; });
        editor.setAppearance(shown);
        commit(editor.colorField(field), typed);
        QTRY_VERIFY(shown != before);
        QCOMPARE(shown.theme, QStringLiteral("stone"));
        // The order matters: the slot numbers below index into this list, with the accent first,
        // the background second and the muted text last.
        QStringList colours{shown.primaryColor, shown.backgroundColor, shown.surfaceColor, shown.softColor,
                            shown.borderColor, shown.textColor, shown.mutedColor};
        const int slot = field == "Accent Color" ? 0 : field == "Background Color" ? 1 : 6;
        // takeAt() also removes the entry, which leaves the six untouched slots for the next
        // comparison.
        QCOMPARE(colours.takeAt(slot), reported);
        QCOMPARE(colours, QStringList(6, black)); // the other slots stay
    }

    void anUnknownThemeShowsClassicSelected()
    {
        HotelThemeEditor editor([](const MenuAppearance &) {});
        // "neon" matches no preset, so the first card has to stand in for it, and the loop makes
        // sure no second card is selected as well.
        editor.setAppearance(MenuAppearance::fromJson(QJsonObject{{"theme", "neon"}}));
        QVERIFY(editor.presetCards().at(0)->isSelected());
        for (int i = 1; i < editor.presetCards().size(); ++i)
            QVERIFY(!editor.presetCards().at(i)->isSelected());
    }

    void presetsStandInOneColumnBelow420()
    {
        // The two widths sit on either side of the limit: 420 itself already gets two columns.
        QCOMPARE(HotelThemeEditor::presetColumnsFor(419), 1);
        QCOMPARE(HotelThemeEditor::presetColumnsFor(420), 2);
    }

    void closingTheAdvancedPaletteChangesNoColour()
    {
        // Counts every report from the start, so the final zero also covers setAppearance():
        // showing an appearance must not be reported back as an edit.
        int changes = 0;
        HotelThemeEditor editor([&changes](const MenuAppearance &) { ++changes; });
        editor.setAppearance(MenuAppearance::fromPreset(menuThemePresets().at(1)));
        // Needed because isVisible() is false for any child of a window that is not shown, which
        // would make the check after the first toggle fail.
        editor.show();
        QVERIFY(!editor.advancedPalette()->isVisible());
        editor.toggleAdvanced();
        QVERIFY(editor.advancedPalette()->isVisible());
        editor.toggleAdvanced();
        QVERIFY(!editor.advancedPalette()->isVisible());
        QCOMPARE(changes, 0);
    }

    // Settings page -------------------------------------------------------------------------

    void savingSendsTheFormAndReloadsTheProfile()
    {
        Fixture f;
        f.rig.server.route("PUT", "/api/restaurant", ScriptedReply::json(200, seaview));
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        QCOMPARE(form->guestLink(), QStringLiteral(QUORVANE_GUEST_APP_URL "/menu/seaview-residency"));
        // The form shows Asia/Kolkata although the hotel holds Africa/Nairobi. The body checked
        // below must still carry Africa/Nairobi, so saving does not overwrite a zone the user
        // never touched with the one on display.
        QCOMPARE(static_cast<AppDropdown *>(form->lookup("Timezone"))->value().toString(), QStringLiteral("Asia/Kolkata"));
        // The two blanks are added to the end of the name. They must be gone from the body that is
        // sent but still stand in the field after the reload.
        QTest::keyClicks(form->textField("Hotel Name"), "  ");
        form->textField("Phone")->selectAll();
        QTest::keyClick(form->textField("Phone"), Qt::Key_Delete);
        form->saveButton()->click();
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Settings saved."));
        const QJsonObject body = f.lastBody("PUT", "/api/restaurant");
        // Pins the number of top-level keys, so a field added to or dropped from the body is
        // noticed here.
        QCOMPARE(body.size(), 14);
        QCOMPARE(body.value("name").toString(), QStringLiteral("Seaview Residency"));
        QCOMPARE(body.value("phone").toString(), QString());
        QCOMPARE(body.value("timezone").toString(), QStringLiteral("Africa/Nairobi"));
        // The single profile request comes from saving, as the session is supplied by the fixture.
        // The hotel is read twice, once on opening and once after the save.
        QCOMPARE(f.rig.server.count("GET", "/api/me"), 1);
        QCOMPARE(f.rig.server.count("GET", "/api/restaurant"), 2);
        // The same hotel read again keeps the form and what was typed.
        QCOMPARE(form->textField("Hotel Name")->text(), QStringLiteral("Seaview Residency  "));
    }

    // Typed and not confirmed with Return: the press on Save, which takes no focus, sends the
    // colour the field shows.
    void aTypedColourIsSavedWithoutReturn()
    {
        Fixture f;
        f.rig.server.route("PUT", "/api/restaurant", ScriptedReply::json(200, seaview));
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        QLineEdit *accent = form->themeEditor()->colorField("Accent Color")->lineEdit();
        accent->setFocus();
        // With the old colour selected, the typed text replaces it instead of being added to it.
        accent->selectAll();
        QTest::keyClicks(accent, "#123456");
        clickInLoop(form->saveButton());
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Settings saved."));
        QCOMPARE(f.lastBody("PUT", "/api/restaurant").value("menuAppearance").toObject().value("primaryColor").toString(),
                 QStringLiteral("#123456"));
    }

    void aTypedTextThatIsNoColourIsRefused()
    {
        // Here the text is not confirmed with Return, so Save meets it as typed. "#12" has two
        // digits where six are needed, and the form must refuse it rather than send a fallback
        // colour.
        Fixture f;
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        QLineEdit *accent = form->themeEditor()->colorField("Accent Color")->lineEdit();
        accent->setFocus();
        accent->selectAll();
        QTest::keyClicks(accent, "#12");
        clickInLoop(form->saveButton());
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Check the highlighted fields."));
        QVERIFY(f.toasts.current()->isError);
        QCOMPARE(form->themeEditor()->colorField("Accent Color")->errorText(),
                 QStringLiteral("Invalid color format. Use #RRGGBB"));
        // Read only after the toast has appeared, when the form has already decided, so a count of
        // zero means the save was stopped and not merely still to come.
        QCOMPARE(f.rig.server.count("PUT", "/api/restaurant"), 0);
    }

    void aBlankNameIsRefusedBeforeAnythingIsSent()
    {
        Fixture f;
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        form->textField("Hotel Name")->selectAll();
        // Typing over the selection leaves three blanks. The field is not empty, yet the name must
        // count as missing.
        QTest::keyClicks(form->textField("Hotel Name"), "   ");
        form->saveButton()->click();
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Check the highlighted fields."));
        QVERIFY(f.toasts.current()->isError);
        QCOMPARE(form->nameField()->errorText(), QStringLiteral("Hotel name is required"));
        QCOMPARE(f.rig.server.count("PUT", "/api/restaurant"), 0);
    }

    void aCancelledPasswordChangeFreesItsButton()
    {
        Fixture f;
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        AppButton *button = form->passwordButton();
        // Searched afresh at each call, since the dialog exists only after the button is pressed.
        // Hidden dialogs are passed over.
        const auto shownDialog = [&f]() -> ChangePasswordDialog * {
            for (ChangePasswordDialog *dialog : f.window.findChildren<ChangePasswordDialog *>()) {
                if (dialog->isVisible())
                    return dialog;
            }
            return nullptr;
        };
        QVERIFY(actInLoop([&] { QTest::mouseClick(button, Qt::LeftButton); }, [&] { return shownDialog() != nullptr; }));
        // The button counts as running for as long as the dialog is open. Cancelling has to end
        // that state without a password request, or the button would stay blocked.
        QVERIFY(button->isRunning());
        QVERIFY(actInLoop([&] { QTest::mouseClick(shownDialog()->cancelButton(), Qt::LeftButton); },
                          [&] { return !button->isRunning(); }));
        QCOMPARE(f.rig.server.count("POST", "/api/me/password"), 0);
    }

    void aBlankNameIsShownWhenSaveIsPressedAtTheBottom()
    {
        Fixture f;
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        auto *page = f.window.findChild<SettingsPage *>();
        form->textField("Hotel Name")->clear();
        QScrollBar *scroll = page->verticalScrollBar();
        // The scroll range is known only once the layout has run. Without this wait the maximum
        // could still be 0, and the page would stay at the top with nothing left to prove.
        QTRY_VERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum());
        QVERIFY(scroll->value() > 0);
        // These two checks establish the starting point: Save is in view and the name field is
        // not, so seeing the field later can only mean the page scrolled to it.
        QVERIFY(visibleIn(page, form->saveButton()));
        QVERIFY(!visibleIn(page, form->nameField()));

        form->saveButton()->click();
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(form->nameField()->errorText(), QStringLiteral("Hotel name is required"));
        QVERIFY(visibleIn(page, form->nameField()));
    }

    void theThemeEditorGetsTheHeightItsContentNeeds()
    {
        // 1280 wide, the settings column (at most 720) is much narrower than the page.
        Fixture f;
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        HotelThemeEditor *editor = form->themeEditor();
        editor->toggleAdvanced();
        QTRY_VERIFY(editor->advancedPalette()->isVisible());
        // Delivers the pending layout requests at once, so the heights measured below are those
        // after the palette has opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A narrower card may need more height for its content, so each card is measured against
        // what it asks for at the width it really got.
        for (ThemePresetCard *card : editor->findChildren<ThemePresetCard *>())
            QVERIFY2(card->height() >= card->heightForWidth(card->width()), qPrintable(card->presetId()));
        for (ColorField *field : editor->findChildren<ColorField *>())
            QVERIFY2(field->lineEdit()->height() >= field->lineEdit()->sizeHint().height(), qPrintable(field->objectName()));
    }

    void descriptionAndAddressTakeSeveralLines()
    {
        Fixture f;
        f.rig.server.route("PUT", "/api/restaurant", ScriptedReply::json(200, seaview));
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        MultiLineField *description = form->linesField("Description");
        MultiLineField *address = form->linesField("Address");
        QVERIFY(description && address);
        const int line = description->fontMetrics().lineSpacing();
        // Height is bounded in lines of the field's own font. With a line spacing of 20, the
        // description must be from 60 to 111 pixels high and the address from 40 to 91, which
        // tells three lines from two whatever the font.
        QVERIFY(description->height() >= 3 * line);
        QVERIFY(description->height() < 4 * line + 2 * 16);
        QVERIFY(address->height() >= 2 * line);
        QVERIFY(address->height() < 3 * line + 2 * 16);

        description->setFocus();
        QTest::keyClicks(description, "Sea views.");
        // Return has to start a new line here, not submit the form; the body below must hold the
        // line break.
        QTest::keyClick(description, Qt::Key_Return);
        QTest::keyClicks(description, "Rooftop pool.");
        address->setFocus();
        QTest::keyClicks(address, "12 Beach Road");
        QTest::keyClick(address, Qt::Key_Return);
        QTest::keyClicks(address, "Kovalam");
        form->saveButton()->click();
        QTRY_VERIFY(f.toasts.current());
        const QJsonObject body = f.lastBody("PUT", "/api/restaurant");
        QCOMPARE(body.value("description").toString(), QStringLiteral("Sea views.\nRooftop pool."));
        QCOMPARE(body.value("address").toString(), QStringLiteral("12 Beach Road\nKovalam"));
    }

    void deletingAsksForTheExactWord()
    {
        Fixture f;
        f.rig.server.route("DELETE", "/api/restaurant", ScriptedReply::json(200, QJsonObject()));
        // Replaces the fixture's profile reply. After the delete the profile is asked for again,
        // and this refusal is what moves the session to needsSetup.
        f.rig.server.route("GET", "/api/me",
                           ScriptedReply::json(403, QJsonObject{{"message", "Restaurant not created yet."}}));
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        form->deleteButton()->click();
        // Looked up straight after the click without waiting, so the dialog has to be visible by
        // the time click() returns.
        ConfirmDialog *confirm = f.confirm();
        QVERIFY(confirm);
        QVERIFY(!confirm->isConfirmEnabled());
        // Upper and lower case count, while blanks around the word do not: "delete" keeps the
        // button disabled and "  DELETE " enables it.
        confirm->wordField()->setText("delete");
        QVERIFY(!confirm->isConfirmEnabled());
        confirm->wordField()->setText("  DELETE ");
        QVERIFY(confirm->isConfirmEnabled());
        confirm->confirmButton()->click();
        QTRY_COMPARE(f.session.value().status, AuthStatus::needsSetup);
        const RecordedRequest request = f.rig.server.requestsTo("DELETE", "/api/restaurant").first();
        // The word travels in the query string, as confirm=DELETE, and the request has no body.
        QCOMPARE(request.query.queryItemValue("confirm"), QStringLiteral("DELETE"));
        QVERIFY(request.body.isEmpty());
        QVERIFY(!f.toasts.current());
    }

    void aRefusedDeleteSaysWhyAndStays()
    {
        Fixture f;
        f.rig.server.route("DELETE", "/api/restaurant",
                           ScriptedReply::json(403, QJsonObject{{"message", "Only the owner can delete the hotel."}}));
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        form->deleteButton()->click();
        f.confirm()->wordField()->setText("DELETE");
        f.confirm()->confirmButton()->click();
        QTRY_VERIFY(f.toasts.current());
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Only the owner can delete the hotel."));
        // A refused delete leaves the hotel in place, so the profile must not be asked for again.
        QCOMPARE(f.rig.server.count("GET", "/api/me"), 0);
    }

    void guestLinkCardOpensTheLink()
    {
        Fixture f;
        HotelSettingsForm *form = f.openSettings();
        QVERIFY(form);
        form->openGuestLink();
        // The link is the guest app's base address, then "/menu/", then the hotel's qrSlug.
        QCOMPARE(f.launcher.opened, (QStringList{QStringLiteral(QUORVANE_GUEST_APP_URL "/menu/seaview-residency")}));
    }

    // Set-up page ---------------------------------------------------------------------------

    void setupSendsTheBodyAndReloadsTheProfile()
    {
        Fixture f;
        // A signed-in user without a hotel: the profile is absent, and the user's name supplies
        // the sign-out line checked below.
        f.session.set(AuthState{AuthStatus::needsSetup, std::nullopt, AuthUser{"Asha", ""}, std::nullopt});
        f.rig.server.route("POST", "/api/restaurant", ScriptedReply::json(201, seaview));
        HotelSetupPage page(f.context);
        QCOMPARE(page.signOutButton()->text(), QStringLiteral("Not Asha? Sign out"));
        page.field("Hotel name")->lineEdit()->setText(" Hill Inn ");
        page.field("Front desk phone (optional)")->lineEdit()->setText("   ");
        QList<QAbstractButton *> chips = page.foodTypeChips()->chips();
        // Vegetarian is on from the start. The clicks take the selection from veg to veg and jain,
        // then to jain alone, then to jain and veg, so the list sent follows the order of choosing
        // and not that of the chips.
        chips.at(2)->click(); // Jain
        chips.at(0)->click(); // Vegetarian off
        chips.at(0)->click(); // and on again
        // Return in this field submits the page, so no button is pressed in this test.
        QTest::keyClick(page.field("Google Maps link (optional)")->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(f.session.value().status, AuthStatus::signedIn);
        // The whole object is compared, so optional fields left blank must be missing from the
        // body. The phone holding only blanks is one of them, and the blanks around the name are
        // trimmed.
        QCOMPARE(f.lastBody("POST", "/api/restaurant"),
                 (QJsonObject{{"name", "Hill Inn"},
                              {"foodTypes", QJsonArray{"jain", "veg"}},
                              {"qrSettings", QJsonObject{{"mode", "ordering"}, {"locationType", "table"}}}}));
    }

    void setupRefusalsShowInTheErrorBox()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/restaurant",
                           ScriptedReply::json(400, QJsonObject{{"message", "Hotel name is too long."}}));
        HotelSetupPage page(f.context);
        // The first submit, with no name, is stopped on the page and its message is there at once.
        // The second passes that check and is refused by the server, so its message has to be
        // waited for.
        page.submit();
        QCOMPARE(page.field("Hotel name")->errorText(), QStringLiteral("Hotel name is required"));
        QCOMPARE(f.rig.server.count("POST", "/api/restaurant"), 0);
        page.field("Hotel name")->lineEdit()->setText("Hill Inn");
        page.submit();
        QTRY_COMPARE(page.errorBox()->message(), QStringLiteral("Hotel name is too long."));
        // After a refusal the user must be able to try again: the button is no longer loading and
        // the typed name is kept.
        QVERIFY(!page.createButton()->isLoading());
        QCOMPARE(page.field("Hotel name")->text(), QStringLiteral("Hill Inn"));
    }

    void setupOpensWithTheHotelNameFocused()
    {
        // As the router opens it: built on its own, then put in place of the page that had
        // the focus.
        Fixture f;
        auto *stack = new QStackedWidget(&f.window);
        stack->resize(f.window.size());
        auto *before = new QLineEdit;
        stack->addWidget(before);
        stack->show();
        // A widget has the keyboard focus only in the active window, so the focus checks mean
        // nothing until this window is active.
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        before->setFocus();
        QVERIFY(before->hasFocus());

        // Built without a parent; addWidget() then makes the stack its owner.
        auto *page = new HotelSetupPage(f.context);
        stack->addWidget(page);
        stack->setCurrentWidget(page);
        // removeWidget() takes the old page out of the stack but neither hides nor deletes it, so
        // both are done here. Its going away must not leave the focus anywhere but in the name
        // field.
        stack->removeWidget(before);
        before->hide();
        before->deleteLater();
        QTRY_VERIFY(page->field("Hotel name")->lineEdit()->hasFocus());
    }

    void setupErrorsAreShownWhenCreateIsPressedAtTheBottom()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/restaurant",
                           ScriptedReply::json(400, QJsonObject{{"message", "Hotel name is too long."}}));
        auto *page = new HotelSetupPage(f.context, &f.window);
        // Small enough that the form must scroll, so the name field can be out of view.
        page->resize(700, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // The set-up page keeps its scroll area as a child, unlike SettingsPage, which is itself
        // the scroll area.
        auto *scroll = page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(!visibleIn(scroll, page->field("Hotel name")));

        // The blank name's message, then the server's refusal, each comes into view.
        page->createButton()->click();
        QCOMPARE(page->field("Hotel name")->errorText(), QStringLiteral("Hotel name is required"));
        QVERIFY(visibleIn(scroll, page->field("Hotel name")));

        page->field("Hotel name")->lineEdit()->setText("Hill Inn");
        // Back to the bottom, because the first message scrolled the page up and the error box
        // could otherwise be in view already.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        page->createButton()->click();
        QTRY_COMPARE(page->errorBox()->message(), QStringLiteral("Hotel name is too long."));
        QVERIFY(visibleIn(scroll, page->errorBox()));
    }

    void setupDescriptionAndAddressTakeTwoLines()
    {
        Fixture f;
        f.session.set(AuthState{AuthStatus::needsSetup, std::nullopt, AuthUser{"Asha", ""}, std::nullopt});
        f.rig.server.route("POST", "/api/restaurant", ScriptedReply::json(201, seaview));
        HotelSetupPage page(f.context);
        page.field("Hotel name")->lineEdit()->setText("Hill Inn");
        for (const QString &label : {QStringLiteral("Short description (optional)"), QStringLiteral("Address (optional)")}) {
            MultiLineField *field = page.linesField(label);
            QVERIFY2(field, qPrintable(label));
            const int line = field->fontMetrics().lineSpacing();
            // The page is never shown, so its layout has given the fields no real height; the size
            // hint is measured instead. At a line spacing of 20 it must lie from 40 to 91.
            QVERIFY(field->sizeHint().height() >= 2 * line);
            QVERIFY(field->sizeHint().height() < 3 * line + 2 * 16);
            QTest::keyClicks(field, "First");
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClicks(field, "second");
        }
        page.submit();
        QTRY_COMPARE(f.session.value().status, AuthStatus::signedIn);
        const QJsonObject body = f.lastBody("POST", "/api/restaurant");
        QCOMPARE(body.value("description").toString(), QStringLiteral("First\nsecond"));
        QCOMPARE(body.value("address").toString(), QStringLiteral("First\nsecond"));
    }

    void withoutANameTheSignOutLineReadsPlainly()
    {
        Fixture f;
        f.session.set(AuthState{AuthStatus::needsSetup, std::nullopt, std::nullopt, std::nullopt});
        HotelSetupPage page(f.context);
        QCOMPARE(page.signOutButton()->text(), QStringLiteral("Not ? Sign out"));
    }

    // Contact page --------------------------------------------------------------------------

    void contactRowsOpenTheirLinks()
    {
        Fixture f;
        // One phone number, an e-mail address, a website and a postal address make the four rows,
        // in that order.
        const SupportContacts contacts{{"+91 80 4718 2200"}, "help@quorvane.example", "www.quorvane.example", "Pune, India"};
        ContactPage page(contacts, f.launcher);
        const QList<ContactRow *> rows = page.rows();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0)->value(), QStringLiteral("+91 80 4718 2200"));
        rows.at(0)->open();
        rows.at(1)->open();
        rows.at(2)->open();
        QCOMPARE(f.launcher.opened, (QStringList{"tel:+918047182200", "mailto:help@quorvane.example",
                                                 "https://www.quorvane.example"}));
        QVERIFY(!f.toasts.current());
        // The postal address has no link, so its row can be neither tapped nor copied.
        QVERIFY(!rows.at(3)->copyButton());
        QVERIFY(!rows.at(3)->isTappable());
    }

    void aLinkNothingOpensIsCopied()
    {
        Fixture f;
        f.launcher.answer = false;
        ContactPage page({{"+91 80 4718 2200"}, "help@quorvane.example", "www.quorvane.example", "Pune"}, f.launcher);
        // The launcher answers false, so open() falls back to the clipboard. What is copied is the
        // address as shown, without the mailto: prefix of the link.
        page.rows().at(1)->open();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("help@quorvane.example"));
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Copied help@quorvane.example"));
        // Copying directly also takes the number as shown, with its blanks, and not the shortened
        // form used for the tel: link.
        page.rows().at(0)->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+91 80 4718 2200"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
