/*
 * Runs the account page on fakes and checks what it shows, stores and sends. A Fixture puts the
 * fake auth state, live feed, HTTP client, token store, timers and device lock into an AppContext,
 * and the page is then built from that context, so an override has to be in place before open().
 * signIn() writes to the shared auth state and may come before or after open(), as the page
 * follows it. The password tests script the server's reply first, then open the dialog from its
 * tile and read the outcome from the toast host, the token store and the server's recorded
 * requests.
 */
#include "core/appcontext.h"
#include "core/live/livefeedprovider.h"
#include "core/platformproviders.h"
#include "core/session/applockcontroller.h"
#include "core/session/applockprovider.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "core/update/updateproviders.h"
#include "features/account/accountpage.h"
#include "features/account/accounttile.h"
#include "support/apitestrig.h"
#include "support/fakedeviceauth.h"
#include "support/inloop.h"
#include "support/livefeedfixture.h"
#include "support/taskprobe.h"
#include "ui/appbutton.h"
#include "ui/appswitch.h"
#include "ui/badgechip.h"
#include "ui/changepassworddialog.h"
#include "ui/passwordfield.h"
#include "ui/sectioncard.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextLayout>

// Lets a whole Profile be a column of a data table, as QTest handles cells by their meta type. The
// macro specialises a Qt template, so it has to stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(Profile)

namespace {

// The name, address and hotel are the same for every caller, which is why one test body can expect
// the initials RK for all its rows. isOwner keeps its default here; a caller that wants an owner
// sets it afterwards.
Profile staffProfile(std::optional<QString> roleName, QStringList scopes)
{
    Profile profile;
    profile.name = QStringLiteral("Ravi Kumar");
    profile.email = QStringLiteral("kitchen@seaview.example");
    profile.roleName = std::move(roleName);
    profile.notifyScopes = std::move(scopes);
    profile.restaurantName = QStringLiteral("Seaview Residency");
    return profile;
}

// The account page over a live feed of fakes and a scripted backend for the password change.
struct Fixture
{
    // Members are destroyed in reverse order: the toast host goes first, then the window with the
    // page parented to it, and only then the context and the fakes the page was built on. Keep the
    // fakes above the window when adding one.
    LiveFeedFixture live;
    ApiTestRig rig;
    FakeDeviceAuthenticator deviceAuth;
    AppContext context;
    QWidget window;
    // Toasts are timed by the rig's fake timers. No test here advances them, so a toast once
    // raised stays in current() for as long as a test needs to look at it.
    ToastHost toasts{&window, rig.timers};
    // Null until open(); the window owns it, so the fixture does not delete it.
    AccountPage *page = nullptr;

    Fixture()
    {
        context.overrideWith(authStateProvider, live.auth);
        context.overrideWith(liveFeedProvider, *live.feed);
        context.overrideWith(apiClientProvider, *rig.client);
        context.overrideWith(tokenStoreProvider, rig.tokens);
        context.overrideWith(timerServiceProvider, rig.timers);
        context.overrideWith(clockProvider, rig.clock);
        context.overrideWith(appLifecycleProvider, live.lifecycle);
        context.overrideWith(deviceAuthenticatorProvider, deviceAuth);
        // The name, version and build given here are the parts that
        // versionLineShowsVersionAndBuild expects to find joined in the page's version line.
        context.override(appVersionInfoProvider, [](AppContext &) {
            return std::make_shared<AppVersionInfo>(
                AppVersionInfo{PackageInfo{QStringLiteral("Quorvane Admin"), QStringLiteral("1.2.1"), QStringLiteral("4")},
                               QString()});
        });
        ToastHost::setAppHost(&toasts);
        window.resize(1280, 820);
        // isVisible() is true only when the parents are shown too, so without this the visibility
        // checks on badges, tiles and dialogs would fail whatever the page did.
        window.show();
    }
    // The app host is a global pointer to a member of this fixture, so it is cleared before that
    // member dies and the next test's fixture sets its own.
    ~Fixture() { ToastHost::setAppHost(nullptr); }

