/*
 * Drives the registration page through its three steps, address, code and details, and checks what
 * each shows, sends and refuses. Nearly all tests build a RegisterRig, whose scripted server gives
 * a canned reply for each path; a test that needs a refusal or a delay routes the path again
 * before the page calls it. Page calls are asynchronous, so a test starts one, waits for the step,
 * the busy flag or the session to change, and then compares the page, the recorded requests and
 * the queued toasts. The last two tests place the page in a RouterView instead, to see where the
 * router ends up.
 */
#include "app/router/pageregistry.h"
#include "app/router/router.h"
#include "app/router/routerview.h"
#include "ui/theme.h"
#include "ui/authlayout.h"
#include "auth/codeattemptsnotice.h"
#include "auth/codefield.h"
#include "ui/formtextfield.h"
#include "auth/registerpage.h"
#include "auth/registerstepper.h"
#include "auth/resendcodebutton.h"
#include "authpagerig.h"
#include "support/scriptedhttpserver.h"
#include "support/standinbackend.h"
#include "ui/appbutton.h"
#include "ui/passwordfield.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Test data columns store their values by meta-type, so the enum is made known to QMetaType. The
// macro has to stand outside the anonymous namespace because it specializes a Qt template.
Q_DECLARE_METATYPE(RegisterPage::Step)

namespace {

// Used for what is typed, for the canned sign-up reply and for the expected values, so all of them
// change together. It has no outer spaces, which lets a test add some and expect this exact text
// back.
const QString newcomer = QStringLiteral("manager@harbourview.example");
const QString requestPath = QStringLiteral("/api/auth/register/request");
const QString resendPath = QStringLiteral("/api/auth/register/resend");
const QString verifyPath = QStringLiteral("/api/auth/register/verify");
const QString signupPath = QStringLiteral("/api/auth/signup");

// Shared by the request and resend routes. The page shows its own wording on success, so no test
// expects this message in a toast.
QJsonObject sentBody()
{
    return {{"message", "Verification code sent."}};
}

// The user carries the newcomer's address so that a test can find it again in the session once the
// sign-up has gone through.
QJsonObject signedUpBody()
{
    return {{"token", "a1"}, {"refreshToken", "r1"}, {"user", QJsonObject{{"name", "Ravi"}, {"email", newcomer}}}};
}

// Secure storage whose write fails with something that is not a storage error (not even a
// std::exception), as a fault after the backend accepted the sign-up would.
class CrashingStorage final : public SecureStorage
{
public:
    // Has no base class, so a handler for std::exception does not match it; only catch (...) or a
    // handler naming this type does.
    struct Crash
    {
    };

    // Finds nothing stored, so a rig with this storage has no earlier session to restore.
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override
    {
        throw Crash();
        // Not reached, but its presence makes write() a coroutine. The throw therefore happens
        // inside the task and comes out where the task is awaited, instead of leaving the plain
        // call.
        co_return;
    }
    QCoro::Task<> remove(QString) override { co_return; }
};

// The page against a scripted server that sends codes and accepts "123456".
struct RegisterRig
{
    // The order matters: the server must listen before its origin is known, the rig needs that
    // origin, and the page needs the rig's context. A null storage leaves the choice of storage to
    // AuthPageRig.
    explicit RegisterRig(SecureStorage *storage = nullptr)
    {
        // Ends the program, since a failed QVERIFY would only return from the constructor and let
        // the test go on without a server.
        if (!server.listen())
            qFatal("The scripted server could not listen on loopback.");
        server.route("POST", requestPath, ScriptedReply::json(200, sentBody()));
        server.route("POST", resendPath, ScriptedReply::json(200, sentBody()));
        // The reply does not depend on the code sent, so any code that passes the page's own check
        // is accepted until a test routes this path to a refusal.
        server.route("POST", verifyPath, ScriptedReply::json(200, QJsonObject{{"verifyToken", "vt-1"}}));
        server.route("POST", signupPath, ScriptedReply::json(200, signedUpBody()));
        rig = std::make_unique<AuthPageRig>(server.origin(), storage);
        page = std::make_unique<RegisterPage>(rig->context);
    }

