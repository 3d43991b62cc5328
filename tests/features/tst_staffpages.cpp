/*
 * Drives the staff and roles pages, their dialogs and their forms as live widgets against a
 * scripted HTTP server, then checks the requests sent, the toasts shown and what stays in the
 * query cache. Tests that need a backend build their own Fixture, which answers the two list
 * reads, puts its client, clock and timers into an AppContext and serves as the app's toast host
 * while it lives. A test sets further routes first, opens a page or dialog, waits for loaded
 * content, acts, and compares the recorded requests. Tests about leaving hold the server's reply,
 * delete the page or close the form, and then release the reply.
 */
#include "core/appcontext.h"
#include "core/platformproviders.h"
#include "core/query/querycache.h"
#include "core/session/sessionproviders.h"
#include "core/staff/staffqueries.h"
#include "features/roles/permissioncheckboxgrid.h"
#include "features/roles/roleeditordialog.h"
#include "features/roles/rolespage.h"
#include "features/staff/addstaffform.h"
#include "features/staff/resetstaffpassworddialog.h"
#include "features/staff/staffaccessdialog.h"
#include "features/staff/staffpage.h"
#include "features/staff/staffrow.h"
#include "support/apitestrig.h"
#include "support/dropdownpick.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/appswitch.h"
#include "ui/badgechip.h"
#include "ui/confirmdialog.h"
#include "ui/emptystate.h"
#include "ui/formtextfield.h"
#include "ui/iconactionbutton.h"
#include "ui/modaloverlay.h"
#include "ui/passwordfield.h"
#include "ui/querycontent.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