    // Takes the window's size at the time of the call, so a test that wants another width resizes
    // the window first. The explicit show() is needed because a child added to a window already on
    // screen stays hidden until it is shown.
    void open()
    {
        page = new AccountPage(context, &window);
        page->resize(window.size());
        page->show();
    }

    // Replaces the whole auth state, so what an earlier call set does not linger:
    // signIn(std::nullopt) leaves a signed-in state with neither profile nor user.
    void signIn(std::optional<Profile> profile, std::optional<AuthUser> user = std::nullopt)
    {
        live.auth.set(AuthState{AuthStatus::signedIn, std::move(profile), std::move(user), std::nullopt});
    }

    // Looks the dialog up afresh on each call instead of keeping a pointer that would dangle once
    // the dialog is deleted. A dialog that is closed but not yet deleted is hidden and is passed
    // over, so null means that none is open.
    ChangePasswordDialog *dialog() const
    {
        for (ChangePasswordDialog *dialog : window.findChildren<ChangePasswordDialog *>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    void openPasswordChange()
    {
        QTest::mouseClick(page->passwordTile(), Qt::LeftButton);
        // Checked without waiting: the dialog has to be visible by the time the click returns, and
        // the tests use dialog() straight afterwards.
        QVERIFY(dialog());
    }
};

} // namespace

class TestAccountPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void identityFollowsTheProfile_data()
    {
        QTest::addColumn<Profile>("profile");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("alertsShown");
        QTest::addColumn<QString>("alerts");
        // Same input as the third row but for isOwner, so that flag alone turns the badge from
        // Staff to Owner and hides the alerts tile.
        Profile owner = staffProfile(std::nullopt, {});
        owner.isOwner = true;
        QTest::newRow("an owner") << owner << "Owner" << false << "";
        QTest::newRow("staff with a named role") << staffProfile("Kitchen", {"orders", "concierge"}) << "Kitchen" << true
                                                 << "Food orders, Concierge";
        QTest::newRow("staff whose role has no name") << staffProfile(std::nullopt, {}) << "Staff" << true << "Nothing yet";
        // Of the two scopes, housekeeping has a label and becomes "Housekeeping", while spa has
        // none and appears as its raw key. The order of the scopes is kept.
        QTest::newRow("an unlisted scope as its key") << staffProfile("Spa", {"spa", "housekeeping"}) << "Spa" << true
                                                      << "spa, Housekeeping";
    }
    void identityFollowsTheProfile()
    {
        QFETCH(Profile, profile);
        QFETCH(QString, badge);
        QFETCH(bool, alertsShown);
        QFETCH(QString, alerts);
        Fixture f;
        f.open();
        // Signing in after the page is open shows that the labels follow a change of the auth
        // state and are not filled just once on construction.
        f.signIn(profile);
        QCOMPARE(f.page->nameLabel()->text(), profile.name);
        QCOMPARE(f.page->emailLabel()->text(), profile.email);
        QCOMPARE(f.page->initialsLabel()->text(), QStringLiteral("RK"));
        QVERIFY(f.page->roleBadge()->isVisible());
        QCOMPARE(f.page->roleBadge()->label(), badge);
        QVERIFY(f.page->hotelCard()->isVisible());
        QCOMPARE(f.page->hotelTile()->subtitle(), QStringLiteral("Seaview Residency"));
        QCOMPARE(f.page->alertsTile()->isVisible(), alertsShown);
        // The owner's row has its tile hidden, so the empty alerts text in that row is a filler
        // and is not compared.
        if (alertsShown)
            QCOMPARE(f.page->alertsTile()->subtitle(), alerts);
    }

