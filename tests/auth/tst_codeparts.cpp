/*
 * Tests the building blocks of the code and password forms on their own, with no server:
 * validators, the digit field, the attempts notice, the stepper and the resend button. A slot with
 * a _data partner runs once per row of that table, and its QFETCH lines read the columns by name.
 * The resend tests replace time and the network: seconds pass through timers.advance, and the test
 * settles the pending send through a Deferred. That makes their order matter, since a resend is
 * accepted only once the countdown has been run out.
 */
#include "ui/theme.h"
#include "auth/codeattemptsnotice.h"
#include "auth/codefield.h"
#include "core/formvalidators.h"
#include "auth/registerstepper.h"
#include "auth/resendcodebutton.h"
#include "core/api/apiexception.h"
#include "support/deferred.h"
#include "support/faketime.h"
#include "ui/appbutton.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The notice's tone while three attempts remain; from two down it turns to the theme's error
// colour.
const QColor amber(0xB4, 0x53, 0x09);

// A resend whose outcome the test settles.
QCoro::Task<> awaitOutcome(Deferred<bool> outcome)
{
    // The parameter is held by value, so it stays alive in the coroutine while this waits. A
    // failure comes out here as an exception; the bool itself is dropped.
    co_await outcome;
}

// A resend button on fake time whose sends are counted. Each accepted press puts a new Deferred in
// outcome, so a test must press first and settle afterwards, and settling reaches the latest send.
struct ResendRig
{
    // The callback keeps a pointer to this rig, so the rig has to stay where it was built.
    ResendRig()
        : button([this] { ++resends; outcome = Deferred<bool>(); return awaitOutcome(outcome); }, 30, timers)
    {
    }

    // Declaration order matters: timers takes the clock's address, and button is declared last so
    // that it is destroyed first, while the timer service it must cancel with still exists.
    FakeClock clock;
    FakeTimerService timers{&clock};
    Deferred<bool> outcome;
    int resends = 0;
    ResendCodeButton button;
};

// Allows a difference of 6 per channel for rounding in painting: 249 passes for 255, 248 does not.
// Alpha is not compared.
bool near(QColor actual, QColor expected)
{
    return qAbs(actual.red() - expected.red()) <= 6 && qAbs(actual.green() - expected.green()) <= 6
        && qAbs(actual.blue() - expected.blue()) <= 6;
}

