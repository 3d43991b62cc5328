#include "app/router/pageregistry.h"
#include "app/router/router.h"
#include "app/router/routerview.h"
#include "ui/theme.h"
#include "ui/authlayout.h"
#include "auth/codeentry.h"
#include "auth/codefield.h"
#include "auth/forgotpasswordpage.h"
#include "ui/formtextfield.h"
#include "authpagerig.h"
#include "support/scriptedhttpserver.h"
#include "support/standinbackend.h"
#include "ui/appbutton.h"
#include "ui/floatinglabel.h"
#include "ui/passwordfield.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Lets a Step be a column in a test table. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ForgotPasswordPage::Step)

namespace {

const QString staffEmail = QStringLiteral("kitchen@seaview.example");
// The first send and a later resend both post here, so a resend raises this path's count to two.
const QString forgotPath = QStringLiteral("/api/auth/forgot");
const QString verifyPath = QStringLiteral("/api/auth/forgot/verify");
const QString resetPath = QStringLiteral("/api/auth/reset-password");
// Twelve characters with letters and digits, so it meets the password rule, and a row that uses it
// can fail on the confirmation alone.
const QString newPassword = QStringLiteral("Kitchen2027x");

// A page wired to a scripted server on which all three calls succeed by default. A test that needs
// another reply routes the path again before the page makes that call.
struct ForgotRig
{
    ForgotRig()
    {
        // QVERIFY would merely return from the constructor and leave the test running with a
        // half-built rig, so this aborts instead.
        if (!server.listen())
            qFatal("The scripted server could not listen on loopback.");
        server.route("POST", forgotPath, ScriptedReply::json(200, QJsonObject{{"message", "Sent."}}));
        server.route("POST", verifyPath, ScriptedReply::json(200, QJsonObject{{"resetToken", "rt-1"}}));
        server.route("POST", resetPath, ScriptedReply::json(200, QJsonObject{{"message", "Password updated."}}));
        // Built after listen, because the origin includes the port the server was given.
        rig = std::make_unique<AuthPageRig>(server.origin());
        page = std::make_unique<ForgotPasswordPage>(rig->context);
    }

    // Expects the page to be on the e-mail step. The blank in front of the address checks on the
    // way that the page trims it.
    void reachCodeStep()
    {
        page->emailField()->lineEdit()->setText(QStringLiteral(" ") + staffEmail);
        page->sendCode();
        QTRY_COMPARE(page->step(), ForgotPasswordPage::Step::otp);
    }

    // Submits without waiting, so that the caller can look at the busy state or pass a code that
    // is never sent.
    void enterCode(const QString &code)
    {
        page->codeEntry()->codeField()->lineEdit()->setText(code);
        page->codeEntry()->submit();
    }

    // Any six digits do here, since the scripted verify route accepts whatever it gets.
    void reachPasswordStep()
    {
        reachCodeStep();
        enterCode(QStringLiteral("123456"));
        QTRY_COMPARE(page->step(), ForgotPasswordPage::Step::password);
    }

    void fillPasswords(const QString &password, const QString &confirmation)
    {
        page->newPasswordField()->setText(password);
        page->confirmationField()->setText(confirmation);
    }

    // Needs at least one request to have arrived, as last() may not be called on an empty list.
    // Callers first wait for the page to move on.
    QJsonObject lastBody(const QString &path) const
    {
        return server.requestsTo("POST", path).last().jsonBody().toObject();
    }

    // Destroyed in reverse order: the page goes before the context it uses, and the server goes
    // last.
    ScriptedHttpServer server;
    std::unique_ptr<AuthPageRig> rig;
    std::unique_ptr<ForgotPasswordPage> page;
};

} // namespace