    // However long, the name and the address are shown whole: wrapped, never cut.
    void aLongNameAndAddressAreShownWhole()
    {
        Fixture f;
        // Has to come before open(), which copies the window's width to the page. The narrow page
        // is what forces the long texts to wrap.
        f.window.resize(700, 820);
        f.signIn(std::nullopt,
                 AuthUser{QStringLiteral("Raghunathan Venkataramanan Subramaniam Krishnamurthy Balasubramanian "
                                         "Chandrasekaran Iyer Ramaswamy Padmanabhan Gopalakrishnan Sundararajan "
                                         "Viswanathan"),
                          QStringLiteral("raghunathan.venkataramanan.subramaniam.krishnamurthy@"
                                         "seaview-residency-hotels.example")});
        f.open();
        // Lets posted layout requests run, so that the label rectangles read below are final.
        QCoreApplication::processEvents();
        for (QLabel *label : {f.page->nameLabel(), f.page->emailLabel()}) {
            // Lays the text out a second time, apart from the label, to learn how much height it
            // needs in the label's own font and width.
            QTextLayout layout(label->text(), label->font());
            QTextOption option;
            // An address has no spaces to break at. With plain word wrapping it would count as one
            // overlong line, and the height needed would come out too small.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            const QRect room = label->contentsRect();
            qreal needed = 0;
            int lines = 0;
            layout.beginLayout();
            // createLine() returns an invalid line once the text is used up. The width has to be
            // set before the height is read, since it decides how much text the line takes and so
            // how many lines follow.
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(room.width());
                needed += line.height();
                ++lines;
            }
            layout.endLayout();
            // Proves that the sample texts do wrap, the name to three lines or more and the
            // address to two. If they fitted on one line, the height check below would say nothing
            // about wrapping.
            QVERIFY2(lines >= (label == f.page->nameLabel() ? 3 : 2), qPrintable(label->text()));
            // Line heights are fractions and the rectangle is whole pixels, so one pixel is
            // allowed: 60.6 needed in a room of 60 passes, 62 does not.
            QVERIFY2(room.height() + 1 >= needed, qPrintable(label->text()));
            // The height can be right while the label sticks out of the page, so its right edge is
            // checked too, in the page's coordinates.
            QVERIFY2(label->mapTo(f.page, QPoint(room.right(), 0)).x() < f.page->width(), qPrintable(label->text()));
        }
    }

    // A check that cannot reach the manifest is the button's failure, in the error colour for
    // 4 s, not "You're on the latest version".
    void aFailedUpdateCheckShowsOnTheButton()
    {
        Fixture f;
        // A loopback address makes the check fail without leaving this machine. The override comes
        // before open(), like those of the fixture.
        f.context.override(updateManifestUrlProvider, [](AppContext &) {
            return std::make_shared<QString>(QStringLiteral("https://127.0.0.1:1/update/manifest.json"));
        });
        f.context.read(updateStateProvider).update([](UpdateState &state) {
            state.current = AppVersion::parse(QStringLiteral("1.2.1"));
        });
        f.signIn(ownerProfile());
        f.open();
        clickInLoop(f.page->updateButton());
        QTRY_VERIFY(f.toasts.current());
        QVERIFY(f.toasts.current()->isError);
        QVERIFY(!f.toasts.current()->title.isEmpty());
        // The wording of the failure is left free; it only has to say something and must not be
        // the success message.
        QVERIFY(f.toasts.current()->title != QStringLiteral("You're on the latest version"));
        QCOMPARE(f.toasts.current()->duration, std::chrono::milliseconds(4000));
        // The failure also has to end the button's running state, or it would stay busy after the
        // toast.
        QTRY_VERIFY(!f.page->updateButton()->isRunning());
    }

    void withoutAProfileTheSignedInUserIsShown()
    {
        Fixture f;
        f.signIn(std::nullopt, AuthUser{QStringLiteral("Asha"), QStringLiteral("asha@seaview.example")});
        f.open();
        QCOMPARE(f.page->nameLabel()->text(), QStringLiteral("Asha"));
        QCOMPARE(f.page->emailLabel()->text(), QStringLiteral("asha@seaview.example"));
        // The role and the hotel come from the profile, so with only a user to show, the badge and
        // the card are hidden and not left blank.
        QVERIFY(!f.page->roleBadge()->isVisible());
        QVERIFY(!f.page->hotelCard()->isVisible());

        // Takes the user away while the page is open. With no name to take letters from, the
        // initials fall back to a question mark.
        f.signIn(std::nullopt);
        QCOMPARE(f.page->initialsLabel()->text(), QStringLiteral("?"));
    }

