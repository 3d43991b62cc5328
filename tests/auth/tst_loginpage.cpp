#include "app/router/pageregistry.h"
#include "app/router/router.h"
#include "app/router/routes.h"
#include "app/router/routerview.h"
#include "auth/authfieldlabel.h"
#include "ui/authlayout.h"
#include "ui/formerrorbox.h"
#include "ui/formtextfield.h"
#include "core/formvalidators.h"
#include "auth/loginpage.h"
#include "core/errorlog.h"
#include "core/platformproviders.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "support/fakesecurestorage.h"
#include "support/faketime.h"
#include "support/scriptedhttpserver.h"
#include "support/standinbackend.h"
#include "ui/appbutton.h"
#include "ui/applogo.h"
#include "ui/passwordfield.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

const QString ownerEmail = QStringLiteral("owner@seaview.example");
const QString loginPath = QStringLiteral("/api/auth/login");

QJsonObject signedInBody()
{
    return {{"token", "a1"}, {"refreshToken", "r1"}, {"user", QJsonObject{{"name", "Asha"}, {"email", ownerEmail}}}};
}

// Secure storage whose write fails with something that is not a storage error, as a fault
// after the backend accepted the sign-in would.
class CrashingStorage final : public SecureStorage
{
public:
    // Not derived from std::exception, so a handler finds no what() text in it. That is why the
    // failure test expects the words "unknown error".
    struct Crash
    {
    };

    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override
    {
        throw Crash();
        // Never reached, but it makes the function a coroutine: the exception is then kept in the
        // task and rethrown where the task is awaited, instead of leaving the call itself.
        co_return;
    }
    QCoro::Task<> remove(QString) override { co_return; }
};

// A context whose backend is the given origin, with fake time and storage.
struct SessionRig
{
    // Puts the fakes in place before anything is read from the context. With a null secureStorage
    // the rig's own storage member is used; a storage passed in stays the caller's and is declared
    // before the rig in the test that does so, so that it outlives it.
    explicit SessionRig(const QString &origin, SecureStorage *secureStorage = nullptr)
    {
        // The origin is captured by value because the lambda is kept beyond this constructor, when
        // the referenced argument may be gone.
        context.override(backendOriginProvider, [origin](AppContext &) { return std::make_shared<QString>(origin); });
        context.overrideWith(clockProvider, clock);
        context.overrideWith(timerServiceProvider, timers);
        context.overrideWith(randomProvider, random);
        context.overrideWith(secureStorageProvider, secureStorage ? *secureStorage : storage);
    }

    const AuthState &session() { return context.read(authStateProvider).value(); }
    // Writes the signed-out state straight into the provider, with the other three fields empty,
    // so a test has a known starting point without a server exchange.
    void signOut() { context.read(authStateProvider).set({AuthStatus::signedOut, {}, {}, {}}); }

    // The order of these members matters. The timers take the clock's address, so the clock comes
    // first, and the context comes last so that it is destroyed before the fakes its providers
    // were overridden with.
    FakeClock clock;
    FakeTimerService timers{&clock};
    ScriptedRandom random;
    FakeSecureStorage storage;
    AppContext context;
};

// The page against a scripted server.
struct LoginRig
{
    LoginRig()
    {
        // A QVERIFY here would only return from the constructor and let the test go on with null
        // rig and page pointers, so a failure to listen ends the run instead.
        if (!server.listen())
            qFatal("The scripted server could not listen on loopback.");
        // The origin is read only after listen() has succeeded. The context and the page depend on
        // it, which is why both are created here through pointers rather than as plain members.
        rig = std::make_unique<SessionRig>(server.origin());
        rig->signOut();
        page = std::make_unique<LoginPage>(rig->context);
    }

    // Sets the texts directly, without key events, so nothing that hangs on typing or on the
    // Return key is triggered.
    void fill(const QString &email, const QString &password)
    {
        page->emailField()->lineEdit()->setText(email);
        page->passwordField()->setText(password);
    }