// Tests that need a page build their own server and context, so routes, request counts and fake
// time do not carry over from one to the next.
class TestForgotPasswordPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    // Zero and a missing count both leave the server's message as it is; one takes the singular.
    void attemptsSuffix_data()
    {
        QTest::addColumn<std::optional<int>>("attempts");
        QTest::addColumn<QString>("text");
        QTest::newRow("two left") << std::optional(2) << QString("Incorrect code. (2 attempts left)");
        QTest::newRow("one left") << std::optional(1) << QString("Incorrect code. (1 attempt left)");
        QTest::newRow("none left") << std::optional(0) << QString("Incorrect code.");
        QTest::newRow("no count") << std::optional<int>() << QString("Incorrect code.");
    }

    void attemptsSuffix()
    {
        QFETCH(std::optional<int>, attempts);
        QFETCH(QString, text);
        QCOMPARE(resetFailureText(QStringLiteral("Incorrect code."), attempts), text);
    }

    void fieldLabelsStayWhileTyping()
    {
        ForgotRig rig;
        rig.page->resize(700, 820);
        rig.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.page.get()));
        // Gives an empty string unless the field has exactly one label and it is visible, so a
        // hidden or doubled label fails the comparison too.
        const auto labelOf = [](QWidget *field) {
            const QList<FloatingLabel *> labels = field->findChildren<FloatingLabel *>();
            return labels.size() == 1 && labels.first()->isVisible() ? labels.first()->text() : QString();
        };
        QCOMPARE(labelOf(rig.page->emailField()), QStringLiteral("Email"));
        QTest::keyClicks(rig.page->emailField()->lineEdit(), staffEmail);
        QCOMPARE(labelOf(rig.page->emailField()), QStringLiteral("Email"));
        QVERIFY(rig.page->emailField()->findChild<FloatingLabel *>()->isFloating());
        // The floating label does the placeholder's work; a placeholder as well would show the
        // text twice.
        QCOMPARE(rig.page->emailField()->lineEdit()->placeholderText(), QString());

        rig.page->sendCode();
        QTRY_COMPARE(rig.page->step(), ForgotPasswordPage::Step::otp);
        CodeField *code = rig.page->codeEntry()->codeField();
        QCOMPARE(labelOf(code), QStringLiteral("Verification code"));
        QTest::keyClicks(code->lineEdit(), QStringLiteral("123456"));
        QCOMPARE(labelOf(code), QStringLiteral("Verification code"));
        QCOMPARE(code->lineEdit()->placeholderText(), QString());

        rig.page->codeEntry()->submit();
        QTRY_COMPARE(rig.page->step(), ForgotPasswordPage::Step::password);
        QTest::keyClicks(rig.page->newPasswordField()->lineEdit(), newPassword);
        QTest::keyClicks(rig.page->confirmationField()->lineEdit(), newPassword);
        QCOMPARE(labelOf(rig.page->newPasswordField()), QStringLiteral("New password"));
        QCOMPARE(labelOf(rig.page->confirmationField()), QStringLiteral("Confirm new password"));
        QCOMPARE(rig.page->confirmationField()->lineEdit()->placeholderText(), QString());
    }

    void stepsCarryTheirTexts()
    {
        ForgotRig rig;
        // The same layout is retitled from step to step, so this pointer serves for the whole
        // test.
        AuthLayout *layout = rig.page->authLayout();
        QCOMPARE(layout->title(), QStringLiteral("Reset your password"));
        QCOMPARE(layout->subtitle(), QStringLiteral("Enter your email and we'll send a code."));
        rig.reachCodeStep();
        QCOMPARE(layout->title(), QStringLiteral("Check your email"));
        QCOMPARE(layout->subtitle(), QStringLiteral("Enter the code to continue."));
        // Moving to the code step is its own confirmation; no toast is raised.
        QVERIFY(!rig.rig->toasts.current());
        rig.enterCode(QStringLiteral("123456"));
        QTRY_COMPARE(rig.page->step(), ForgotPasswordPage::Step::password);
        QCOMPARE(layout->title(), QStringLiteral("New password"));
        QCOMPARE(layout->subtitle(), QStringLiteral("Every other device will be signed out."));
        QCOMPARE(rig.page->backButton()->text(), QStringLiteral("Back to sign in"));
    }

    void eachCallSendsExactlyItsBody()
    {
        ForgotRig rig;
        rig.reachCodeStep();
        // Compares the whole object, so an extra key fails as well. The outer brackets keep the
        // macro from splitting the braces at their commas.
        QCOMPARE(rig.lastBody(forgotPath), (QJsonObject{{"email", staffEmail}}));
        rig.enterCode(QStringLiteral("123456"));
        QTRY_COMPARE(rig.page->step(), ForgotPasswordPage::Step::password);
        QCOMPARE(rig.lastBody(verifyPath), (QJsonObject{{"email", staffEmail}, {"otp", "123456"}}));

        // The spy must be connected before reset is called, or it could miss the signal.
        QSignalSpy signIn(rig.page.get(), &ForgotPasswordPage::signInRequested);
        // Unlike the address, a password is sent untrimmed: the leading blank has to turn up in
        // the body. The confirmation is compared on the page and not sent.
        rig.fillPasswords(QStringLiteral(" ") + newPassword, QStringLiteral(" ") + newPassword);
        rig.page->reset();
        QTRY_COMPARE(signIn.count(), 1);
        QCOMPARE(rig.lastBody(resetPath), (QJsonObject{{"resetToken", "rt-1"}, {"newPassword", " " + newPassword}}));
        const std::optional<ToastMessage> shown = rig.rig->nextToast();
        QVERIFY(shown);
        QCOMPARE(shown->title, QStringLiteral("Password reset. Sign in with your new password."));
        QCOMPARE(shown->detail, QString());
        QVERIFY(!shown->isError);
        // A reset does not sign the user in; they have to use the new password on the sign-in
        // page.
        QCOMPARE(rig.rig->session().status, AuthStatus::signedOut);
    }

    // The first two rows repeat the bad password exactly, so the confirmation has no error of its
    // own. Two empty fields match as well, which leaves just the message about the missing
    // password.
    void invalidPasswordsSendNothing_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("passwordMessage");
        QTest::addColumn<QString>("confirmationMessage");
        QTest::newRow("nine characters") << QString("abcd1234x") << QString("abcd1234x")
                                         << QString("Use at least 10 characters") << QString();
        QTest::newRow("ten letters") << QString("abcdefghij") << QString("abcdefghij")
                                     << QString("Include at least one letter and one number") << QString();
        QTest::newRow("confirmation with a trailing space") << newPassword << newPassword + " " << QString()
                                                            << QString("Passwords do not match");
        QTest::newRow("both empty") << QString() << QString() << QString("Password is required") << QString();
    }

    void invalidPasswordsSendNothing()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, passwordMessage);
        QFETCH(QString, confirmationMessage);
        ForgotRig rig;
        rig.reachPasswordStep();
        rig.fillPasswords(password, confirmation);
        rig.page->reset();
        QCOMPARE(rig.page->newPasswordField()->errorText(), passwordMessage);
        QCOMPARE(rig.page->confirmationField()->errorText(), confirmationMessage);
        QVERIFY(!rig.page->isBusy());
        // Gives a request sent by mistake the chance to go out before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(rig.server.count("POST", resetPath), 0);
    }

    void invalidAddressOrCodeSendsNothing()
    {
        ForgotRig rig;
        // Refused because the domain has no dot.
        rig.page->emailField()->lineEdit()->setText(QStringLiteral("kitchen@seaview"));
        rig.page->sendCode();
        QCOMPARE(rig.page->emailField()->errorText(), QStringLiteral("Enter a valid email address"));
        rig.reachCodeStep();
        rig.enterCode(QStringLiteral("12345"));
        QCOMPARE(rig.page->codeEntry()->codeField()->errorText(), QStringLiteral("Enter the 6-digit code"));
        QCoreApplication::processEvents();
        // The one request comes from reachCodeStep, which shows that the malformed address was
        // never sent.
        QCOMPARE(rig.server.count("POST", forgotPath), 1);
        QCOMPARE(rig.server.count("POST", verifyPath), 0);
    }

    // The step column says where the page must stay, and also which call the test makes. A locked
    // code reports zero attempts, so its message gets no suffix. Even the expired token leaves the
    // user on the password step.
    void refusalsStayInTheStep_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<ForgotPasswordPage::Step>("step");
        QTest::addColumn<QString>("error");
        QTest::newRow("send refused")
            << forgotPath << QJsonObject{{"message", "Please wait 12 seconds before asking for a new code."}}
            << ForgotPasswordPage::Step::email << QString("Please wait 12 seconds before asking for a new code.");
        QTest::newRow("code refused, two left")
            << verifyPath << QJsonObject{{"message", "Incorrect code."}, {"attemptsRemaining", 2}}
            << ForgotPasswordPage::Step::otp << QString("Incorrect code. (2 attempts left)");
        QTest::newRow("code refused, one left")
            << verifyPath << QJsonObject{{"message", "Incorrect code."}, {"attemptsRemaining", 1}}
            << ForgotPasswordPage::Step::otp << QString("Incorrect code. (1 attempt left)");
        QTest::newRow("code locked")
            << verifyPath << QJsonObject{{"message", "Too many incorrect attempts. Request a new code."}, {"attemptsRemaining", 0}}
            << ForgotPasswordPage::Step::otp << QString("Too many incorrect attempts. Request a new code.");
        QTest::newRow("token expired")
            << resetPath << QJsonObject{{"message", "This reset link has expired. Request a new code."}}
            << ForgotPasswordPage::Step::password << QString("This reset link has expired. Request a new code.");
    }

    void refusalsStayInTheStep()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(ForgotPasswordPage::Step, step);
        QFETCH(QString, error);
        ForgotRig rig;
        // Replaces one route and leaves the others successful, so the page can still reach the
        // step under test.
        rig.server.route("POST", path, ScriptedReply::json(400, body));
        if (step == ForgotPasswordPage::Step::email) {
            rig.page->emailField()->lineEdit()->setText(staffEmail);
            rig.page->sendCode();
        } else if (step == ForgotPasswordPage::Step::otp) {
            rig.reachCodeStep();
            rig.enterCode(QStringLiteral("654321"));
        } else {
            rig.reachPasswordStep();
            rig.fillPasswords(newPassword, newPassword);
            rig.page->reset();
        }
        // The page turns busy as soon as a call starts, so this waits for the refusal and cannot
        // pass before it.
        QTRY_VERIFY(!rig.page->isBusy());
        QCOMPARE(rig.page->step(), step);
        QCOMPARE(rig.page->error(), error);
        // The code entry shows the error beside the field and has to agree with the page.
        if (step == ForgotPasswordPage::Step::otp)
            QCOMPARE(rig.page->codeEntry()->error(), error);
        QVERIFY(!rig.rig->toasts.current());
    }

    void theNextStepClearsTheError()
    {
        ForgotRig rig;
        // The second reply is held back, which leaves time to look at the page while the verify is
        // still under way.
        rig.server.routeSequence("POST", verifyPath,
                                 {ScriptedReply::json(400, QJsonObject{{"message", "Incorrect code."}, {"attemptsRemaining", 4}}),
                                  ScriptedReply::json(200, QJsonObject{{"resetToken", "rt-2"}}).held()});
        rig.reachCodeStep();
        rig.enterCode(QStringLiteral("654321"));
        QTRY_COMPARE(rig.page->error(), QStringLiteral("Incorrect code. (4 attempts left)"));
        rig.enterCode(QStringLiteral("123456"));
        // Checked straight after submitting, so the old error must go when the call starts, not
        // when the answer comes.
        QCOMPARE(rig.page->error(), QString());
        // Waits until the request has reached the server, so that there is a reply to release.
        QTRY_COMPARE(rig.server.heldCount(), 1);
        rig.server.releaseHeld();
        QTRY_COMPARE(rig.page->step(), ForgotPasswordPage::Step::password);
    }

    void enterDuringAVerifySendsNothingMore()
    {
        ForgotRig rig;
        // Holding the reply keeps the page busy for as long as the test needs.
        rig.server.route("POST", verifyPath, ScriptedReply::json(200, QJsonObject{{"resetToken", "rt-1"}}).held());
        rig.reachCodeStep();
        QLineEdit *code = rig.page->codeEntry()->codeField()->lineEdit();
        code->setText(QStringLiteral("123456"));
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(rig.page->isBusy());
        QVERIFY(rig.page->codeEntry()->verifyButton()->isSpinnerShown());
        QTRY_COMPARE(rig.server.heldCount(), 1);
        // Both ways to submit, the Return key and the button, are tried while the first call is
        // open; the count must stay at one.
        QTest::keyClick(code, Qt::Key_Return);
        rig.page->codeEntry()->verifyButton()->click();
        QCoreApplication::processEvents();
        QCOMPARE(rig.server.count("POST", verifyPath), 1);
        rig.server.releaseHeld();
        QTRY_COMPARE(rig.page->step(), ForgotPasswordPage::Step::password);
    }

    void aResendLeavesTheErrorAlone()
    {
        ForgotRig rig;
        rig.server.route("POST", verifyPath,
                         ScriptedReply::json(400, QJsonObject{{"message", "Incorrect code."}, {"attemptsRemaining", 3}}));
        rig.reachCodeStep();
        rig.enterCode(QStringLiteral("654321"));
        QTRY_VERIFY(!rig.page->isBusy());
        ResendCodeButton *resend = rig.page->codeEntry()->resendButton();
        QCOMPARE(resend->button()->text(), QStringLiteral("Resend code in 30s"));
        // Moves the fake clock past the countdown; without this the resend would be ignored.
        rig.rig->timers.advance(30s);
        resend->resend();
        QTRY_COMPARE(resend->message(), QStringLiteral("A new code has been sent."));
        QCOMPARE(rig.server.count("POST", forgotPath), 2);
        // The resend reports through its own message, so the error from the last wrong code stays
        // where it was.
        QCOMPARE(rig.page->error(), QStringLiteral("Incorrect code. (3 attempts left)"));
    }

    // Not a refusal: no answer at all. It is shown where the user looks, not only logged.
    void aLostConnectionIsShownInTheStep()
    {
        ForgotRig rig;
        // Drops the connection without an HTTP reply, so there is no server message to show.
        rig.server.route("POST", forgotPath, ScriptedReply::close());
        rig.page->emailField()->lineEdit()->setText(staffEmail);
        QTest::keyClick(rig.page->emailField()->lineEdit(), Qt::Key_Return);
        // Allows ten seconds in place of the macro's usual five.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.page->isBusy(), 10000);
        // Checks that there is some text but not its wording.
        QVERIFY(!rig.page->error().isEmpty());
        QCOMPARE(rig.page->step(), ForgotPasswordPage::Step::email);
    }

    // As a staff member would: the code the stand-in mails, a wrong one first; then the
    // new password signs in and the old one no longer does.
    void resetThroughTheStandInThenSignIn()
    {
        StandInBackend backend;
        QVERIFY2(backend.start(), qPrintable(backend.errorString()));
        AuthPageRig rig(backend.origin().toString());
        RouterView view(rig.context, standardPages());
        Router &router = rig.context.read(routerProvider);
        router.go(QStringLiteral("/forgot-password"));
        auto *page = qobject_cast<ForgotPasswordPage *>(view.page());
        QVERIFY(page);
        // Fixes the code before it is requested, so the test knows both the right one and a wrong
        // one.
        QVERIFY(backend.setNextEmailCode(StandInBackend::staffEmail(), QStringLiteral("reset"), QStringLiteral("975310")));

        page->emailField()->lineEdit()->setText(StandInBackend::staffEmail());
        page->sendCode();
        QTRY_COMPARE_WITH_TIMEOUT(page->step(), ForgotPasswordPage::Step::otp, 10000);
        page->codeEntry()->codeField()->lineEdit()->setText(QStringLiteral("975311"));
        page->codeEntry()->submit();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 10000);
        // A code allows five tries, and this used the first.
        QCOMPARE(page->error(), QStringLiteral("Incorrect code. (4 attempts left)"));

        page->codeEntry()->codeField()->lineEdit()->setText(QStringLiteral("975310"));
        page->codeEntry()->submit();
        QTRY_COMPARE_WITH_TIMEOUT(page->step(), ForgotPasswordPage::Step::password, 10000);
        page->newPasswordField()->setText(newPassword);
        page->confirmationField()->setText(newPassword);
        page->reset();
        QTRY_COMPARE_WITH_TIMEOUT(router.location(), QStringLiteral("/login"), 10000);
        // The toast host belongs to the app window, not the page, so the message is still there
        // after the move to the sign-in page.
        QCOMPARE(rig.toasts.current()->title, QStringLiteral("Password reset. Sign in with your new password."));

        // Asks the backend directly, which proves that the stored password changed and not just
        // what the page shows.
        QVERIFY(backend.signIn(StandInBackend::staffEmail(), newPassword).ok());
        QCOMPARE(backend.signIn(StandInBackend::staffEmail(), StandInBackend::staffPassword()).status, 401);
    }

    void codeLockedOutByTheStandInAfterFiveTries()
    {
        StandInBackend backend;
        QVERIFY2(backend.start(), qPrintable(backend.errorString()));
        AuthPageRig rig(backend.origin().toString());
        // Built without a router, since the test looks at nothing beyond the page's own step and
        // error.
        ForgotPasswordPage page(rig.context);
        QVERIFY(backend.setNextEmailCode(StandInBackend::staffEmail(), QStringLiteral("reset"), QStringLiteral("111111")));
        page.emailField()->lineEdit()->setText(StandInBackend::staffEmail());
        page.sendCode();
        QTRY_COMPARE_WITH_TIMEOUT(page.step(), ForgotPasswordPage::Step::otp, 10000);
        // Five wrong tries count down from 4 to 0, and the fifth has no suffix because nothing is
        // left. The sixth meets a locked code and gets the other message.
        const QStringList expected{"Incorrect code. (4 attempts left)", "Incorrect code. (3 attempts left)",
                                   "Incorrect code. (2 attempts left)", "Incorrect code. (1 attempt left)",
                                   "Incorrect code.", "Too many incorrect attempts. Request a new code."};
        for (const QString &error : expected) {
            page.codeEntry()->codeField()->lineEdit()->setText(QStringLiteral("222222"));
            page.codeEntry()->submit();
            QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 10000);
            QCOMPARE(page.error(), error);
        }
        // Even the right code no longer works.
        page.codeEntry()->codeField()->lineEdit()->setText(QStringLiteral("111111"));
        page.codeEntry()->submit();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 10000);
        // An accepted code would have moved the page on to the password step.
        QCOMPARE(page.step(), ForgotPasswordPage::Step::otp);
    }
};

// The include below is needed because the Q_OBJECT class is declared in a source file, not a
// header.
QTEST_MAIN(TestForgotPasswordPage)
#include "tst_forgotpasswordpage.moc"