namespace {

// The page's button that shows text; null when it has none.
AppButton *buttonLabelled(const QWidget &page, const QString &text)
{
    // The search goes through the whole widget tree below the page, hidden buttons included, and
    // wants the exact text. With two buttons of the same text the first one found wins.
    for (AppButton *button : page.findChildren<AppButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Builds a role in the shape the list route serves. Tests also feed it to Role::fromJson to open a
// dialog without a page, so both ways start from the same fields.
QJsonObject roleJson(const QString &id, const QString &name, const QStringList &permissions,
                     const QStringList &scopes, bool preset = false)
{
    return {{"_id", id},
            {"name", name},
            {"permissions", QJsonArray::fromStringList(permissions)},
            {"notifyScopes", QJsonArray::fromStringList(scopes)},
            {"isPreset", preset}};
}

// The role is a raw QJsonValue because the tests need it in several shapes: left out, null, a bare
// id such as "gone", or an object holding "_id". The email is made from the first word of the name
// in lower case, so "First Last" gives "first" before the @.
QJsonObject memberJson(const QString &id, const QString &name, const QJsonValue &role, bool active = true,
                       bool custom = false, const QStringList &permissions = {}, const QStringList &scopes = {})
{
    QJsonObject member{{"_id", id},
                       {"name", name},
                       {"email", name.section(u' ', 0, 0).toLower() + "@seaview.example"},
                       {"active", active},
                       {"useCustomAccess", custom},
                       {"customPermissions", QJsonArray::fromStringList(permissions)},
                       {"customNotifyScopes", QJsonArray::fromStringList(scopes)}};
    // An undefined role leaves the key out, which is not the same as a role of null:
    // QJsonValue::Null passes this check and is stored as null.
    if (!role.isUndefined())
        member.insert("role", role);
    return member;
}

// Tests pick these by position: index 0 is the role with two permissions and one alert, index 1
// the preset with neither. Reordering them changes which card, button or role those tests act on.
const QJsonArray roles{roleJson("r1", "Kitchen", {"orders.view", "orders.manage"}, {"orders"}),
                       roleJson("r2", "Owner's deputy", {}, {}, true)};

// The staff and roles pages over a scripted backend, with a toast host the test reads.
struct Fixture
{
    // The order of these members matters. They are destroyed from the last to the first, so the
    // window deletes the pages still open in it while the context and the rig they use exist. The
    // toast host is built from the window and the rig's timers, so it comes after both.
    ApiTestRig rig;
    AppContext context;
    QWidget window;
    ToastHost toasts{&window, rig.timers};

    Fixture()
    {
        // These are the default answers. A test that needs another one calls route() again for the
        // same method and path before it opens a page, as the empty staff list does.
        rig.server.route("GET", "/api/roles", ScriptedReply::json(200, roles));
        // The three members differ in how the role is stored: null, an object naming a listed
        // role, and a bare id that no listed role has. The third is also inactive and has custom
        // access. Tests rely on this order and on the count of three.
        rig.server.route("GET", "/api/staff",
                         ScriptedReply::json(200, QJsonArray{memberJson("s1", "Anita Desai", QJsonValue::Null),
                                                             memberJson("s2", "Ravi Kumar", QJsonObject{{"_id", "r1"}}),
                                                             memberJson("s3", "Meera Iyer", "gone", false, true)}));
        // The overrides are set before a page is opened with this context, so requests go to the
        // scripted server. The timers are the ones given to the toast host above.
        context.overrideWith(apiClientProvider, *rig.client);
        context.overrideWith(clockProvider, rig.clock);
        context.overrideWith(timerServiceProvider, rig.timers);
        ToastHost::setAppHost(&toasts);
        // The window has to be shown for the tests to work: isVisible() is false for a child of a
        // hidden window, so shown() would find nothing.
        window.resize(1280, 820);
        window.show();
    }
    // The app's toast host is shared by the whole process, while this one lives inside the
    // fixture. Clearing it here, before the members go, keeps the next test from reaching a
    // destroyed host.
    ~Fixture() { ToastHost::setAppHost(nullptr); }

    // Makes the page a child of the window, which deletes it at the end unless the test does so
    // earlier. The page gets the window's size at this moment, so a test that wants another width
    // resizes the window first. A child added to a window already on screen stays hidden until
    // show() is called.
    template <typename Page>
    Page *open()
    {
        auto *page = new Page(context, &window);
        page->resize(window.size());
        page->show();
        return page;
    }

    // Finds the first visible widget of a type anywhere under the window, or null. Dialogs opened
    // by a page are found this way; one that a test builds on the stack without the window as
    // parent is not.
    template <typename Widget>
    Widget *shown() const
    {
        for (Widget *widget : window.findChildren<Widget *>()) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Gives an empty object when no such request was recorded, and also when the last body is not
    // a JSON object. A comparison with a filled body then fails cleanly, without reading from an
    // empty list.
    QJsonObject lastBody(const QByteArray &method, const QString &path) const
    {
        const QList<RecordedRequest> requests = rig.server.requestsTo(method, path);
        return requests.isEmpty() ? QJsonObject() : requests.last().jsonBody().toObject();
    }

    // Empty while no toast is up, so tests wait for a value or compare the toast count of none
    // before they read its fields.
    std::optional<ToastMessage> toast() const { return toasts.current(); }
};

// Lists the labels in the order findChildren meets the chips. Tests compare the whole list, so an
// extra, missing or moved chip fails them.
QStringList chipLabels(const QWidget *card)
{
    QStringList labels;
    for (const BadgeChip *chip : card->findChildren<BadgeChip *>())
        labels.append(chip->label());
    return labels;
}

// Collects hidden labels as well as shown ones, in the order of the widget tree. Tests that take
// the first entries depend on the title label being created first.
QStringList labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Where a user can see the box: shown, as tall as its text, and inside the dialog it belongs
// to once the modal has scrolled it into view.
void verifyShownInside(QCheckBox *box, QWidget *dialog)
{
    // A failed QVERIFY2 returns from this function, not from the test that called it. A caller
    // that must stop there asks QTest::currentTestFailed() afterwards.
    QVERIFY2(box->isVisible(), qPrintable(box->text()));
    // A layout short of room can squeeze a box below the height its text needs while it still
    // counts as visible. Comparing with the size hint catches that.
    QVERIFY2(box->height() >= box->sizeHint().height(), qPrintable(box->text()));
    // The scroll area is looked for above the dialog, and the nearest one is used. Without one
    // nothing is scrolled and the checks below apply to the box where it stands.
    for (QWidget *up = dialog->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            // Margins of zero scroll just far enough to show the box itself, where the default
            // would ask for 50 pixels around it.
            scroll->ensureWidgetVisible(box, 0, 0);
            break;
        }
    }
    // Worked out after the scrolling, in the dialog's own coordinates. mapTo needs the dialog to
    // be an ancestor of the box.
    const QRect inDialog(box->mapTo(dialog, QPoint(0, 0)), box->size());
    QVERIFY2(dialog->rect().contains(inDialog), qPrintable(box->text()));
    // The rectangle check above knows nothing of clipping by a scroll area. The visible region
    // leaves out what the box's ancestors cut off, so a half-scrolled box fails here.
    QVERIFY2(box->visibleRegion().boundingRect().height() >= box->sizeHint().height(), qPrintable(box->text()));
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared. A slot whose name ends
// in _data is not a test but fills the table for the slot of the same name, which then runs once
// per row and reads its values with QFETCH.
class TestStaffPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, ahead of the first test, so the widget sizes measured further down are those
    // under the app's theme.
    void initTestCase() { applyAppTheme(*qApp); }

    // Role editor ---------------------------------------------------------------------------

    void roleEditorRefusesWhatItCannotSend_data()
    {
        // Each row breaks one rule and expects the other message to be empty, which shows that a
        // bad name is reported at the field and a role without access at the form. Three blanks
        // count as no name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("fieldMessage");
        QTest::addColumn<QString>("formMessage");
        QTest::newRow("a name of blanks") << "   " << QStringList{"menu.manage"} << "Role name is required" << "";
        QTest::newRow("nothing ticked") << "Night" << QStringList{} << ""
                                        << "Give the role at least one access or alert.";
    }
    void roleEditorRefusesWhatItCannotSend()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, ticked);
        QFETCH(QString, fieldMessage);
        QFETCH(QString, formMessage);
        Fixture f;
        // A role of nullopt opens the editor on a new role. The callback is for a successful save,
        // so its being called at all fails this test.
        RoleEditorDialog dialog(f.context, std::nullopt, [] { QFAIL("nothing was saved"); });
        dialog.nameField()->lineEdit()->setText(name);
        for (const QString &key : ticked)
            dialog.permissionGrid()->box(key)->click();
        dialog.save();
        QCOMPARE(dialog.nameField()->errorText(), fieldMessage);
        QCOMPARE(dialog.errorText(), formMessage);
        // A request sent by mistake would reach the server a little later. Without this pause the
        // count below could be zero just because nothing had arrived yet.
        QTest::qWait(50);
        QCOMPARE(f.rig.server.count("POST", "/api/roles"), 0);
    }

    // The first dialog shows how the two grids are tied together. The second starts afresh and
    // shows that an alert ticked by its permission, not by hand, also gets into the request.
    void tickingAPermissionTicksAndEnablesItsAlert()
    {
        Fixture f;
        RoleEditorDialog dialog(f.context, std::nullopt, [] {});
        QCheckBox *ordersAlert = dialog.alertGrid()->box("orders");
        QVERIFY(!ordersAlert->isEnabled());
        // The "&" of "Manage staff & roles" is shown, not taken as a shortcut letter.
        QVERIFY(QKeySequence::mnemonic(dialog.permissionGrid()->box("staff.manage")->text()).isEmpty());
        dialog.permissionGrid()->box("orders.manage")->click();
        QVERIFY(ordersAlert->isChecked());
        QVERIFY(ordersAlert->isEnabled());
        // Ticking "orders.manage" releases the orders alert alone; an alert that belongs to
        // another permission stays disabled.
        QVERIFY(!dialog.alertGrid()->box("frontdesk")->isEnabled());

        bool saved = false;
        RoleEditorDialog creating(f.context, std::nullopt, [&saved] { saved = true; });
        f.rig.server.route("POST", "/api/roles", ScriptedReply::json(201, QJsonObject{{"_id", "r9"}}));
        creating.nameField()->lineEdit()->setText("  Night Manager ");
        creating.permissionGrid()->box("orders.manage")->click();
        creating.save();
        // The callback runs once the server's answer is in, so the recorded body can be read
        // without further waiting.
        QTRY_VERIFY(saved);
        // The name typed as "  Night Manager " is sent without its outer blanks, and "orders" is
        // in the scopes though no alert box was clicked.
        QCOMPARE(f.lastBody("POST", "/api/roles"),
                 (QJsonObject{{"name", "Night Manager"},
                              {"permissions", QJsonArray{"orders.manage"}},
                              {"notifyScopes", QJsonArray{"orders"}}}));
    }

    // A saved role is sent as a whole, so a key the editor has no box for would be lost if the
    // request were built from the boxes alone. The stored keys keep their order and a newly ticked
    // one goes to the end: three stored permissions plus "menu.manage" give four, with the new one
    // last.
    void editingKeepsTheStoredOrderAndUnknownKeys()
    {
        Fixture f;
        f.rig.server.route("PUT", "/api/roles/r5", ScriptedReply::json(200, QJsonObject{{"_id", "r5"}}));
        const Role role = Role::fromJson(roleJson("r5", "Manager", {"staff.manage", "reports.view", "orders.view"},
                                                  {"spa", "orders"}));
        bool saved = false;
        RoleEditorDialog dialog(f.context, role, [&saved] { saved = true; });
        QCOMPARE(dialog.saveButton()->text(), QStringLiteral("Save role"));
        QCOMPARE(dialog.nameField()->text(), QStringLiteral("Manager"));
        // Boxes are looked up here by object name, which is null for "reports.view". The dialog
        // has to carry that key from the loaded role to the request without showing it.
        QVERIFY(!dialog.findChild<QCheckBox *>("reports.view"));
        dialog.permissionGrid()->box("menu.manage")->click();
        dialog.save();
        QTRY_VERIFY(saved);
        QCOMPARE(f.lastBody("PUT", "/api/roles/r5"),
                 (QJsonObject{{"name", "Manager"},
                              {"permissions", QJsonArray{"staff.manage", "reports.view", "orders.view", "menu.manage"}},
                              {"notifyScopes", QJsonArray{"spa", "orders"}}}));
    }

    // An alert normally needs its permission, but one stored without it is neither cleared on load
    // nor dropped on save. The stored scopes {"concierge"} with no permissions go back as
    // ["concierge"]. They also count as something given, so the check for an empty role lets the
    // save through.
    void aLoadedAlertWithoutItsPermissionShowsTickedAndDisabledAndPasses()
    {
        Fixture f;
        f.rig.server.route("PUT", "/api/roles/r6", ScriptedReply::json(200, QJsonObject()));
        bool saved = false;
        RoleEditorDialog dialog(f.context,
                                Role::fromJson(roleJson("r6", "Concierge desk", {}, {"concierge"})),
                                [&saved] { saved = true; });
        QCheckBox *concierge = dialog.alertGrid()->box("concierge");
        QVERIFY(concierge->isChecked());
        QVERIFY(!concierge->isEnabled());
        dialog.save();
        QTRY_VERIFY(saved);
        QCOMPARE(f.lastBody("PUT", "/api/roles/r6").value("notifyScopes"), QJsonValue(QJsonArray{"concierge"}));
    }

    void aRefusedSaveKeepsTheEditorOpenWithTheServersMessage()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/roles",
                           ScriptedReply::json(400, QJsonObject{{"message", "A role with this name exists."}}));
        RoleEditorDialog dialog(f.context, std::nullopt, [] { QFAIL("not saved"); });
        dialog.nameField()->lineEdit()->setText("Kitchen");
        dialog.permissionGrid()->box("menu.manage")->click();
        dialog.save();
        // save() has just returned and the event loop has not run since, so the answer cannot have
        // been handled yet. The button is therefore still in its loading state at this point.
        QVERIFY(dialog.saveButton()->isLoading());
        QTRY_COMPARE(dialog.errorText(), QStringLiteral("A role with this name exists."));
        // The loading state must end on a refusal too, or the user could not try again with the
        // input that is still in the form.
        QVERIFY(!dialog.saveButton()->isLoading());
        QCOMPARE(dialog.nameField()->text(), QStringLiteral("Kitchen"));
        QVERIFY(dialog.permissionGrid()->box("menu.manage")->isChecked());
    }

    // The limit belongs to the wider layout: 419 gives one column and 420 gives two.
    void checkboxGridTakesTwoColumnsFrom420()
    {
        QCOMPARE(PermissionCheckboxGrid::columnsFor(419), 1);
        QCOMPARE(PermissionCheckboxGrid::columnsFor(420), 2);
    }

    // A table shared by two tests, which call it from their own _data slots. Its name ends in
    // _data as well, so Qt Test does not take it for a test.
    void windowWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("a dialog in a wide window") << 1280;
        QTest::newRow("a sheet in a narrow window") << 700;
    }

    void aNewRoleIsMadeByClickingTheBoxesShown_data() { windowWidths_data(); }
    // Works with mouse and key events at both window widths, so a box that is cut off, squeezed or
    // out of reach fails the test, where a direct click() on the box would still succeed.
    void aNewRoleIsMadeByClickingTheBoxesShown()
    {
        QFETCH(int, width);
        Fixture f;
        f.rig.server.route("POST", "/api/roles", ScriptedReply::json(201, QJsonObject{{"_id", "r9"}}));
        // Has to come before open(), which copies the window's size to the page.
        f.window.resize(width, 820);
        auto *page = f.open<RolesPage>();
        // The view has no content until the roles have arrived, so this is the wait for the first
        // read.
        QTRY_VERIFY(page->rolesView()->content());
        AppButton *create = buttonLabelled(*page, QStringLiteral("New role"));
        QVERIFY(create);
        clickInLoop(create);
        RoleEditorDialog *dialog = nullptr;
        // The assignment is repeated on each try until a visible dialog is found. The extra
        // parentheses keep it a single expression inside the macro.
        QTRY_VERIFY((dialog = f.shown<RoleEditorDialog>()));
        // Lets pending layout and show events run before positions inside the dialog are measured.
        QTest::qWait(20);
        QTest::keyClicks(dialog->nameField()->lineEdit(), "Front office");
        QStringList permissions;
        // Goes through the app's own list of permissions, so one added later is covered without a
        // change here. The keys are gathered in click order, which is the order the request is
        // expected to have.
        for (const KeyLabel &permission : permissionLabels()) {
            QCheckBox *box = dialog->permissionGrid()->box(permission.key);
            verifyShownInside(box, dialog);
            if (QTest::currentTestFailed())
                return;
            // Clicks 10 pixels from the left edge, on the box itself. A checkbox may be stretched
            // wider than its text, and a click in the empty part beyond the text does not toggle
            // it.
            clickInLoop(box, QPoint(10, box->height() / 2));
            permissions.append(permission.key);
        }
        // Every permission ticks its alert; a click on each shown alert box unticks it again.
        for (const KeyLabel &scope : alertScopeLabels()) {
            QCheckBox *box = dialog->alertGrid()->box(scope.key);
            verifyShownInside(box, dialog);
            QVERIFY(box->isChecked());
            clickInLoop(box, QPoint(10, box->height() / 2));
        }
        clickInLoop(dialog->saveButton());
        QTRY_COMPARE(f.rig.server.count("POST", "/api/roles"), 1);
        // The permissions are all still there though the alerts were unticked. The tie runs from
        // permission to alert, not back.
        QCOMPARE(f.lastBody("POST", "/api/roles"),
                 (QJsonObject{{"name", "Front office"},
                              {"permissions", QJsonArray::fromStringList(permissions)},
                              {"notifyScopes", QJsonArray()}}));
    }

    // Roles page ----------------------------------------------------------------------------

    void rolesPageShowsEachRolesAccessAndAlerts()
    {
        Fixture f;
        auto *page = f.open<RolesPage>();
        QTRY_VERIFY(page->rolesView()->content());
        const QList<RoleCard *> cards = page->rolesView()->content()->findChildren<RoleCard *>();
        QCOMPARE(cards.size(), 2);
        // Access chips come first and alert chips after them, with the labels in place of the
        // stored keys. The last one, "Food orders", is the alert.
        QCOMPARE(chipLabels(cards.at(0)), (QStringList{"View food orders", "Manage food orders", "Food orders"}));
        QCOMPARE(chipLabels(cards.at(1)), (QStringList{"Preset"}));
        // The preset has neither permissions nor alerts, and each of the two empty groups says
        // "None" in place of chips.
        QCOMPARE(labelTexts(cards.at(1)).count("None"), 2);
    }

    void rolesPageFailureOffersTryAgain()
    {
        Fixture f;
        // The first read is refused and the second succeeds, so content can appear only if the
        // retry button really sends another request.
        f.rig.server.routeSequence("GET", "/api/roles",
                                   {ScriptedReply::json(403, QJsonObject{{"message", "You do not have permission to do this."}}),
                                    ScriptedReply::json(200, roles)});
        auto *page = f.open<RolesPage>();
        ErrorState *error = nullptr;
        QTRY_VERIFY((error = page->findChild<ErrorState *>()) && error->isVisible());
        QCOMPARE(error->message(), QStringLiteral("You do not have permission to do this."));
        error->retryButton()->click();
        QTRY_VERIFY(page->rolesView()->content());
    }

    void aRefusedDeleteShowsTheServersMessageAndKeepsTheRole()
    {
        Fixture f;
        f.rig.server.route("DELETE", "/api/roles/r1",
                           ScriptedReply::json(409, QJsonObject{{"message", "Staff on this role must be moved to another role first."}}));
        auto *page = f.open<RolesPage>();
        QTRY_VERIFY(page->rolesView()->content());
        // The buttons of all cards come in one list, edit before delete within a card. Index 1 is
        // thus the delete button of the first card.
        page->rolesView()->content()->findChildren<IconActionButton *>().at(1)->click();
        ConfirmDialog *confirm = f.shown<ConfirmDialog>();
        QVERIFY(confirm);
        QCOMPARE(labelTexts(confirm).first(), QStringLiteral("Delete \"Kitchen\"?"));
        confirm->confirmButton()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Staff on this role must be moved to another role first."));
        QVERIFY(f.toast()->isError);
        // The count stays at the one read made on opening: a refused deletion has changed nothing,
        // so the list is not fetched again.
        QCOMPARE(f.rig.server.count("GET", "/api/roles"), 1);
    }

    void aDeletedRoleIsReadAgainAfterTheToast()
    {
        Fixture f;
        f.rig.server.route("DELETE", "/api/roles/r1", ScriptedReply::json(200, QJsonObject()));
        auto *page = f.open<RolesPage>();
        QTRY_VERIFY(page->rolesView()->content());
        // Opens the question directly, without going through the card's button. The role comes
        // from the same array the server lists, so its id matches the route above.
        page->confirmDeleteRole(Role::fromJson(roles.at(0).toObject()));
        f.shown<ConfirmDialog>()->confirmButton()->click();
        QTRY_COMPARE(f.rig.server.count("GET", "/api/roles"), 2);
        // The toast is read without waiting. That relies on it being up by the time the second
        // list read is counted.
        QCOMPARE(f.toast()->title, QStringLiteral("Role deleted"));
    }

    // The question belongs to the page, but a deletion once confirmed ends as it would on the
    // page: its toast is shown, and a deleted role's list is read again.
    void aSentRoleDeletionFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("isError");
        QTest::newRow("deleted") << 200 << "Role deleted" << false;
        QTest::newRow("refused") << 409 << "Staff on this role must be moved to another role first." << true;
    }
    void aSentRoleDeletionFinishesWhenThePageIsLeft()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(bool, isError);
        Fixture f;
        // The held reply stays at the server until releaseHeld(), which leaves time to delete the
        // page in between. The body has a message in both rows; the row for success expects "Role
        // deleted", so the message counts only for a refusal.
        f.rig.server.route("DELETE", "/api/roles/r1",
                           ScriptedReply::json(status, QJsonObject{{"message", "Staff on this role must be moved to another role first."}})
                               .held());
        auto *page = f.open<RolesPage>();
        QTRY_VERIFY(page->rolesView()->content());
        clickInLoop(page->rolesView()->content()->findChildren<RoleCard *>().at(0)->findChildren<IconActionButton *>().at(1));
        ConfirmDialog *confirm = f.shown<ConfirmDialog>();
        QVERIFY(confirm);
        clickInLoop(confirm->confirmButton());
        // Waits until the request has reached the server. Deleting the page sooner could test a
        // deletion that was never sent.
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        delete page;
        const QueryCache &cache = f.context.read(queryCacheProvider);
        // The cached list outlives the page that read it. Checking this first gives the later
        // check its meaning: the entry goes because of the answer, not because the page went.
        QVERIFY(cache.contains("/roles"));
        f.rig.server.releaseHeld();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, toast);
        QCOMPARE(f.toast()->isError, isError);
        // A completed deletion drops the cached list, a refused one leaves it.
        QCOMPARE(cache.contains("/roles"), isError);
        // Dropping the entry does not fetch by itself while no page shows the list, so the count
        // is still one.
        QCOMPARE(f.rig.server.count("GET", "/api/roles"), 1);

        page = f.open<RolesPage>();
        QTRY_VERIFY(page->rolesView()->content());
        // Back on the page, a refusal is served from the cache and the count stays at 1, while a
        // deletion needs a new read and makes it 2.
        QCOMPARE(f.rig.server.count("GET", "/api/roles"), isError ? 1 : 2);
    }

    // A role saved once sent is read again on the next visit, also when the page (and with it
    // the dialog) was left before the answer came.
    void aSentRoleSaveIsReadAgainWhenThePageIsLeft_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new role") << false;
        QTest::newRow("edited role") << true;
    }
    void aSentRoleSaveIsReadAgainWhenThePageIsLeft()
    {
        QFETCH(bool, edit);
        Fixture f;
        const QByteArray method = edit ? "PUT" : "POST";
        // An edit puts the role's id in the path. A new role has none yet and goes to the
        // collection.
        const QString path = edit ? "/api/roles/r1" : "/api/roles";
        f.rig.server.route(method, path,
                           ScriptedReply::json(edit ? 200 : 201, roleJson("r1", "Front office", {"orders.view"}, {})).held());
        auto *page = f.open<RolesPage>();
        QTRY_VERIFY(page->rolesView()->content());
        if (edit) {
            // Index 0 is the edit button on the first card; the deletion tests use index 1.
            clickInLoop(page->rolesView()->content()->findChildren<RoleCard *>().at(0)->findChildren<IconActionButton *>().at(0));
        } else {
            AppButton *create = buttonLabelled(*page, QStringLiteral("New role"));
            QVERIFY(create);
            clickInLoop(create);
        }
        RoleEditorDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = f.shown<RoleEditorDialog>()));
        QTest::keyClicks(dialog->nameField()->lineEdit(), edit ? " team" : "Front office");
        // A new role needs at least one permission or alert to pass the editor's check. The edited
        // one already has some from the list.
        if (!edit) {
            QCheckBox *box = dialog->permissionGrid()->box("orders.view");
            clickInLoop(box, QPoint(10, box->height() / 2));
        }
        clickInLoop(dialog->saveButton());
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        delete page;
        // The dialog is looked for under the window, not under the page, and may need a turn of
        // the event loop to go away, hence the wait.
        QTRY_VERIFY(!f.shown<RoleEditorDialog>());
        const QueryCache &cache = f.context.read(queryCacheProvider);
        QVERIFY(cache.contains("/roles"));
        f.rig.server.releaseHeld();
        // Nothing on screen tells that the save has finished once the page is gone, so the dropped
        // cache entry is the sign to wait for.
        QTRY_VERIFY(!cache.contains("/roles"));
        // Leaving the page must neither cancel the save nor send it a second time.
        QCOMPARE(f.rig.server.requestsTo(method, path).size(), 1);

        page = f.open<RolesPage>();
        QTRY_VERIFY(page->rolesView()->content());
        QCOMPARE(f.rig.server.count("GET", "/api/roles"), 2);
    }

    // Staff page ----------------------------------------------------------------------------

    void rowsShowTheStoredRoleAndState()
    {
        Fixture f;
        auto *page = f.open<StaffPage>();
        QTRY_COMPARE(page->rows().size(), 3);
        // Staff and roles are separate reads, so three rows can be there before their dropdowns
        // hold any roles. The texts below would not be settled without this wait.
        QTRY_VERIFY(!page->rows().at(0)->roleSelect()->items().isEmpty());
        const QList<StaffRow *> rows = page->rows();
        // A member without a role shows the dropdown's placeholder, "Role".
        QCOMPARE(rows.at(0)->roleSelect()->shownText(), QStringLiteral("Role"));
        QCOMPARE(rows.at(1)->roleSelect()->shownText(), QStringLiteral("Kitchen"));
        QCOMPARE(rows.at(2)->roleSelect()->shownText(), QStringLiteral("Role")); // a role not in the list
        // The inactive state and the custom access each add a chip, in this order.
        QCOMPARE(chipLabels(rows.at(2)), (QStringList{"Disabled", "Custom access"}));
        QVERIFY(rows.at(1)->signInSwitch()->isOn());
        QCOMPARE(rows.at(1)->signInSwitch()->toolTip(), QStringLiteral("Can sign in"));
        QCOMPARE(rows.at(2)->signInSwitch()->toolTip(), QStringLiteral("Signed out everywhere"));
    }

    void anEmptyListInvitesTheFirstMember()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/staff", ScriptedReply::json(200, QJsonArray()));
        auto *page = f.open<StaffPage>();
        QTRY_VERIFY(page->staffView()->content());
        // Compares the full list of labels, so a leftover row or heading next to the message would
        // fail as well.
        QCOMPARE(labelTexts(page->staffView()->content()),
                 (QStringList{"No staff yet. Add your first team member above."}));
    }

    void aRefusedSwitchShowsTheMessageAndKeepsTheStoredValue()
    {
        Fixture f;
        f.rig.server.route("PUT", "/api/staff/s1",
                           ScriptedReply::json(403, QJsonObject{{"message", "The owner's account cannot be changed or removed here."}}));
        auto *page = f.open<StaffPage>();
        QTRY_COMPARE(page->rows().size(), 3);
        AppSwitch *active = page->rows().at(0)->signInSwitch();
        active->click();
        QVERIFY(active->isOn()); // shows the stored value until the list says otherwise
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("The owner's account cannot be changed or removed here."));
        QVERIFY(f.toast()->isError);
        // The change is sent alone, without name, role or access lists, so it cannot overwrite
        // them with what the page happened to have loaded.
        QCOMPARE(f.lastBody("PUT", "/api/staff/s1"), (QJsonObject{{"active", false}}));
        // A refused change leaves the list as it was, so it is not read a second time.
        QCOMPARE(f.rig.server.count("GET", "/api/staff"), 1);
    }

    void aRoleChangeIsSentAndTheListReadAgain()
    {
        Fixture f;
        f.rig.server.route("PUT", "/api/staff/s1", ScriptedReply::json(200, QJsonObject()));
        auto *page = f.open<StaffPage>();
        // The dropdown has nothing to pick until the roles are in, so both lists are awaited.
        QTRY_VERIFY(page->rows().size() == 3 && !page->rows().at(0)->roleSelect()->items().isEmpty());
        pickDropdownValue(page->rows().at(0)->roleSelect(), "r2");
        QTRY_COMPARE(f.rig.server.count("GET", "/api/staff"), 2);
        // The role is read under "role" but written under "roleId", as a bare id.
        QCOMPARE(f.lastBody("PUT", "/api/staff/s1"), (QJsonObject{{"roleId", "r2"}}));
        // A successful change makes no toast; the newly read list is what the user sees of it.
        QVERIFY(!f.toast());
    }

    void aRowsChangeFinishesWhenThePageIsLeft_data()
    {
        // The last column counts the list reads caused by coming back: one after a change that
        // went through, none after a refusal, which leaves the cached list valid.
        QTest::addColumn<bool>("role");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("readsOnReturn");
        QTest::newRow("sign-in switched off") << false << 200 << "" << 1;
        QTest::newRow("sign-in switch refused") << false << 403 << "Not allowed." << 0;
        QTest::newRow("role changed") << true << 200 << "" << 1;
        QTest::newRow("role change refused") << true << 403 << "Not allowed." << 0;
    }
    void aRowsChangeFinishesWhenThePageIsLeft()
    {
        QFETCH(bool, role);
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(int, readsOnReturn);
        Fixture f;
        f.rig.server.route("PUT", "/api/staff/s1",
                           ScriptedReply::json(status, QJsonObject{{"_id", "s1"}, {"message", "Not allowed."}}).held());
        auto *page = f.open<StaffPage>();
        QTRY_VERIFY(page->rows().size() == 3 && !page->rows().at(0)->roleSelect()->items().isEmpty());
        if (role) {
            pickDropdownValue(page->rows().at(0)->roleSelect(), "r2");
        } else {
            AppSwitch *active = page->rows().at(0)->signInSwitch();
            // The click is made from inside the event loop, after this statement has returned.
            // With the switch as the timer's context, the click is dropped should the switch be
            // gone by then.
            QTimer::singleShot(0, active, [active] { QTest::mouseClick(active, Qt::LeftButton); });
        }
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        delete page;
        // Counted after the page is gone and before the answer is let through, so the difference
        // measured at the end comes from the answer and the return visit alone.
        const int reads = f.rig.server.count("GET", "/api/staff");
        f.rig.server.releaseHeld();
        if (toast.isEmpty()) {
            // Success has no toast to wait for, so the answer gets a fixed time to be handled
            // before its absence is checked.
            QTest::qWait(50);
            QVERIFY(!f.toast());
        } else {
            QTRY_VERIFY(f.toast());
            QCOMPARE(f.toast()->title, toast);
        }

        page = f.open<StaffPage>();
        QTRY_VERIFY(page->rows().size() == 3);
        // Rows can show from the cache while a new read is still on its way. The pause lets such a
        // read reach the server before the count, whether it is wanted or not.
        QTest::qWait(20);
        QCOMPARE(f.rig.server.count("GET", "/api/staff"), reads + readsOnReturn);
    }

    // The question belongs to the page, but a reset or a removal once sent ends as it would
    // on the page: its toast is shown, a removed member's list is read again.
    void aSentResetOrRemovalFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<bool>("listReadAgain");
        // A password is no part of the list, so a reset announces itself by toast and leaves the
        // cache alone. A removal does the reverse: no toast, but the list is read again.
        QTest::newRow("password reset") << false << 200 << "Password reset for Ravi Kumar." << false << false;
        QTest::newRow("password reset refused") << false << 403 << "Not allowed." << true << false;
        QTest::newRow("removal") << true << 200 << "" << false << true;
        QTest::newRow("removal refused") << true << 403 << "Not allowed." << true << false;
    }
    void aSentResetOrRemovalFinishesWhenThePageIsLeft()
    {
        QFETCH(bool, remove);
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(bool, isError);
        QFETCH(bool, listReadAgain);
        Fixture f;
        const QByteArray method = remove ? "DELETE" : "POST";
        const QString path = remove ? "/api/staff/s2" : "/api/staff/s2/password";
        f.rig.server.route(method, path, ScriptedReply::json(status, QJsonObject{{"message", "Not allowed."}}).held());
        auto *page = f.open<StaffPage>();
        QTRY_COMPARE(page->rows().size(), 3);
        StaffRow *row = page->rows().at(1);
        if (remove) {
            clickInLoop(row->removeButton());
            ConfirmDialog *confirm = f.shown<ConfirmDialog>();
            QVERIFY(confirm);
            clickInLoop(confirm->confirmButton());
        } else {
            clickInLoop(row->resetButton());
            ResetStaffPasswordDialog *dialog = f.shown<ResetStaffPasswordDialog>();
            QVERIFY(dialog);
            // Twelve characters with letters, a digit and a blank, which passes the form's own
            // checks so that a request goes out.
            QTest::keyClicks(dialog->passwordField()->lineEdit(), "newpass 2026");
            clickInLoop(dialog->submitButton());
        }
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        QCOMPARE(f.rig.server.count(method, path), 1);

        delete page;
        const QueryCache &cache = f.context.read(queryCacheProvider);
        QVERIFY(cache.contains("/staff"));
        f.rig.server.releaseHeld();
        if (toast.isEmpty()) {
            // With no toast for a successful removal, the dropped cache entry shows that the
            // answer was handled. Only then does a missing toast prove something.
            QTRY_VERIFY(!cache.contains("/staff"));
            QVERIFY(!f.toast());
        } else {
            QTRY_VERIFY(f.toast());
            QCOMPARE(f.toast()->title, toast);
            QCOMPARE(f.toast()->isError, isError);
            QCOMPARE(cache.contains("/staff"), !listReadAgain);
        }

        if (listReadAgain) {
            const int reads = f.rig.server.count("GET", "/api/staff");
            page = f.open<StaffPage>();
            QTRY_COMPARE(f.rig.server.count("GET", "/api/staff"), reads + 1);
            // The scripted list is fixed, so the removed member is still in it and three rows come
            // back. The test is about the second read, not about its contents.
            QTRY_COMPARE(page->rows().size(), 3);
        }
    }

    void addStaffFormChecksEveryField_data()
    {
        // One save reports all bad fields together, and a good field stays without a message. The
        // passwords sit on the edges of the rules: "abcdefgh1" has nine characters and fails on
        // length, "abcdefghij" has ten and gets as far as the missing digit.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("messages"); // name, email, password
        QTest::newRow("all empty") << "" << "" << ""
                                   << QStringList{"Name is required", "Email is required", "Password is required"};
        QTest::newRow("a bad address and nine characters")
            << "Ravi" << "ravi@seaview" << "abcdefgh1"
            << QStringList{"", "Enter a valid email address", "Use at least 10 characters"};
        QTest::newRow("ten letters without a digit") << "Ravi" << "ravi@seaview.example" << "abcdefghij"
                                                     << QStringList{"", "", "Include at least one letter and one number"};
    }
    void addStaffFormChecksEveryField()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QStringList, messages);
        Fixture f;
        // The form gets no roles, so a role is missing in every row too. The rows still expect
        // messages at the fields alone.
        AddStaffForm form(f.context, {}, [] {});
        form.nameField()->lineEdit()->setText(name);
        form.emailField()->lineEdit()->setText(email);
        form.passwordField()->setText(password);
        form.save();
        QCOMPARE((QStringList{form.nameField()->errorText(), form.emailField()->errorText(),
                              form.passwordField()->errorText()}),
                 messages);
        // The missing role is not mentioned while a field is wrong. It is asked for once the
        // fields pass, as the next test shows.
        QCOMPARE(form.errorText(), QString());
    }

    void withoutRolesTheFormCanOnlyAskForOne()
    {
        Fixture f;
        AddStaffForm form(f.context, {}, [] {});
        QVERIFY(form.roleSelect()->items().isEmpty());
        form.nameField()->lineEdit()->setText("Ravi");
        form.emailField()->lineEdit()->setText("ravi@seaview.example");
        // The fields are valid here, which leaves the role as the one thing that can stop the
        // save.
        form.passwordField()->setText("abcdefgh12");
        form.save();
        QCOMPARE(form.errorText(), QStringLiteral("Choose a role"));
        QTest::qWait(50);
        QCOMPARE(f.rig.server.count("POST", "/api/staff"), 0);
    }

    void addingSendsTrimmedAddressAndThePasswordAsTyped()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/staff", ScriptedReply::json(201, QJsonObject{{"_id", "s9"}}));
        auto *page = f.open<StaffPage>();
        // The roles have to be loaded before the form is opened, since the test picks "r1" in its
        // dropdown.
        QTRY_VERIFY(page->rows().size() == 3 && !page->rows().at(0)->roleSelect()->items().isEmpty());
        page->openAddStaff();
        AddStaffForm *form = f.shown<AddStaffForm>();
        QVERIFY(form);
        form->nameField()->lineEdit()->setText(" Nia Das ");
        form->emailField()->lineEdit()->setText("  nia@seaview.example ");
        form->passwordField()->setText(" abcdefgh12 ");
        pickDropdownValue(form->roleSelect(), "r1");
        // The pick may take effect a little later, and saving before that would send the form
        // without a role.
        QTRY_COMPARE(form->roleSelect()->value().toString(), QStringLiteral("r1"));
        form->saveButton()->click();
        QTRY_COMPARE(f.rig.server.count("GET", "/api/staff"), 2);
        // Name and email lose their outer blanks, but the password keeps them: a blank can be a
        // deliberate part of it, and trimming would store something other than what was typed.
        QCOMPARE(f.lastBody("POST", "/api/staff"),
                 (QJsonObject{{"name", "Nia Das"},
                              {"email", "nia@seaview.example"},
                              {"password", " abcdefgh12 "},
                              {"roleId", "r1"}}));
        QTRY_VERIFY(!f.shown<AddStaffForm>());
    }

    void aNewFormOpensInItsNameField()
    {
        Fixture f;
        // QApplication::focusWidget() is null unless a window of the application is active, and a
        // test run may not make one active by itself.
        QApplication::setActiveWindow(&f.window);
        auto *staff = f.open<StaffPage>();
        staff->openAddStaff();
        AddStaffForm *form = f.shown<AddStaffForm>();
        QVERIFY(form);
        QCOMPARE(QApplication::focusWidget(), form->nameField()->lineEdit());
        // Closes the form before the next one opens, so that its field does not hold the focus
        // when the following check is made.
        ModalOverlay::closeAllIn(&f.window);

        auto *rolesPage = f.open<RolesPage>();
        rolesPage->openRoleEditor(std::nullopt);
        RoleEditorDialog *creating = f.shown<RoleEditorDialog>();
        QVERIFY(creating);
        QCOMPARE(QApplication::focusWidget(), creating->nameField()->lineEdit());
        ModalOverlay::closeAllIn(&f.window);

        // Editing a role leaves its name alone.
        rolesPage->openRoleEditor(Role::fromJson(roles.at(0).toObject()));
        RoleEditorDialog *editing = f.shown<RoleEditorDialog>();
        QVERIFY(editing);
        QVERIFY(QApplication::focusWidget() != editing->nameField()->lineEdit());
    }

    void aRefusedAddKeepsTheFormWithTheMessage()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/staff",
                           ScriptedReply::json(409, QJsonObject{{"message", "An account with this email already exists."}}));
        // The form is given its one role directly, so no page and no list read are needed before
        // picking it.
        AddStaffForm form(f.context, QList<Role>{Role::fromJson(roles.at(0).toObject())}, [] { QFAIL("not saved"); });
        form.nameField()->lineEdit()->setText("Nia");
        form.emailField()->lineEdit()->setText("nia@seaview.example");
        form.passwordField()->setText("abcdefgh12");
        // The form stands alone without a page to show it, so it is shown by hand before its
        // dropdown is used.
        form.show();
        pickDropdownValue(form.roleSelect(), "r1");
        QTRY_COMPARE(form.roleSelect()->value().toString(), QStringLiteral("r1"));
        form.save();
        QTRY_COMPARE(form.errorText(), QStringLiteral("An account with this email already exists."));
        // What was typed is kept after the refusal, so the user can correct the address without
        // filling in everything again.
        QCOMPARE(form.emailField()->text(), QStringLiteral("nia@seaview.example"));
    }

    void accessDialogTiesAlertsToPermissions()
    {
        Fixture f;
        const StaffMember member = StaffMember::fromJson(memberJson("s2", "Ravi Kumar", QJsonObject{{"_id", "r1"}}));
        // The list of roles is empty, as the ties between permission and alert boxes do not need
        // it.
        StaffAccessDialog dialog(f.context, member, {}, [] {});
        dialog.show();
        QVERIFY(!dialog.accessBoxes()->isVisible());
        dialog.customAccessSwitch()->click();
        QVERIFY(dialog.accessBoxes()->isVisible());
        QVERIFY(!dialog.alertBox("frontdesk")->isEnabled());
        QVERIFY(dialog.alertHint("frontdesk")->isVisible());
        // One click on the permission does three things: it ticks the alert, enables it and hides
        // the hint beside it.
        dialog.permissionBox("requests.frontdesk")->click();
        QVERIFY(dialog.alertBox("frontdesk")->isChecked());
        QVERIFY(dialog.alertBox("frontdesk")->isEnabled());
        QVERIFY(!dialog.alertHint("frontdesk")->isVisible());
        for (const char *other : {"orders", "housekeeping", "maintenance", "concierge"}) {
            QVERIFY(!dialog.alertBox(other)->isEnabled());
            QVERIFY(dialog.alertHint(other)->isVisible());
        }
        // The tie runs one way. Turning the alert off leaves the permission ticked and the alert
        // enabled, so it can be turned on again.
        dialog.alertBox("frontdesk")->click();
        QVERIFY(dialog.permissionBox("requests.frontdesk")->isChecked());
        QVERIFY(dialog.alertBox("frontdesk")->isEnabled());
    }

    void accessSaveSendsTheListsWhateverTheSwitchSays_data()
    {
        QTest::addColumn<QJsonValue>("role");
        QTest::addColumn<bool>("switchOnThenOff");
        QTest::addColumn<QJsonObject>("body");
        // The three rows give the role in three shapes: left out, which is sent as null; a bare id
        // outside the given list, sent unchanged; and an object, sent as its id. In the last row,
        // ticking "orders.view" adds the "orders" alert behind the stored "spa", and both stay in
        // the request though the switch ends up off.
        QTest::newRow("no role is sent as null")
            << QJsonValue(QJsonValue::Undefined) << false
            << QJsonObject{{"name", "Meera Iyer"}, {"roleId", QJsonValue::Null}, {"useCustomAccess", false},
                           {"customPermissions", QJsonArray{"menu.manage"}}, {"customNotifyScopes", QJsonArray{"spa"}}};
        QTest::newRow("a role outside the list is sent as stored")
            << QJsonValue("gone") << false
            << QJsonObject{{"name", "Meera Iyer"}, {"roleId", "gone"}, {"useCustomAccess", false},
                           {"customPermissions", QJsonArray{"menu.manage"}}, {"customNotifyScopes", QJsonArray{"spa"}}};
        QTest::newRow("turning custom access on and off keeps what was ticked")
            << QJsonValue(QJsonObject{{"_id", "r1"}}) << true
            << QJsonObject{{"name", "Meera Iyer"}, {"roleId", "r1"}, {"useCustomAccess", false},
                           {"customPermissions", QJsonArray{"menu.manage", "orders.view"}},
                           {"customNotifyScopes", QJsonArray{"spa", "orders"}}};
    }
    void accessSaveSendsTheListsWhateverTheSwitchSays()
    {
        QFETCH(QJsonValue, role);
        QFETCH(bool, switchOnThenOff);
        QFETCH(QJsonObject, body);
        Fixture f;
        f.rig.server.route("PUT", "/api/staff/s3", ScriptedReply::json(200, QJsonObject()));
        const StaffMember member =
            StaffMember::fromJson(memberJson("s3", "Meera Iyer", role, true, false, {"menu.manage"}, {"spa"}));
        bool saved = false;
        StaffAccessDialog dialog(f.context, member, QList<Role>{Role::fromJson(roles.at(0).toObject())},
                                 [&saved] { saved = true; });
        dialog.nameField()->setText("  Meera Iyer ");
        if (switchOnThenOff) {
            // The boxes are shown only while the switch is on, so the permission is ticked between
            // the two clicks.
            dialog.customAccessSwitch()->click();
            dialog.permissionBox("orders.view")->click();
            dialog.customAccessSwitch()->click();
        }
        dialog.save();
        QTRY_VERIFY(saved);
        QCOMPARE(f.lastBody("PUT", "/api/staff/s3"), body);
    }

    void customAccessIsTickedByClickingTheBoxesShown_data() { windowWidths_data(); }
    void customAccessIsTickedByClickingTheBoxesShown()
    {
        QFETCH(int, width);
        Fixture f;
        f.rig.server.route("PUT", "/api/staff/s2", ScriptedReply::json(200, QJsonObject()));
        f.window.resize(width, 820);
        auto *page = f.open<StaffPage>();
        QTRY_COMPARE(page->rows().size(), 3);
        clickInLoop(page->rows().at(1)->accessButton());
        StaffAccessDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = f.shown<StaffAccessDialog>()));
        QTest::qWait(20);
        clickInLoop(dialog->customAccessSwitch());
        QTRY_VERIFY(dialog->accessBoxes()->isVisible());
        // Showing the boxes changes the dialog's height. The layout has to settle before their
        // positions are measured.
        QTest::qWait(20);
        QStringList permissions;
        for (const KeyLabel &permission : permissionLabels()) {
            QCheckBox *box = dialog->permissionBox(permission.key);
            verifyShownInside(box, dialog);
            if (QTest::currentTestFailed())
                return;
            clickInLoop(box, QPoint(10, box->height() / 2));
            permissions.append(permission.key);
        }
        // The permissions clicked above have already ticked these alerts, so one click each turns
        // them off and the request has an empty list of scopes.
        for (const KeyLabel &scope : alertScopeLabels()) {
            QCheckBox *box = dialog->alertBox(scope.key);
            verifyShownInside(box, dialog);
            if (QTest::currentTestFailed())
                return;
            clickInLoop(box, QPoint(10, box->height() / 2));
        }
        clickInLoop(dialog->saveButton());
        QTRY_COMPARE(f.rig.server.count("PUT", "/api/staff/s2"), 1);
        // The role is still sent next to the custom access, so it is there to return to when the
        // switch is turned off.
        QCOMPARE(f.lastBody("PUT", "/api/staff/s2"),
                 (QJsonObject{{"name", "Ravi Kumar"},
                              {"roleId", "r1"},
                              {"useCustomAccess", true},
                              {"customPermissions", QJsonArray::fromStringList(permissions)},
                              {"customNotifyScopes", QJsonArray()}}));
    }

    // The form closes with its page, or on Escape, but a save once sent has the staff list read
    // again all the same, without a toast.
    void aSentFormSaveIsReadAgainWhenTheFormIsGone_data()
    {
        QTest::addColumn<bool>("access");
        QTest::addColumn<bool>("leavePage");
        QTest::addColumn<QString>("name");
        QTest::newRow("new member, page left") << false << true << "Nia Das";
        QTest::newRow("new member, form closed with Escape") << false << false << "Nia Das";
        QTest::newRow("access saved, page left") << true << true << "Ravi Kumar Jr";
        QTest::newRow("access saved, dialog closed with Escape") << true << false << "Ravi Kumar Jr";
    }
    void aSentFormSaveIsReadAgainWhenTheFormIsGone()
    {
        QFETCH(bool, access);
        QFETCH(bool, leavePage);
        QFETCH(QString, name);
        Fixture f;
        const QByteArray method = access ? "PUT" : "POST";
        const QString path = access ? "/api/staff/s2" : "/api/staff";
        // Both cases get the same member back in the answer. The staff list itself stays as
        // scripted, with three members.
        f.rig.server.route(method, path,
                           ScriptedReply::json(access ? 200 : 201, memberJson("s2", name, QJsonObject{{"_id", "r1"}}))
                               .held());
        auto *page = f.open<StaffPage>();
        QTRY_VERIFY(page->rows().size() == 3 && !page->rows().at(0)->roleSelect()->items().isEmpty());
        // The two forms differ in type but are used alike from here on: one field that takes the
        // Escape key and one button that saves.
        QWidget *field = nullptr;
        AppButton *save = nullptr;
        if (access) {
            clickInLoop(page->rows().at(1)->accessButton());
            StaffAccessDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = f.shown<StaffAccessDialog>()));
            QTest::keyClicks(dialog->nameField(), " Jr");
            field = dialog->nameField();
            save = dialog->saveButton();
        } else {
            AppButton *add = buttonLabelled(*page, QStringLiteral("Add staff"));
            QVERIFY(add);
            clickInLoop(add);
            AddStaffForm *form = nullptr;
            QTRY_VERIFY((form = f.shown<AddStaffForm>()));
            QTest::keyClicks(form->nameField()->lineEdit(), name);
            QTest::keyClicks(form->emailField()->lineEdit(), "nia@seaview.example");
            QTest::keyClicks(form->passwordField()->lineEdit(), "abcdefgh12");
            pickDropdownValue(form->roleSelect(), "r1");
            field = form->nameField()->lineEdit();
            save = form->saveButton();
        }
        clickInLoop(save);
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        // For the access dialog this also shows that the typed " Jr" went to the end of the stored
        // name.
        QCOMPARE(f.lastBody(method, path).value("name").toString(), name);

        // Deleting the page takes its form along at once. Escape goes through the event loop
        // instead, sent to the field while the save is still waiting, and the condition holds once
        // no overlay is visible.
        if (leavePage)
            delete page;
        else
            QVERIFY(actInLoop([field] { QTest::keyClick(field, Qt::Key_Escape); },
                              [&f] { return !f.shown<ModalOverlay>(); }));
        QTRY_VERIFY(!f.shown<AddStaffForm>() && !f.shown<StaffAccessDialog>());
        const QueryCache &cache = f.context.read(queryCacheProvider);
        QVERIFY(cache.contains("/staff"));
        const int reads = f.rig.server.count("GET", "/api/staff");
        f.rig.server.releaseHeld();
        // With the page gone, the answer drops the cached list and a new page has to read it. With
        // the page still open, it reads the list again by itself. Either way the count rises by
        // exactly one.
        if (leavePage) {
            QTRY_VERIFY(!cache.contains("/staff"));
            page = f.open<StaffPage>();
        }
        QTRY_COMPARE(f.rig.server.count("GET", "/api/staff"), reads + 1);
        QTRY_COMPARE(page->rows().size(), 3);
        QCOMPARE(f.rig.server.requestsTo(method, path).size(), 1);
        QVERIFY(!f.toast());
    }

    void passwordResetSendsThePasswordAndKeepsTheList()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/staff/s2/password", ScriptedReply::json(200, QJsonObject()));
        auto *page = f.open<StaffPage>();
        QTRY_COMPARE(page->rows().size(), 3);
        page->rows().at(1)->resetButton()->click();
        ResetStaffPasswordDialog *dialog = f.shown<ResetStaffPasswordDialog>();
        QVERIFY(dialog);
        // Ten letters are long enough but have no digit, so the dialog refuses them itself and
        // stays open for the second attempt.
        dialog->passwordField()->setText("abcdefghij");
        dialog->submitButton()->click();
        QCOMPARE(dialog->passwordField()->errorText(), QStringLiteral("Include at least one letter and one number"));
        dialog->passwordField()->setText("newpass 2026 ");
        dialog->submitButton()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Password reset for Ravi Kumar."));
        // The trailing blank is sent as typed, as it is for a new member's password.
        QCOMPARE(f.lastBody("POST", "/api/staff/s2/password"), (QJsonObject{{"password", "newpass 2026 "}}));
        // The reset changes nothing that the list shows, so there is no second read.
        QCOMPARE(f.rig.server.count("GET", "/api/staff"), 1);
    }

    void dismissingTheResetSendsNothing()
    {
        Fixture f;
        auto *page = f.open<StaffPage>();
        QTRY_COMPARE(page->rows().size(), 3);
        page->resetStaffPasswordFlow(page->rows().at(1)->member());
        QVERIFY(f.shown<ResetStaffPasswordDialog>());
        // Dismisses the overlay around the dialog, which ends the flow without a password.
        f.window.findChild<ModalOverlay *>()->dismiss();
        QTRY_VERIFY(!f.shown<ResetStaffPasswordDialog>());
        // Gives a request sent by mistake the time to arrive before none are counted.
        QTest::qWait(50);
        QCOMPARE(f.rig.server.count("POST", "/api/staff/s2/password"), 0);
    }

    void removingAsksThenReadsTheListAgainWithoutAToast()
    {
        Fixture f;
        f.rig.server.route("DELETE", "/api/staff/s2", ScriptedReply::json(200, QJsonObject()));
        auto *page = f.open<StaffPage>();
        QTRY_COMPARE(page->rows().size(), 3);
        page->rows().at(1)->removeButton()->click();
        ConfirmDialog *confirm = f.shown<ConfirmDialog>();
        QVERIFY(confirm);
        // The first two labels are the question and its consequence; labels after them are left
        // out of the comparison.
        QCOMPARE(labelTexts(confirm).mid(0, 2),
                 (QStringList{"Remove Ravi Kumar?", "They are signed out everywhere and can no longer sign in."}));
        confirm->confirmButton()->click();
        // The second read is the sign that the removal has succeeded, as there is no toast to wait
        // for.
        QTRY_COMPARE(f.rig.server.count("GET", "/api/staff"), 2);
        QCOMPARE(f.rig.server.count("DELETE", "/api/staff/s2"), 1);
        QVERIFY(!f.toast());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStaffPages)
#include "tst_staffpages.moc"