    void appLockTileTellsWhetherTheDeviceCanLock()
    {
        Fixture f;
        f.deviceAuth.supported = false;
        f.open();
        // The device is already unable to lock, yet the tile shows the general text: it learns of
        // this only from an unlock attempt.
        QCOMPARE(f.page->appLockTile()->subtitle(), QStringLiteral("Required on launch and after 2 minutes in the background."));
        // Unlocking goes through the context's lock controller and not through the page, so the
        // new subtitle shows that the tile follows the shared lock state.
        TaskProbe unlocking(f.context.read(appLockProvider).unlock());
        QTRY_COMPARE(f.page->appLockTile()->subtitle(),
                     QStringLiteral("Set a screen lock on this device to protect guest data."));
    }

    void bellSwitchFollowsAndChangesTheFeed()
    {
        Fixture f;
        f.signIn(ownerProfile());
        f.open();
        QVERIFY(f.page->bellSwitch()->isOn());
        f.page->bellSwitch()->click();
        QVERIFY(!f.live.state().soundEnabled);
        QVERIFY(!f.page->bellSwitch()->isOn());
        // The stored choice is compared as an optional, so a preference that was never written
        // (nullopt) is told apart from one stored as false.
        QCOMPARE(f.live.preferences.boolValue(QStringLiteral("tavrik.soundEnabled")), std::optional<bool>(false));
        f.page->bellSwitch()->click();
        QVERIFY(f.page->bellSwitch()->isOn());
    }

    void versionLineShowsVersionAndBuild()
    {
        Fixture f;
        f.open();
        QCOMPARE(f.page->versionLabel()->text(), QStringLiteral("Quorvane Admin v1.2.1 (4)"));
    }