    int loginRequests() const { return server.count("POST", loginPath); }

    // Destruction runs upwards from the last member: the page goes first, then the context it was
    // built with, and the server last.
    ScriptedHttpServer server;
    std::unique_ptr<SessionRig> rig;
    std::unique_ptr<LoginPage> page;
};

// Gives the distance from the viewport's left edge to the column's. The viewport must be an
// ancestor of the column for mapTo(), and the layout must have settled, otherwise the number is
// that of an earlier geometry.
int sideMarginOf(const AuthLayout &layout)
{
    return layout.column()->mapTo(layout.scrollArea()->viewport(), QPoint(0, 0)).x();
}

} // namespace

class TestLoginPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test function, so the theme is on the application
    // before any page is built.
    void initTestCase() { applyAppTheme(*qApp); }

    void emailValidatorJudgesTheTrimmedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString required = QStringLiteral("Email is required");
        const QString invalid = QStringLiteral("Enter a valid email address");
        // A null and an empty string must give the same message. QCOMPARE also treats the two as
        // equal, so for a valid address the validator may return either.
        QTest::newRow("absent") << QString() << required;
        QTest::newRow("empty") << QString("") << required;
        QTest::newRow("blanks only") << QString(" \t ") << required;
        QTest::newRow("plain address") << QString("owner@seaview.example") << QString();
        QTest::newRow("surrounding blanks") << QString("  owner@seaview.example \t") << QString();
        QTest::newRow("one-letter domain ending") << QString("a@b.c") << invalid;
        QTest::newRow("two-letter domain ending") << QString("a@b.co") << QString();
        // Accepted although its last part is a single letter. Together with the two rows above,
        // this fits a rule that wants two or more characters after a dot: "c" has one and fails,
        // "co" has two, and "c.d" counts as three.
        QTest::newRow("three one-letter parts") << QString("a@b.c.d") << QString();
        QTest::newRow("blank inside") << QString("ow ner@seaview.example") << invalid;
        // Whitespace inside the address is refused beyond plain blanks and tabs. The escape takes
        // exactly four hex digits, so the letters after it stay part of the text.
        QTest::newRow("non-breaking space inside") << QString("ow\u00A0ner@seaview.example") << invalid;
        QTest::newRow("two at signs") << QString("a@b@seaview.example") << invalid;
        QTest::newRow("no at sign") << QString("seaview.example") << invalid;
        QTest::newRow("no dot after the at sign") << QString("owner@seaview") << invalid;
        QTest::newRow("nothing before the at sign") << QString("@seaview.example") << invalid;
        QTest::newRow("case kept") << QString("Owner@SeaView.Example") << QString();
    }

    void emailValidatorJudgesTheTrimmedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(emailValidator(text), message);
    }

    void requiredValidatorNamesTheField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("absent") << QString() << QString("Password") << QString("Password is required");
        QTest::newRow("one space") << QString(" ") << QString("Password") << QString("Password is required");
        // The blanks around the text do not matter as long as something else is there, while the
        // single space in the row above counts as nothing entered.
        QTest::newRow("text") << QString(" secret ") << QString("Password") << QString();
        QTest::newRow("other label") << QString("") << QString("Your name") << QString("Your name is required");
    }

    void requiredValidatorNamesTheField()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(QString, message);
        QCOMPARE(requiredValidator(text, label), message);
    }

    void failureTextCountsTheAttemptsLeft_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<int>>("attempts");
        QTest::addColumn<QString>("text");
        const QString wrong = QStringLiteral("Invalid credentials");
        QTest::newRow("one left") << wrong << std::optional(1)
                                  << QString("Invalid credentials. 1 attempt left before a temporary lockout.");
        QTest::newRow("three left") << wrong << std::optional(3)
                                    << QString("Invalid credentials. 3 attempts left before a temporary lockout.");
        // Zero, negative and absent counts all leave the message exactly as it came. Only a count
        // of one or more adds the sentence, with "attempt" for 1 and "attempts" above it.
        QTest::newRow("none left") << wrong << std::optional(0) << wrong;
        QTest::newRow("negative") << wrong << std::optional(-2) << wrong;
        QTest::newRow("absent") << wrong << std::optional<int>() << wrong;
        // The message already ends in a full stop, so none is added before the count; "Invalid
        // credentials" in the rows above does get one.
        QTest::newRow("message with its own full stop")
            << QString("Invalid email or password.") << std::optional(4)
            << QString("Invalid email or password. 4 attempts left before a temporary lockout.");
    }

    void failureTextCountsTheAttemptsLeft()
    {
        QFETCH(QString, message);
        QFETCH(std::optional<int>, attempts);
        QFETCH(QString, text);
        QCOMPARE(signInFailureText(message, attempts), text);
    }

    void invalidFormShowsMessagesAndSendsNothing_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailMessage");
        QTest::addColumn<QString>("passwordMessage");
        QTest::newRow("both empty") << QString() << QString() << QString("Email is required")
                                    << QString("Password is required");
        // Only one field is wrong in this row and the next, and the other field's expected message
        // is empty. That shows each message stays with its own field.
        QTest::newRow("malformed address") << QString("owner@seaview") << QString("secret")
                                           << QString("Enter a valid email address") << QString();
        QTest::newRow("password of one space") << ownerEmail << QString(" ") << QString()
                                               << QString("Password is required");
    }

    void invalidFormShowsMessagesAndSendsNothing()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailMessage);
        QFETCH(QString, passwordMessage);
        LoginRig rig;
        rig.fill(email, password);

        // Nothing is validated while typing.
        QCOMPARE(rig.page->emailField()->errorText(), QString());
        rig.page->submit();
        QCOMPARE(rig.page->emailField()->errorText(), emailMessage);
        QCOMPARE(rig.page->passwordField()->errorText(), passwordMessage);
        QVERIFY(!rig.page->isBusy());
        QVERIFY(!rig.page->submitButton()->isSpinnerShown());
        // Gives work that submit() may have queued a turn in the event loop before the requests
        // are counted; a count taken at once could be zero merely because nothing had run yet.
        QCoreApplication::processEvents();
        QCOMPARE(rig.loginRequests(), 0);
    }

    void addressIsSentTrimmedAndPasswordAsTyped()
    {
        LoginRig rig;
        // The refusal only brings the exchange to an end; what matters here is the request body.
        // The blanks around the address must be gone, while those around and inside the password
        // must arrive untouched.
        rig.server.route("POST", loginPath, ScriptedReply::json(401, QJsonObject{{"message", "Invalid credentials"}}));
        rig.fill(QStringLiteral("  owner@seaview.example "), QStringLiteral(" pass word "));
        rig.page->submit();
        // Waits for the request to arrive, since first() below needs a list that is not empty.
        QTRY_COMPARE(rig.loginRequests(), 1);
        const QJsonObject body = rig.server.requestsTo("POST", loginPath).first().jsonBody().toObject();
        QCOMPARE(body.value("email").toString(), ownerEmail);
        QCOMPARE(body.value("password").toString(), QStringLiteral(" pass word "));
    }

    void refusalShowsTheServersMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong password, attempts left")
            << 401 << QJsonObject{{"message", "Invalid credentials"}, {"attemptsRemaining", 2}}
            << QString("Invalid credentials. 2 attempts left before a temporary lockout.");
        QTest::newRow("last attempt")
            << 401 << QJsonObject{{"message", "Invalid credentials"}, {"attemptsRemaining", 1}}
            << QString("Invalid credentials. 1 attempt left before a temporary lockout.");
        // A count of 0 adds no sentence, so the server's text is shown alone. In the next row the
        // body has no message, and the page falls back to a text of its own.
        QTest::newRow("locked account")
            << 429 << QJsonObject{{"message", "Account locked. Try again in 15 minutes."}, {"code", "ACCOUNT_LOCKED"}, {"attemptsRemaining", 0}}
            << QString("Account locked. Try again in 15 minutes.");
        QTest::newRow("locked without a message")
            << 429 << QJsonObject{{"code", "ACCOUNT_LOCKED"}}
            << QString("Too many attempts. Please wait a moment and try again.");
    }

    void refusalShowsTheServersMessage()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, error);
        LoginRig rig;
        rig.server.route("POST", loginPath, ScriptedReply::json(status, body));
        rig.fill(ownerEmail, QStringLiteral("wrong"));
        rig.page->submit();
        // The busy flag goes up during the submission itself, as the busy test checks right after
        // its key press, so waiting for it to fall cannot succeed before the reply has been
        // handled.
        QTRY_VERIFY(!rig.page->isBusy());

        QCOMPARE(rig.page->error(), error);
        // The page is not shown in this test, so isVisible() would be false for every child.
        // isVisibleTo() asks instead whether the box would be seen if the page were.
        QVERIFY(rig.page->findChild<FormErrorBox *>()->isVisibleTo(rig.page.get()));
        // The typed values stay.
        QCOMPARE(rig.page->emailField()->text(), ownerEmail);
        QCOMPARE(rig.page->passwordField()->text(), QStringLiteral("wrong"));
        QCOMPARE(rig.rig->session().status, AuthStatus::signedOut);
    }

    void busyWhileSigningInAndDeafToAnotherSubmit()
    {
        LoginRig rig;
        // The held reply keeps the first sign-in running until releaseHeld(), which leaves time to
        // look at the busy state and to try submitting again.
        rig.server.route("POST", loginPath,
                         ScriptedReply::json(401, QJsonObject{{"message", "Invalid credentials"}, {"attemptsRemaining", 3}}).held());
        rig.fill(ownerEmail, QStringLiteral("wrong"));
        AppButton *button = rig.page->submitButton();
        QCOMPARE(button->text(), QStringLiteral("Sign In"));

        QTest::keyClick(rig.page->passwordField()->lineEdit(), Qt::Key_Return);
        // Checked without waiting: the flag, the spinner and the new button text must be there as
        // soon as the key press has been handled, before any reply.
        QVERIFY(rig.page->isBusy());
        QVERIFY(button->isSpinnerShown());
        QCOMPARE(button->text(), QStringLiteral("Signing in…"));
        // The first request has to be at the server before the repeats are tried, so that the
        // count of 1 further down is known to be that request and releaseHeld() has a reply to let
        // go.
        QTRY_COMPARE(rig.server.heldCount(), 1);

        // Enter and the button again while the first sign-in runs: nothing more is sent.
        QTest::keyClick(rig.page->passwordField()->lineEdit(), Qt::Key_Return);
        button->click();
        rig.page->submit();
        QCoreApplication::processEvents();
        QCOMPARE(rig.loginRequests(), 1);

        rig.server.releaseHeld();
        QTRY_VERIFY(!rig.page->isBusy());
        QVERIFY(!button->isSpinnerShown());
        QCOMPARE(button->text(), QStringLiteral("Sign In"));
        QCOMPARE(rig.page->error(), QStringLiteral("Invalid credentials. 3 attempts left before a temporary lockout."));
    }

    void errorStaysWhileTypingAndClearsOnTheNextSubmission()
    {
        LoginRig rig;
        // Replies are used in order, one for each submission. The second is held so that the page
        // can be examined between the new submission and its answer, which carries the same text
        // as the first.
        rig.server.routeSequence("POST", loginPath,
                                 {ScriptedReply::json(401, QJsonObject{{"message", "Invalid credentials"}}),
                                  ScriptedReply::json(401, QJsonObject{{"message", "Invalid credentials"}}).held()});
        rig.fill(ownerEmail, QStringLiteral("wrong"));
        rig.page->submit();
        QTRY_VERIFY(!rig.page->isBusy());
        QCOMPARE(rig.page->error(), QStringLiteral("Invalid credentials"));

        QTest::keyClicks(rig.page->passwordField()->lineEdit(), QStringLiteral("er"));
        QCOMPARE(rig.page->error(), QStringLiteral("Invalid credentials"));

        rig.page->submit();
        // No waiting here: the old error must be gone by the time submit() returns. With the
        // second reply still held, an empty text cannot be mistaken for a later outcome.
        QCOMPARE(rig.page->error(), QString());
        QVERIFY(!rig.page->findChild<FormErrorBox *>()->isVisibleTo(rig.page.get()));
        QTRY_COMPARE(rig.server.heldCount(), 1);
        // Lets the second sign-in finish before the rig is torn down.
        rig.server.releaseHeld();
        QTRY_VERIFY(!rig.page->isBusy());
    }

    void enterMovesFromTheAddressToThePasswordAndSubmits()
    {
        LoginRig rig;
        rig.server.route("POST", loginPath, ScriptedReply::json(401, QJsonObject{{"message", "Invalid credentials"}}));
        rig.page->resize(800, 900);
        rig.page->show();
        // Keyboard focus needs an active window, not just an exposed one; without this wait
        // hasFocus() below could be false even though the page moved the focus.
        QVERIFY(QTest::qWaitForWindowActive(rig.page.get()));
        QLineEdit *email = rig.page->emailField()->lineEdit();
        email->setFocus();
        QTest::keyClicks(email, ownerEmail);
        QTest::keyClick(email, Qt::Key_Return);
        QVERIFY(rig.page->passwordField()->lineEdit()->hasFocus());
        // Return in the address field only moves on. The form is submitted from the password
        // field, here with the keypad's Key_Enter, while the busy test uses Key_Return.
        QVERIFY(!rig.page->isBusy());

        QTest::keyClicks(rig.page->passwordField()->lineEdit(), QStringLiteral("wrong"));
        QTest::keyClick(rig.page->passwordField()->lineEdit(), Qt::Key_Enter);
        QVERIFY(rig.page->isBusy());
        QTRY_COMPARE(rig.page->error(), QStringLiteral("Invalid credentials"));
    }

    // The server answers 200, then writing to the secure storage throws, so the sign-in fails
    // after it was accepted. The page must say so rather than show it as a refusal. LoginRig has
    // no way to pass in a storage, so the pieces are built here, each declared after what it
    // depends on.
    void failureAfterTheBackendAcceptedIsReportedAsSuch()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("POST", loginPath, ScriptedReply::json(200, signedInBody()));
        CrashingStorage storage;
        SessionRig rig(server.origin(), &storage);
        rig.signOut();
        LoginPage page(rig.context);
        page.emailField()->lineEdit()->setText(ownerEmail);
        page.passwordField()->setText(QStringLiteral("secret"));

        // The log is shared by the whole process and may already hold entries from earlier tests,
        // so its size is compared with this starting value, not with zero.
        const qsizetype logged = errorLog().size();
        // Has to be registered before submit(). It also acts as a check, because QtTest fails the
        // test if the announced message is never printed.
        QTest::ignoreMessage(QtDebugMsg, "unexpected error after sign-in: unknown error");
        page.submit();
        QTRY_VERIFY(!page.isBusy());
        QCOMPARE(page.error(), QStringLiteral("Signed in, but the app hit an error: unknown error"));
        // The debug output only: the error log does not hear of it.
        QCOMPARE(errorLog().size(), logged);
    }

    void linksGoToRegistrationAndPasswordReset()
    {
        LoginRig rig;
        // The page only asks; the registry that builds it for "/login" does the navigating.
        std::unique_ptr<QWidget> built(standardPages().buildPage(rig.rig->context, Route::login));
        auto *page = qobject_cast<LoginPage *>(built.get());
        QVERIFY(page);
        Router &router = rig.rig->context.read(routerProvider);
        page->forgotPasswordButton()->click();
        QCOMPARE(router.location(), QStringLiteral("/forgot-password"));
        page->createAccountButton()->click();
        QCOMPARE(router.location(), QStringLiteral("/register"));
    }

    void screenHasItsTextsAndLabels()
    {
        LoginRig rig;
        const QList<QLabel *> labels = rig.page->findChildren<QLabel *>();
        QStringList texts;
        for (const QLabel *label : labels)
            texts << label->text();
        // The comparison is with whole label texts, so the trailing blank in the last one counts.
        // QVERIFY2 prints the text that was not found.
        for (const char *text : {"Welcome back", "Sign in to manage your hotel", "Don't have an account? "})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        QStringList fieldLabels;
        for (const AuthFieldLabel *label : rig.page->findChildren<AuthFieldLabel *>())
            fieldLabels << label->text();
        // Compares the entire list, so a third field label or a different order fails as well.
        QCOMPARE(fieldLabels, QStringList({"Email", "Password"}));
        QCOMPARE(rig.page->passwordField()->lineEdit()->placeholderText(), QStringLiteral("••••••••"));
        QVERIFY(!rig.page->emailField()->lineEdit()->placeholderText().isEmpty());
        QCOMPARE(rig.page->forgotPasswordButton()->text(), QStringLiteral("Forgot password?"));
        QCOMPARE(rig.page->createAccountButton()->text(), QStringLiteral("Create one"));
        QCOMPARE(rig.page->submitButton()->variant(), AppButtonVariant::primary);
        QCOMPARE(rig.page->submitButton()->buttonSize(), AppButtonSize::h48);
        QCOMPARE(rig.page->forgotPasswordButton()->variant(), AppButtonVariant::link);
    }

    void layoutFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("logoHeight");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("padding");
        // The two widths lie on either side of the limit: 479 is compact and 480 is not. If the
        // viewport is as wide as the window, the column gets 479 - 2 * 16 = 447 and 480 - 2 * 24 =
        // 432 pixels, both below the 448 of a wide window.
        QTest::newRow("narrow") << 479 << true << 28 << 16 << 20;
        QTest::newRow("at the limit") << 480 << false << 44 << 24 << 32;
    }

    void layoutFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        QFETCH(int, logoHeight);
        QFETCH(int, side);
        QFETCH(int, padding);
        LoginRig rig;
        rig.page->resize(width, 1200);
        rig.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.page.get()));
        // Layouts settle in the event loop.
        QCoreApplication::processEvents();
        const AuthLayout &layout = *rig.page->authLayout();

        QCOMPARE(layout.isCompact(), compact);
        QCOMPARE(layout.logo()->markHeight(), logoHeight);
        QVERIFY(layout.logo()->isVisible());
        QCOMPARE(sideMarginOf(layout), side);
        // Measured against the viewport and not the window, so a scroll bar that takes some of the
        // width would not upset the sum.
        QCOMPARE(layout.column()->width(), layout.scrollArea()->viewport()->width() - 2 * side);
        const QMargins cardMargins = layout.card()->layout()->contentsMargins();
        QCOMPARE(cardMargins.left(), padding);
        QCOMPARE(cardMargins.top(), padding);
        QCOMPARE(cardMargins.right(), padding);
    }

    void wideWindowCentresAColumnOf448()
    {
        LoginRig rig;
        rig.page->resize(1280, 900);
        rig.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.page.get()));
        // Layouts settle in the event loop.
        QCoreApplication::processEvents();
        const AuthLayout &layout = *rig.page->authLayout();
        QCOMPARE(layout.column()->width(), 448);
        const int left = sideMarginOf(layout);
        const int right = layout.scrollArea()->viewport()->width() - left - 448;
        // An odd remainder cannot be split evenly. A viewport of 1280 leaves 832, or 416 on each
        // side, but one of 1265 would leave 817, or 408 and 409, hence the tolerance of one pixel.
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 / %2").arg(left).arg(right)));
        // The button fills the card's width inside its padding.
        QCOMPARE(rig.page->submitButton()->width(), 448 - 2 * 32);
    }

    // Nothing in front of the frame paints over its gradient.
    void backgroundIsAWhiteToBlueGreyGradient()
    {
        LoginRig rig;
        rig.page->resize(800, 900);
        rig.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.page.get()));
        const QImage shot = rig.page->grab().toImage();
        // Allows a difference of 3 in each colour channel, as the outermost rows need not hit the
        // end colours exactly. The two ends stay distinct: red is 255 at the top and 223 at the
        // bottom.
        const auto near = [](QColor actual, QColor expected) {
            return qAbs(actual.red() - expected.red()) <= 3 && qAbs(actual.green() - expected.green()) <= 3
                && qAbs(actual.blue() - expected.blue()) <= 3;
        };
        // Column 4 lies in the left margin, clear of the form, which is centred and at most 448
        // wide in an 800 wide page. The last row is taken from the image's own height, since the
        // grab may have more pixels than the widget on a scaled screen.
        QVERIFY(near(shot.pixelColor(4, 0), Qt::white));
        QVERIFY(near(shot.pixelColor(4, shot.height() - 1), QColor(0xDF, 0xE8, 0xED)));
    }

    void emptyErrorBoxTakesNoSpace()
    {
        FormErrorBox box;
        box.setMessage(QString());
        // isHidden() works without showing the box on screen, where isVisible() would not. A
        // hidden widget gets no room in a layout, and the third call checks that a box once filled
        // gives its room back.
        QVERIFY(box.isHidden());
        box.setMessage(QStringLiteral("Invalid credentials"));
        QVERIFY(!box.isHidden());
        box.setMessage(QString());
        QVERIFY(box.isHidden());
    }

    // Against the stand-in backend: a wrong password is refused with the attempts left,
    // then the right one signs in, and the router leaves "/login" for the home route.
    void signInThroughTheStandInReachesTheHomeRoute()
    {
        StandInBackend backend;
        QVERIFY2(backend.start(), qPrintable(backend.errorString()));
        SessionRig rig(backend.origin().toString());
        RouterView view(rig.context, standardPages());
        // The view exists before the sign-out, and its page is asked for only afterwards, when it
        // has to be the login page.
        rig.signOut();
        auto *page = qobject_cast<LoginPage *>(view.page());
        QVERIFY(page);
        // Becomes null when the page is destroyed, so the end of the test can check that without
        // touching a dangling pointer. The plain pointer is not used again after the successful
        // sign-in.
        QPointer<LoginPage> shown = page;

        page->emailField()->lineEdit()->setText(StandInBackend::ownerEmail());
        page->passwordField()->setText(StandInBackend::ownerPassword() + QStringLiteral("-wrong"));
        page->submit();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 10000);
        // The exact number is left to the backend, but the plural means that more than one attempt
        // must remain after a single wrong password.
        QVERIFY2(page->error().contains(QStringLiteral(" attempts left before a temporary lockout.")),
                 qPrintable(page->error()));
        QCOMPARE(rig.session().status, AuthStatus::signedOut);

        page->passwordField()->setText(StandInBackend::ownerPassword());
        page->submit();
        QTRY_COMPARE_WITH_TIMEOUT(rig.session().status, AuthStatus::signedIn, 10000);
        QCOMPARE(rig.session().user->email, StandInBackend::ownerEmail());
        QCOMPARE(rig.context.read(routerProvider).location(), QStringLiteral("/dashboard"));
        // The profile arrives separately from the signed-in status. The location is compared again
        // afterwards because its arrival must not move the router away from the home route.
        QTRY_VERIFY_WITH_TIMEOUT(rig.session().profile.has_value(), 10000);
        QCOMPARE(rig.context.read(routerProvider).location(), QStringLiteral("/dashboard"));
        // Carries out deletions still waiting from deleteLater(), so that the replaced login page
        // is really gone before the pointer is tested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shown);
    }
};

// Widgets need a full QApplication, which this macro creates; the validator tests in the other
// file get by with the guiless one.
QTEST_MAIN(TestLoginPage)
#include "tst_loginpage.moc"