// The opaque colour seen when a translucent one is painted on white. A channel of 180 at opacity
// 0.2 gives 36 + 204 = 240.
QColor overWhite(const QColor &color, qreal opacity)
{
    const auto mix = [opacity](int channel) { return int(std::lround(channel * opacity + 255 * (1 - opacity))); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

} // namespace

class TestCodeParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots, so that the widgets they build take their fonts and
    // colours from the app theme.
    void initTestCase() { applyAppTheme(*qApp); }

    // Blanks around the code are forgiven, blanks inside are not. The last two rows are six
    // characters long, so a check of length alone would let them through.
    void codeValidatorWantsSixDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("six digits") << QString("012345") << true;
        QTest::newRow("six digits in blanks") << QString(" 012345 ") << true;
        QTest::newRow("five digits") << QString("12345") << false;
        QTest::newRow("seven digits") << QString("1234567") << false;
        QTest::newRow("a letter among them") << QString("12a456") << false;
        QTest::newRow("a blank among them") << QString("123 56") << false;
    }

    void codeValidatorWantsSixDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // An empty string is the validator's way of saying valid.
        QCOMPARE(codeValidator(text), valid ? QString() : QStringLiteral("Enter the 6-digit code"));
    }

    // The rules apply in order: present, long enough, then mixed. The nine-character row already
    // has letters and digits, so length alone refuses it. Six accented letters and four digits
    // reach ten characters but still lack a letter that counts. The last row would shrink to two
    // characters if it were trimmed.
    void newPasswordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        const QString mix = QStringLiteral("Include at least one letter and one number");
        QTest::newRow("empty") << QString() << QString("Password is required");
        QTest::newRow("nine characters") << QString("abcd1234x") << QString("Use at least 10 characters");
        QTest::newRow("ten letters") << QString("abcdefghij") << mix;
        QTest::newRow("ten digits") << QString("0123456789") << mix;
        QTest::newRow("accented letters do not count") << QString("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e91234") << mix;
        QTest::newRow("a letter and a digit") << QString("a123456789") << QString();
        QTest::newRow("anything else besides") << QString("Z9 !\u00e9#$%^&") << QString();
        QTest::newRow("blanks count, untrimmed") << QString("  a1      ") << QString();
    }

    void newPasswordRule()
    {
        QFETCH(QString, password);
        QFETCH(QString, message);
        QCOMPARE(passwordRuleValidator(password), message);
    }

    // Sign-up asks for length alone: eight spaces pass, and so do eight letters without a digit,
    // which the new-password rule refuses.
    void signupPasswordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << QString("Password is required");
        QTest::newRow("seven characters") << QString("abcdefg") << QString("Minimum 8 characters");
        QTest::newRow("eight spaces") << QString(8, u' ') << QString();
        QTest::newRow("eight characters") << QString("abcdefgh") << QString();
    }

    void signupPasswordRule()
    {
        QFETCH(QString, password);
        QFETCH(QString, message);
        QCOMPARE(signupPasswordValidator(password), message);
    }

    // Separators and words are stripped before the digits are counted. Eight digits leave the
    // field empty rather than cut to the first six, since a shortened number would look like a
    // real code.
    void codeFieldKeepsOnlyDigits_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("spaced and dashed") << QString("12 34-56") << QString("123456");
        QTest::newRow("letters only") << QString("abcdef") << QString();
        QTest::newRow("from a mail") << QString("Your code: 482913.") << QString("482913");
        QTest::newRow("more than six digits") << QString("12345678") << QString();
    }

    void codeFieldKeepsOnlyDigits()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        CodeField field(QStringLiteral("Enter 6-digit code"), 6);
        // Inserts the whole string as one edit, as a paste does, so the field judges it at once
        // and not key by key.
        field.lineEdit()->insert(pasted);
        QCOMPARE(field.text(), kept);
    }

    void codeFieldRefusesASeventhDigit()
    {
        CodeField field(QStringLiteral("Enter 6-digit code"), 6);
        // Typing differs from pasting: the letters are dropped, 1 to 6 are kept, and just the 7 is
        // refused.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("1a2b3c4567"));
        QCOMPARE(field.text(), QStringLiteral("123456"));
        QVERIFY(field.validate());
        QCOMPARE(field.errorText(), QString());
        field.lineEdit()->setText(QStringLiteral("12345"));
        QVERIFY(!field.validate());
        QCOMPARE(field.errorText(), QStringLiteral("Enter the 6-digit code"));
    }

    void codeDigitsKeepTheirSizeAfterAValidationMessage()
    {
        // The second argument is the letter spacing, read back below as 8.0, not the number of
        // digits.
        CodeField field(QStringLiteral("Enter 6-digit code"), 8);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QTest::keyClicks(field.lineEdit(), QStringLiteral("123"));
        // Three digits fail, which brings up the message; showing it must not reset the font's
        // size or spacing.
        QVERIFY(!field.validate());
        QCOMPARE(field.lineEdit()->font().pixelSize(), appFont(24).pixelSize());
        QCOMPARE(field.lineEdit()->font().letterSpacing(), 8.0);

        // Cleared and typed again after the message, the digits are as large.
        field.lineEdit()->clear();
        // Goes through the empty state as well, where the field could fall back to a smaller font.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("4"));
        QCOMPARE(field.lineEdit()->font().pixelSize(), appFont(24).pixelSize());
    }

    // A missing count reads like zero, and locked outranks any count, even four. One attempt takes
    // the singular, and the tone changes between three and two.
    void noticeSaysHowManyAttemptsAreLeft_data()
    {
        QTest::addColumn<std::optional<int>>("attempts");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QColor>("tone");
        const QColor red = AppColor::error;
        QTest::newRow("three left") << std::optional(3) << false << QString("Incorrect code")
                                    << QString("3 attempts remaining before this code stops working.") << amber;
        QTest::newRow("two left") << std::optional(2) << false << QString("Incorrect code")
                                  << QString("2 attempts remaining before this code stops working.") << red;
        QTest::newRow("one left") << std::optional(1) << false << QString("Incorrect code")
                                  << QString("1 attempt remaining before this code stops working.") << red;
        QTest::newRow("none left") << std::optional(0) << false << QString("Incorrect code")
                                   << QString("That was your last attempt — you'll need to request a new code.") << red;
        QTest::newRow("no count") << std::optional<int>() << false << QString("Incorrect code")
                                  << QString("That was your last attempt — you'll need to request a new code.") << red;
        QTest::newRow("locked") << std::optional(0) << true << QString("Too many incorrect attempts")
                                << QString("This code no longer works. Request a new one to continue.") << red;
        QTest::newRow("locked with attempts") << std::optional(4) << true << QString("Too many incorrect attempts")
                                              << QString("This code no longer works. Request a new one to continue.") << red;
    }

    void noticeSaysHowManyAttemptsAreLeft()
    {
        QFETCH(std::optional<int>, attempts);
        QFETCH(bool, locked);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QFETCH(QColor, tone);
        CodeAttemptsNotice notice;
        notice.setAttempts(attempts, locked);
        QCOMPARE(notice.title(), title);
        QCOMPARE(notice.detail(), detail);
        QCOMPARE(notice.tone(), tone);
    }

    void stepperFillsTheCurrentStepAndChecksTheDoneOnes_data()
    {
        QTest::addColumn<int>("current");
        QTest::newRow("e-mail") << 0;
        QTest::newRow("code") << 1;
        QTest::newRow("profile") << 2;
    }

    void stepperFillsTheCurrentStepAndChecksTheDoneOnes()
    {
        QFETCH(int, current);
        QWidget holder;
        // The done steps are translucent, so the holder paints white behind them; overWhite
        // computes its expected colour on that basis.
        holder.setAutoFillBackground(true);
        holder.setPalette(QPalette(Qt::white));
        RegisterStepper stepper(current, &holder);
        stepper.resize(stepper.sizeHint());
        holder.resize(stepper.size());
        const QImage shot = holder.grab().toImage();
        // Three circles of 32 and two connectors of 4 + 32 + 8 make 96 + 88 = 184 wide.
        QCOMPARE(stepper.sizeHint(), QSize(3 * 32 + 2 * (4 + 32 + 8), 32));
        // Steps repeat every 76 pixels, which puts the circle probes at x = 6, 82 and 158.
        for (int step = 0; step < RegisterStepper::stepCount; ++step) {
            // Inside the circle, clear of its number or check mark.
            const QPoint probe(step * (32 + 4 + 32 + 8) + 6, 16);
            QColor expected = AppColor::lightSurface;
            if (step == current)
                expected = AppColor::brand;
            else if (step < current)
                expected = overWhite(AppColor::brand, 0.2);
            QVERIFY2(near(shot.pixelColor(probe), expected),
                     qPrintable(QString("step %1: %2").arg(step).arg(shot.pixelColor(probe).name())));
            // The last step has no bar after it. The other bars are probed at their middle, x = 52
            // and 128, and take the brand colour once the step to their left is done: with current
            // 1, the first but not the second.
            if (step + 1 < RegisterStepper::stepCount) {
                const QColor bar = shot.pixelColor(step * (32 + 4 + 32 + 8) + 32 + 4 + 16, 16);
                QVERIFY(near(bar, step < current ? AppColor::brand : AppColor::lightSurface));
            }
        }
    }

    // The countdown starts with the button itself, with no press needed.
    void resendCountsDownFromThirty()
    {
        ResendRig rig;
        AppButton *button = rig.button.button();
        QCOMPARE(button->text(), QStringLiteral("Resend code in 30s"));
        QVERIFY(!button->hasAction());
        rig.timers.advance(29s);
        QCOMPARE(button->text(), QStringLiteral("Resend code in 1s"));
        // Calls the method directly, past the button that has no action, so the refusal has to
        // come from resend itself.
        rig.button.resend();
        QCOMPARE(rig.resends, 0);
        // At 29.999 s a started second still counts as a whole one; the last millisecond ends the
        // wait.
        rig.timers.advance(999ms);
        QCOMPARE(rig.button.remainingSeconds(), 1);
        rig.timers.advance(1ms);
        QCOMPARE(button->text(), QStringLiteral("Resend code"));
        QVERIFY(button->hasAction());
        // The countdown must stop its own timer at zero rather than go on ticking.
        QCOMPARE(rig.timers.pendingCount(), 0);
    }

    void successfulResendStartsAgainAtThirty()
    {
        ResendRig rig;
        rig.timers.advance(30s);
        rig.button.button()->click();
        QCOMPARE(rig.resends, 1);
        QVERIFY(rig.button.isSending());
        QVERIFY(rig.button.button()->isSpinnerShown());
        // A second press while sending does nothing.
        rig.button.resend();
        QCOMPARE(rig.resends, 1);

        // No event loop runs between this and the checks, so the button has to react before
        // resolve returns.
        rig.outcome.resolve(true);
        QVERIFY(!rig.button.isSending());
        QCOMPARE(rig.button.message(), QStringLiteral("A new code has been sent."));
        QCOMPARE(rig.button.button()->text(), QStringLiteral("Resend code in 30s"));
    }

    // Fractions round up, 2.2 to 3, so the user never presses too early. Zero, negative,
    // non-numeric and missing values all mean no wait, not a return to thirty.
    void refusedResendFollowsTheServersWait_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("remaining");
        QTest::newRow("asks for 45 s") << QJsonObject{{"retryAfterSeconds", 45}} << 45;
        QTest::newRow("a fraction rounds up") << QJsonObject{{"retryAfterSeconds", 2.2}} << 3;
        QTest::newRow("zero") << QJsonObject{{"retryAfterSeconds", 0}} << 0;
        QTest::newRow("negative") << QJsonObject{{"retryAfterSeconds", -5}} << 0;
        QTest::newRow("as text") << QJsonObject{{"retryAfterSeconds", "45"}} << 0;
        QTest::newRow("absent") << QJsonObject{} << 0;
    }

    void refusedResendFollowsTheServersWait()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, remaining);
        ResendRig rig;
        rig.timers.advance(30s);
        rig.button.resend();
        ApiException refusal(QStringLiteral("Please wait before asking for a new code."), 429);
        refusal.withBody(body);
        rig.outcome.fail(std::make_exception_ptr(refusal));

        QCOMPARE(rig.button.message(), QStringLiteral("Please wait before asking for a new code."));
        QVERIFY(!rig.button.isSending());
        QCOMPARE(rig.button.remainingSeconds(), remaining);
        QCOMPARE(rig.button.button()->hasAction(), remaining == 0);
        // For 45 this advances 44 s and then 1 s. Zero is left out because it would advance by -1.
        if (remaining > 0) {
            rig.timers.advance(std::chrono::seconds(remaining - 1));
            QCOMPARE(rig.button.button()->text(), QStringLiteral("Resend code in 1s"));
            rig.timers.advance(1s);
            QCOMPARE(rig.button.button()->text(), QStringLiteral("Resend code"));
        }
    }

    void pressingClearsTheLastMessage()
    {
        ResendRig rig;
        rig.timers.advance(30s);
        rig.button.resend();
        // This failure carries no wait, so the next press is accepted without advancing the clock.
        rig.outcome.fail(std::make_exception_ptr(ApiException(QStringLiteral("No internet connection."))));
        QCOMPARE(rig.button.message(), QStringLiteral("No internet connection."));
        rig.button.resend();
        // The old message goes when the new send starts, before its outcome is known.
        QCOMPARE(rig.button.message(), QString());
        // Settles the second send so that no coroutine is left waiting when the rig goes away.
        rig.outcome.resolve(true);
    }

    void aButtonThatIsGoneStopsCounting()
    {
        FakeClock clock;
        FakeTimerService timers(&clock);
        auto button = std::make_unique<ResendCodeButton>([] { return awaitOutcome(Deferred<bool>()); }, 30, timers);
        // Building the button has already scheduled its timer. Destroying it must cancel that
        // timer, or a later tick would call into a deleted object.
        QCOMPARE(timers.pendingCount(), 1);
        button.reset();
        QCOMPARE(timers.pendingCount(), 0);
    }
};

// Supplies a main that creates the QApplication, which the widgets and the qApp in initTestCase
// need.
QTEST_MAIN(TestCodeParts)
#include "tst_codeparts.moc"