    // The rows follow the order of the checks: presence, length ("abc12" has 5 of 10 characters),
    // then letters and digits. The last password passes all three at 11 characters with its
    // trailing blank, so the mismatch shows that neither field is trimmed before they are
    // compared.
    void passwordDialogChecksBothFields_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("passwordMessage");
        QTest::addColumn<QString>("confirmMessage");
        QTest::newRow("empty") << "" << "" << "Password is required" << "";
        QTest::newRow("too short") << "abc12" << "abc12" << "Use at least 10 characters" << "";
        QTest::newRow("no digit") << "abcdefghijk" << "abcdefghijk" << "Include at least one letter and one number" << "";
        QTest::newRow("a trailing blank not repeated") << "abcdefgh12 " << "abcdefgh12" << "" << "Passwords do not match";
    }
    void passwordDialogChecksBothFields()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, passwordMessage);
        QFETCH(QString, confirmMessage);
        // The dialog needs no page or backend here: it checks its fields itself and reports
        // through answered, which must not fire while a field is wrong.
        ChangePasswordDialog dialog;
        int answers = 0;
        connect(&dialog, &ChangePasswordDialog::answered, &dialog, [&answers] { ++answers; });
        dialog.newPasswordField()->setText(password);
        dialog.confirmField()->setText(confirmation);
        dialog.updateButton()->click();
        QCOMPARE(dialog.newPasswordField()->errorText(), passwordMessage);
        QCOMPARE(dialog.confirmField()->errorText(), confirmMessage);
        QCOMPARE(answers, 0);
    }

    void aChangedPasswordReplacesTheTokens()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/me/password",
                           ScriptedReply::json(200, QJsonObject{{"token", "access-2"},
                                                                {"refreshToken", "refresh-2"},
                                                                {"user", QJsonObject{{"name", "Anita"}}}}));
        f.rig.server.route("GET", "/api/me", ScriptedReply::json(200, QJsonObject{{"name", "Anita"}, {"isOwner", true}}));
        // Stores a first pair and waits for the save to end, so that finding access-2 and
        // refresh-2 later means the pair was replaced, not just written.
        VoidTaskProbe saved(f.rig.tokens.save("access-1", "refresh-1"));
        QTRY_VERIFY(saved.isDone());
        f.signIn(ownerProfile());
        f.open();
        f.openPasswordChange();
        // The blanks inside and at the end are deliberate: the body checked below has to carry the
        // password exactly as typed.
        QTest::keyClicks(f.dialog()->newPasswordField()->lineEdit(), "newpass 2026 ");
        QTest::keyClicks(f.dialog()->confirmField()->lineEdit(), "newpass 2026 ");
        // Clicked from inside the running event loop, as the app's clicks are: the dialog's
        // deletion comes before anything it queued.
        QVERIFY(actInLoop([&] { QTest::mouseClick(f.dialog()->updateButton(), Qt::LeftButton); },
                          [&] { return f.toasts.current().has_value(); }));
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Password updated. Other devices have been signed out."));
        // Compares the whole body, so an added field, such as the confirmation, would fail here
        // too.
        QCOMPARE(f.rig.server.requestsTo("POST", "/api/me/password").first().jsonBody(),
                 QJsonValue(QJsonObject{{"newPassword", "newpass 2026 "}}));
        QCOMPARE(f.rig.tokens.accessToken(), std::optional<QString>("access-2"));
        QCOMPARE(f.rig.tokens.refreshToken(), std::optional<QString>("refresh-2"));
        QCOMPARE(f.live.auth.value().status, AuthStatus::signedIn);
        // The profile is read again exactly once after the change; the fixture signs in by setting
        // the state, which sends no request.
        QCOMPARE(f.rig.server.count("GET", "/api/me"), 1);
    }

    void aRefusedPasswordKeepsTheTokensAndSaysWhy()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/me/password",
                           ScriptedReply::json(400, QJsonObject{{"message", "Use at least 10 characters."}}));
        VoidTaskProbe saved(f.rig.tokens.save("access-1", "refresh-1"));
        QTRY_VERIFY(saved.isDone());
        f.signIn(ownerProfile());
        // Kept whole, so that the comparison at the end catches a change to any part of the auth
        // state, not just its status.
        const AuthState before = f.live.auth.value();
        f.open();
        f.openPasswordChange();
        // Ten characters with letters and digits pass the dialog's own checks, so the request is
        // really sent and the message in the toast is the server's.
        QTest::keyClicks(f.dialog()->newPasswordField()->lineEdit(), "abcdefgh12");
        QTest::keyClicks(f.dialog()->confirmField()->lineEdit(), "abcdefgh12");
        QVERIFY(actInLoop([&] { QTest::mouseClick(f.dialog()->updateButton(), Qt::LeftButton); },
                          [&] { return f.toasts.current().has_value(); }));
        QCOMPARE(f.toasts.current()->title, QStringLiteral("Use at least 10 characters."));
        QVERIFY(f.toasts.current()->isError);
        QCOMPARE(f.rig.tokens.accessToken(), std::optional<QString>("access-1"));
        QCOMPARE(f.rig.tokens.refreshToken(), std::optional<QString>("refresh-1"));
        QCOMPARE(f.live.auth.value(), before);
    }

    void cancellingTheDialogSendsNothing()
    {
        Fixture f;
        f.signIn(ownerProfile());
        f.open();
        f.openPasswordChange();
        f.dialog()->newPasswordField()->setText("abcdefgh12");
        f.dialog()->cancelButton()->click();
        QTRY_VERIFY(!f.dialog());
        // Gives a request sent by mistake time to reach the server; counting at once could miss
        // it.
        QTest::qWait(50);
        QCOMPARE(f.rig.server.count("POST", "/api/me/password"), 0);
        QVERIFY(!f.toasts.current());
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included here for its
// Q_OBJECT code to be built.
QTEST_MAIN(TestAccountPage)
#include "tst_accountpage.moc"