    // Sends the code for the address and waits for the code step.
    void reachCodeStep(const QString &email = newcomer)
    {
        // If the wait below fails, the macro returns from this helper only; the test is marked
        // failed but its body carries on.
        page->emailField()->lineEdit()->setText(email);
        page->sendCode();
        QTRY_COMPARE(page->step(), RegisterPage::Step::otp);
        // Takes the "OTP Sent!" toast off the queue, so that the next toast a test reads is the
        // one it caused itself.
        rig->nextToast();
    }

    // Goes through the code step first, so afterwards the server has counted one request and one
    // verify call. Tests that count calls rely on that.
    void reachDetailsStep()
    {
        reachCodeStep();
        page->codeField()->lineEdit()->setText(QStringLiteral("123456"));
        page->verify();
        QTRY_COMPARE(page->step(), RegisterPage::Step::details);
        rig->nextToast();
    }

    // last() needs a non-empty list, so call this only after a wait has shown that a request to
    // the path has been answered.
    QJsonObject lastBody(const QString &path) const
    {
        return server.requestsTo("POST", path).last().jsonBody().toObject();
    }

    // Members are destroyed in reverse order: the page goes before the rig whose context it uses,
    // and both go before the server they talk to.
    ScriptedHttpServer server;
    std::unique_ptr<AuthPageRig> rig;
    std::unique_ptr<RegisterPage> page;
};

} // namespace

class TestRegisterPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, so every page is built with the app's theme already in place.
    void initTestCase() { applyAppTheme(*qApp); }

    void stepsChangeTheSubtitleAndTheStepper()
    {
        RegisterRig rig;
        AuthLayout *layout = rig.page->authLayout();
        QCOMPARE(layout->title(), QStringLiteral("Create your account"));
        QCOMPARE(layout->subtitle(), QStringLiteral("Start your digital menu journey"));
        QCOMPARE(rig.page->stepper()->current(), 0);
        rig.reachCodeStep();
        QCOMPARE(layout->subtitle(), QStringLiteral("Verify your email"));
        QCOMPARE(rig.page->stepper()->current(), 1);
        // Done by hand rather than with reachDetailsStep(), which would start again from the
        // address and send a second code.
        rig.page->codeField()->lineEdit()->setText(QStringLiteral("123456"));
        rig.page->verify();
        QTRY_COMPARE(rig.page->step(), RegisterPage::Step::details);
        QCOMPARE(layout->subtitle(), QStringLiteral("Complete your profile"));
        QCOMPARE(rig.page->stepper()->current(), 2);
    }

    void eachCallSendsExactlyItsBody()
    {
        RegisterRig rig;
        // Surrounding spaces are typed on purpose: the request must carry the bare address, and so
        // must the verify call made from it later.
        rig.page->emailField()->lineEdit()->setText(QStringLiteral("  ") + newcomer + QStringLiteral(" "));
        rig.page->sendCode();
        QTRY_COMPARE(rig.page->step(), RegisterPage::Step::otp);
        // The whole object is compared, so an extra field fails as well as a missing one. The
        // added parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(rig.lastBody(requestPath), (QJsonObject{{"email", newcomer}}));
        const std::optional<ToastMessage> sent = rig.rig->nextToast();
        // Stops the test here when no toast came, as the next lines read through the optional.
        QVERIFY(sent);
        QCOMPARE(sent->title, QStringLiteral("OTP Sent!"));
        QCOMPARE(sent->detail, QStringLiteral("Check your email for the verification code."));

        rig.page->codeField()->lineEdit()->setText(QStringLiteral("123456"));
        rig.page->verify();
        QTRY_COMPARE(rig.page->step(), RegisterPage::Step::details);
        QCOMPARE(rig.lastBody(verifyPath), (QJsonObject{{"email", newcomer}, {"otp", "123456"}}));
        QCOMPARE(rig.rig->nextToast()->title, QStringLiteral("Email Verified!"));

        rig.page->nameField()->lineEdit()->setText(QStringLiteral("  Ravi Nair "));
        // Name and password are treated differently: "  Ravi Nair " is sent as "Ravi Nair", while
        // the spaces around the password belong to it and must arrive unchanged.
        rig.page->passwordField()->setText(QStringLiteral(" pass word "));
        rig.page->createAccount();
        QTRY_COMPARE(rig.rig->session().status, AuthStatus::signedIn);
        // The address is absent from the expected body; the verifyToken taken from the verify
        // reply stands for it.
        QCOMPARE(rig.lastBody(signupPath),
                 (QJsonObject{{"verifyToken", "vt-1"}, {"password", " pass word "}, {"name", "Ravi Nair"}}));
        QCOMPARE(rig.rig->session().user->email, newcomer);
        const std::optional<ToastMessage> created = rig.rig->nextToast();
        QCOMPARE(created->title, QStringLiteral("Account Created!"));
        QCOMPARE(created->detail, QStringLiteral("Welcome to Quorvane. Let's set up your restaurant."));
    }

    // The meaning of "first" depends on the step: the address, the code or the name. "second" is
    // the password and is used by the details rows only.
    void invalidInputSendsNothing_data()
    {
        QTest::addColumn<RegisterPage::Step>("step");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("no address") << RegisterPage::Step::email << QString() << QString() << QString("Email is required");
        QTest::newRow("malformed address") << RegisterPage::Step::email << QString("manager@harbourview") << QString()
                                           << QString("Enter a valid email address");
        QTest::newRow("five digits") << RegisterPage::Step::otp << QString("12345") << QString()
                                     << QString("Enter the 6-digit code");
        // Three spaces count as no name, so the name is trimmed before it is checked. The password
        // is long enough here, which leaves the name as the only fault.
        QTest::newRow("no name") << RegisterPage::Step::details << QString("   ") << QString("long enough")
                                 << QString("Your name is required");
        // Seven characters is one below the minimum of eight, while the name is valid. An empty
        // password has a message of its own in the next row.
        QTest::newRow("seven characters") << RegisterPage::Step::details << QString("Ravi") << QString("1234567")
                                          << QString("Minimum 8 characters");
        QTest::newRow("no password") << RegisterPage::Step::details << QString("Ravi") << QString()
                                     << QString("Password is required");
    }

    void invalidInputSendsNothing()
    {
        QFETCH(RegisterPage::Step, step);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        RegisterRig rig;
        QString shown;
        int before = 0;
        if (step == RegisterPage::Step::email) {
            rig.page->emailField()->lineEdit()->setText(first);
            rig.page->sendCode();
            shown = rig.page->emailField()->errorText();
            // Read straight after the refused call and compared again once events have run, so a
            // request that arrives late is noticed.
            before = rig.server.count("POST", requestPath);
        } else if (step == RegisterPage::Step::otp) {
            rig.reachCodeStep();
            rig.page->codeField()->lineEdit()->setText(first);
            rig.page->verify();
            shown = rig.page->codeField()->errorText();
        } else {
            rig.reachDetailsStep();
            rig.page->nameField()->lineEdit()->setText(first);
            rig.page->passwordField()->setText(second);
            rig.page->createAccount();
            // Joining both texts checks that only one field complains: for "seven characters" it
            // is "" + "Minimum 8 characters". An error on the other field too would make the
            // joined text differ.
            shown = rig.page->nameField()->errorText() + rig.page->passwordField()->errorText();
        }
        QCOMPARE(shown, message);
        // There is no wait before this check: the input is refused before any call starts, so the
        // page must be idle at once.
        QVERIFY(!rig.page->isBusy());
        QCOMPARE(rig.page->step(), step);
        QCoreApplication::processEvents();
        // The counts include what the helpers sent. A details row passed both earlier steps,
        // giving 1, 1 and 0; a code row gives 1, 0 and 0.
        QCOMPARE(rig.server.count("POST", requestPath), step == RegisterPage::Step::email ? before : 1);
        QCOMPARE(rig.server.count("POST", verifyPath), step == RegisterPage::Step::details ? 1 : 0);
        QCOMPARE(rig.server.count("POST", signupPath), 0);
    }

    void eightSpacesMakeAPassword()
    {
        RegisterRig rig;
        rig.reachDetailsStep();
        rig.page->nameField()->lineEdit()->setText(QStringLiteral("Ravi"));
        // Eight spaces just reach the minimum length, which holds only if the password is neither
        // trimmed nor treated as blank.
        rig.page->passwordField()->setText(QString(8, u' '));
        rig.page->createAccount();
        QTRY_COMPARE(rig.server.count("POST", signupPath), 1);
        QCOMPARE(rig.lastBody(signupPath).value("password").toString(), QString(8, u' '));
    }

    // An empty "toast" means that none may appear. The rows show the two ways a refusal is told:
    // with attemptsRemaining in the reply the notice speaks, without it a toast repeats the
    // server's message.
    void refusedCodeShowsTheAttemptsLeft_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("noticeShown");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("toast");
        QTest::newRow("three left") << QJsonObject{{"message", "Incorrect code."}, {"attemptsRemaining", 3}} << true
                                    << QString("3 attempts remaining before this code stops working.") << false
                                    << QString();
        // A count of one has its own row because the wording turns to the singular "attempt".
        QTest::newRow("one left") << QJsonObject{{"message", "Incorrect code."}, {"attemptsRemaining", 1}} << true
                                  << QString("1 attempt remaining before this code stops working.") << false
                                  << QString();
        // Zero is a real count and not a missing one: the notice still shows, and the code is
        // locked as well.
        QTest::newRow("none left") << QJsonObject{{"message", "Too many incorrect attempts."}, {"attemptsRemaining", 0}}
                                   << true << QString("This code no longer works. Request a new one to continue.")
                                   << true << QString();
        QTest::newRow("no count") << QJsonObject{{"message", "This code has expired. Request a new one."}} << false
                                  << QString() << false << QString("This code has expired. Request a new one.");
    }

    void refusedCodeShowsTheAttemptsLeft()
    {
        QFETCH(QJsonObject, body);
        QFETCH(bool, noticeShown);
        QFETCH(QString, detail);
        QFETCH(bool, locked);
        QFETCH(QString, toast);
        RegisterRig rig;
        // Replaces the accepting route. reachCodeStep() makes no verify call, so it is not
        // affected.
        rig.server.route("POST", verifyPath, ScriptedReply::json(400, body));
        rig.reachCodeStep();
        // isVisibleTo() tells whether the child would show if the page did; isVisible() would be
        // false as long as the page itself is not on screen.
        QVERIFY(!rig.page->attemptsNotice()->isVisibleTo(rig.page.get()));
        rig.page->codeField()->lineEdit()->setText(QStringLiteral("654321"));
        rig.page->verify();
        // A refusal leaves the step as it was, so the end of the call is what there is to wait
        // for.
        QTRY_VERIFY(!rig.page->isBusy());

        QCOMPARE(rig.page->step(), RegisterPage::Step::otp);
        QCOMPARE(rig.page->attemptsNotice()->isVisibleTo(rig.page.get()), noticeShown);
        if (noticeShown)
            QCOMPARE(rig.page->attemptsNotice()->detail(), detail);
        QCOMPARE(rig.page->isCodeLocked(), locked);
        // The two buttons change places: exactly one of them is offered, depending on the lock.
        QCOMPARE(rig.page->verifyButton()->isVisibleTo(rig.page.get()), !locked);
        QCOMPARE(rig.page->requestNewCodeButton()->isVisibleTo(rig.page.get()), locked);
        const std::optional<ToastMessage> shown = rig.rig->nextToast();
        QCOMPARE(shown.has_value(), !toast.isEmpty());
        if (shown) {
            QCOMPARE(shown->title, QStringLiteral("Invalid OTP"));
            QCOMPARE(shown->detail, toast);
            QVERIFY(shown->isError);
        }
    }

    void backToEmailKeepsTheAddressAndANewCodeClearsTheNotice()
    {
        RegisterRig rig;
        rig.server.routeSequence("POST", verifyPath,
                                 {ScriptedReply::json(400, QJsonObject{{"message", "Locked"}, {"attemptsRemaining", 0}})});
        rig.reachCodeStep();
        rig.page->codeField()->lineEdit()->setText(QStringLiteral("654321"));
        rig.page->verify();
        // The reply had zero attempts left, which is what locks the code and brings up the button
        // clicked next.
        QTRY_VERIFY(rig.page->isCodeLocked());

        rig.page->requestNewCodeButton()->click();
        QCOMPARE(rig.page->step(), RegisterPage::Step::email);
        QCOMPARE(rig.page->emailField()->text(), newcomer);
        // Back on the code step before a new send, the notice stays.
        QVERIFY(!rig.page->resendButton());

        // Sends without typing anything, so this works only if the address was kept in the field.
        rig.page->continueButton()->click();
        QTRY_COMPARE(rig.page->step(), RegisterPage::Step::otp);
        QVERIFY(!rig.page->isCodeLocked());
        // Must be empty and not zero, because zero is the locked state.
        QVERIFY(!rig.page->attemptsRemaining());
        QCOMPARE(rig.page->codeField()->text(), QString());
        QVERIFY(!rig.page->attemptsNotice()->isVisibleTo(rig.page.get()));
        QVERIFY(rig.page->verifyButton()->isVisibleTo(rig.page.get()));

        rig.page->useDifferentEmailButton()->click();
        QCOMPARE(rig.page->step(), RegisterPage::Step::email);
        QCOMPARE(rig.page->emailField()->text(), newcomer);
    }

    void everyShowingOfTheCodeStepCountsDownFromThirty()
    {
        RegisterRig rig;
        rig.reachCodeStep();
        // reachCodeStep moved 6 s on while the toast went.
        QCOMPARE(rig.page->resendButton()->remainingSeconds(), 24);
        // Leaving the code step does away with the resend button and its countdown. The accessor
        // gives null meanwhile, so fetch the button again after each return instead of keeping the
        // pointer.
        rig.page->backToEmail();
        QVERIFY(!rig.page->resendButton());
        rig.page->sendCode();
        QTRY_COMPARE(rig.page->step(), RegisterPage::Step::otp);
        // No toast was taken since this second send, so the timers have not moved and the full 30
        // seconds show, not the 24 left over from the first showing.
        QCOMPARE(rig.page->resendButton()->button()->text(), QStringLiteral("Resend code in 30s"));
        // Moves the rig's own timers; the test does not wait in real time.
        rig.rig->timers.advance(30s);
        QCOMPARE(rig.page->resendButton()->button()->text(), QStringLiteral("Resend code"));
    }

    void resendClearsTheCodeAndTheNotice()
    {
        RegisterRig rig;
        rig.server.route("POST", verifyPath,
                         ScriptedReply::json(400, QJsonObject{{"message", "Incorrect code."}, {"attemptsRemaining", 4}}));
        rig.reachCodeStep();
        rig.page->codeField()->lineEdit()->setText(QStringLiteral("654321"));
        rig.page->verify();
        QTRY_COMPARE(rig.page->attemptsRemaining(), std::optional(4));
        // Lets the countdown run out before the resend. It was already below 30, so this is more
        // than enough.
        rig.rig->timers.advance(30s);

        rig.page->resendButton()->resend();
        // Success is told in the button's own message, which makes it the thing to wait for here.
        QTRY_COMPARE(rig.page->resendButton()->message(), QStringLiteral("A new code has been sent."));
        QCOMPARE(rig.lastBody(resendPath), (QJsonObject{{"email", newcomer}}));
        QCOMPARE(rig.page->codeField()->text(), QString());
        QVERIFY(!rig.page->attemptsRemaining());
        QVERIFY(!rig.page->attemptsNotice()->isVisibleTo(rig.page.get()));
    }

    void resendRefusedWithAWaitRestartsTheCountdown()
    {
        RegisterRig rig;
        rig.server.route("POST", resendPath,
                         ScriptedReply::json(429, QJsonObject{{"message", "Please wait 45 seconds before asking for a new code."},
                                                              {"code", "CODE_COOLDOWN"},
                                                              {"retryAfterSeconds", 45}}));
        // Gets past the usual countdown first, so the 45 seconds expected below can come only from
        // the refusal's retryAfterSeconds.
        rig.reachCodeStep();
        rig.rig->timers.advance(30s);
        rig.page->resendButton()->resend();
        QTRY_VERIFY(!rig.page->resendButton()->isSending());
        QCOMPARE(rig.page->resendButton()->message(), QStringLiteral("Please wait 45 seconds before asking for a new code."));
        QCOMPARE(rig.page->resendButton()->button()->text(), QStringLiteral("Resend code in 45s"));
    }

    void oneCallAtATime()
    {
        RegisterRig rig;
        // A held reply keeps the first call open for as long as the test wants, which gives it
        // time to try a second one.
        rig.server.route("POST", requestPath, ScriptedReply::json(200, sentBody()).held());
        rig.page->emailField()->lineEdit()->setText(newcomer);
        QTest::keyClick(rig.page->emailField()->lineEdit(), Qt::Key_Return);
        // Checked without running events first: the page must be busy as soon as the key press has
        // been handled, or a quick second press could get through.
        QVERIFY(rig.page->isBusy());
        QCOMPARE(rig.page->continueButton()->text(), QStringLiteral("Sending OTP..."));
        QVERIFY(rig.page->continueButton()->isSpinnerShown());
        // The first request has to reach the server before the repeats, so that the count of 1
        // below means that they added nothing.
        QTRY_COMPARE(rig.server.heldCount(), 1);

        // Tries the button, the Return key and a direct call, since each of them could start a
        // request.
        rig.page->continueButton()->click();
        QTest::keyClick(rig.page->emailField()->lineEdit(), Qt::Key_Return);
        rig.page->sendCode();
        QCoreApplication::processEvents();
        QCOMPARE(rig.server.count("POST", requestPath), 1);

        rig.server.releaseHeld();
        QTRY_COMPARE(rig.page->step(), RegisterPage::Step::otp);
        QVERIFY(!rig.page->isBusy());
        QCOMPARE(rig.page->continueButton()->text(), QStringLiteral("Continue"));
    }

    void failuresBecomeToasts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<RegisterPage::Step>("step");
        // The step tells the test which form to fill in and also where the page must still be
        // after the failure.
        QTest::newRow("send") << requestPath << QString("Failed to send OTP") << RegisterPage::Step::email;
        QTest::newRow("account creation") << signupPath << QString("Signup failed") << RegisterPage::Step::details;
    }

    void failuresBecomeToasts()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(RegisterPage::Step, step);
        RegisterRig rig;
        rig.server.route("POST", path,
                         ScriptedReply::json(409, QJsonObject{{"message", "An account with this email already exists."}}));
        if (step == RegisterPage::Step::details) {
            rig.reachDetailsStep();
            rig.page->nameField()->lineEdit()->setText(QStringLiteral("Ravi"));
            rig.page->passwordField()->setText(QStringLiteral("harbour-2026"));
            rig.page->createAccount();
        } else {
            rig.page->emailField()->lineEdit()->setText(newcomer);
            rig.page->sendCode();
        }
        QTRY_VERIFY(!rig.page->isBusy());
        QCOMPARE(rig.page->step(), step);
        const std::optional<ToastMessage> shown = rig.rig->nextToast();
        QVERIFY(shown);
        QCOMPARE(shown->title, title);
        QCOMPARE(shown->detail, QStringLiteral("An account with this email already exists."));
        QVERIFY(shown->isError);
        QCOMPARE(rig.rig->session().status, AuthStatus::signedOut);
        // What was typed survives the refusal, so the user can try again without starting over.
        if (step == RegisterPage::Step::details)
            QCOMPARE(rig.page->nameField()->text(), QStringLiteral("Ravi"));
    }

    // Not a refusal: the account exists but its session could not be kept. The user is
    // told, not left on a page that silently stopped.
    void aFaultAfterSignupIsShownToo()
    {
        // Declared before the rig, which holds a pointer to it, so that it is destroyed after the
        // rig.
        CrashingStorage storage;
        RegisterRig rig(&storage);
        rig.reachDetailsStep();
        rig.page->nameField()->lineEdit()->setText(QStringLiteral("Ravi"));
        rig.page->passwordField()->setText(QStringLiteral("harbour-2026"));
        rig.page->createAccount();
        QTRY_VERIFY(!rig.page->isBusy());
        // Two toasts come in this order: the success for the account the backend made, then the
        // failure to store its session.
        QCOMPARE(rig.rig->nextToast()->title, QStringLiteral("Account Created!"));
        const std::optional<ToastMessage> failed = rig.rig->nextToast();
        QVERIFY(failed);
        QCOMPARE(failed->title, QStringLiteral("Signup failed"));
        QVERIFY(failed->isError);
    }

    void signInLinkAsksForTheSignInScreen()
    {
        RegisterRig rig;
        // The page alone does not navigate; it only emits the signal. Acting on it is checked in
        // the routed test at the end.
        QSignalSpy asked(rig.page.get(), &RegisterPage::signInRequested);
        QCOMPARE(rig.page->signInButton()->text(), QStringLiteral("Sign in"));
        rig.page->signInButton()->click();
        QCOMPARE(asked.count(), 1);
    }

    // As a newcomer would: the code the stand-in mails, a wrong one first, then the right
    // one; the new account has no hotel yet, so the router takes it to "/setup".
    void registrationThroughTheStandInReachesSetup()
    {
        StandInBackend backend;
        QVERIFY2(backend.start(), qPrintable(backend.errorString()));
        AuthPageRig rig(backend.origin().toString());
        RouterView view(rig.context, standardPages());
        Router &router = rig.context.read(routerProvider);
        router.go(QStringLiteral("/register"));
        // The page belongs to the view. The cast gives null if the router showed some other page.
        auto *page = qobject_cast<RegisterPage *>(view.page());
        QVERIFY(page);
        // Must come before sendCode(), because the chosen code is used for the next mail to this
        // address.
        QVERIFY(backend.setNextEmailCode(newcomer, QStringLiteral("signup"), QStringLiteral("246810")));

        page->emailField()->lineEdit()->setText(newcomer);
        page->sendCode();
        QTRY_COMPARE_WITH_TIMEOUT(page->step(), RegisterPage::Step::otp, 10000);
        QCOMPARE(backend.lastEmailCode(newcomer, QStringLiteral("signup")), QStringLiteral("246810"));

        page->codeField()->lineEdit()->setText(QStringLiteral("135791"));
        page->verify();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 10000);
        // One wrong code leaves four of five attempts, and the code stays usable, so the right one
        // is accepted next.
        QCOMPARE(page->attemptsRemaining(), std::optional(4));
        QCOMPARE(page->attemptsNotice()->tone(), QColor(0xB4, 0x53, 0x09));

        page->codeField()->lineEdit()->setText(QStringLiteral("246810"));
        page->verify();
        QTRY_COMPARE_WITH_TIMEOUT(page->step(), RegisterPage::Step::details, 10000);
        page->nameField()->lineEdit()->setText(QStringLiteral("Ravi Nair"));
        page->passwordField()->setText(QStringLiteral("harbour-2026"));
        page->createAccount();
        QTRY_COMPARE_WITH_TIMEOUT(rig.session().status, AuthStatus::needsSetup, 10000);
        QCOMPARE(router.location(), QStringLiteral("/setup"));

        // The new account signs in with its password.
        QVERIFY(backend.signIn(newcomer, QStringLiteral("harbour-2026")).ok());
    }

    void signInLinkOfTheRoutedPageGoesToLogin()
    {
        // Nothing has to answer at this origin, as the link only changes the route.
        AuthPageRig rig(QStringLiteral("http://127.0.0.1:9"));
        RouterView view(rig.context, standardPages());
        Router &router = rig.context.read(routerProvider);
        router.go(QStringLiteral("/register"));
        auto *page = qobject_cast<RegisterPage *>(view.page());
        QVERIFY(page);
        page->signInButton()->click();
        QCOMPARE(router.location(), QStringLiteral("/login"));
    }
};

// Supplies a main() with the application object that widgets need. The .moc include has to follow
// because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestRegisterPage)
#include "tst_registerpage.moc"
