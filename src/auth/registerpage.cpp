/*
 * Leads through sign-up in three steps: request a code for an address, verify it, then create the
 * account and its session. The steps are built once; showStep shows one of them and makes a fresh
 * resend button for the code step. The backend actions check m_busy, validate, set busy and hand a
 * task to attach, whose callbacks change the state and free the page. verify() stores its token in
 * m_verifyToken for createAccount(), and showAttempts() turns the attempt count and the lock into
 * what the code step displays.
 */
#include "auth/registerpage.h"

#include "auth/authfieldlabel.h"
#include "ui/authlayout.h"
#include "auth/authtexts.h"
#include "auth/codeattemptsnotice.h"
#include "auth/codefield.h"
#include "ui/formtextfield.h"
#include "core/formvalidators.h"
#include "auth/registerstepper.h"
#include "auth/resendcodebutton.h"
#include "auth/stepparts.h"
#include "core/api/apiexception.h"
#include "core/attach.h"
#include "core/platformproviders.h"
#include "core/session/authcontroller.h"
#include "core/session/authrepository.h"
#include "core/session/sessionproviders.h"
#include "ui/appbutton.h"
#include "ui/passwordfield.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Given to each new resend button as its cooldown.
constexpr int resendCooldownSeconds = 30;

QString subtitleFor(RegisterPage::Step step)
{
    switch (step) {
    case RegisterPage::Step::email:
        return QStringLiteral("Start your digital menu journey");
    case RegisterPage::Step::otp:
        return QStringLiteral("Verify your email");
    case RegisterPage::Step::details:
        return QStringLiteral("Complete your profile");
    }
    // Reached only by a value outside the enum, which leaves the subtitle empty.
    return {};
}

// Creates the account, then establishes its session; the toast comes in between.
QCoro::Task<> signUp(AuthRepository &repository, AuthController &auth, QString name, QString password,
                     QString verifyToken)
{
    // The strings are parameters by value, so they live in the coroutine frame and can be moved
    // on. An exception from this first task leaves the coroutine at once, so a refused sign-up
    // shows no welcome toast and starts no session.
    auto created = repository.signup(std::move(name), std::move(password), std::move(verifyToken));
    AuthResult result = co_await created;
    showToast(QStringLiteral("Account Created!"), QStringLiteral("Welcome to Quorvane. Let's set up your restaurant."));
    // The result is moved because nothing here needs it after the session takes over.
    auto established = auth.establishSession(std::move(result));
    co_await established;
}

// Runs onSuccess after task succeeds, while guard lives; a failure goes on to the awaiter.
QCoro::Task<> thenWhileAlive(QCoro::Task<> task, QPointer<QObject> guard, std::function<void()> onSuccess)
{
    // The guard is tested after the await, not before, because its object may be destroyed during
    // the suspension; QPointer then turns null. If the task throws, neither the test nor onSuccess
    // is reached.
    co_await std::move(task);
    if (guard)
        onSuccess();
}

// The label of a step button: its own text with the forward arrow, or the busy text alone.
void showBusyLabel(AppButton *button, bool busy, const QString &label, const QString &busyLabel)
{
    // The loading state, text and arrow are set together, so a button going idle gets its arrow
    // back as well as its label.
    button->setLoading(busy);
    button->setText(busy ? busyLabel : label);
    button->setTrailingIcon(busy ? AppIcon::none() : Icons::arrowForward);
}

} // namespace

RegisterPage::RegisterPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_repository(context.read(authRepositoryProvider))
    , m_auth(context.read(authProvider))
    , m_timers(context.read(timerServiceProvider))
{
    // The steps are built without a parent and adopted by the body in the loop, whose order is
    // also their order in the layout. Only one is visible at a time.
    auto *body = new QWidget;
    auto *bodyLayout = bareColumn(body);
    m_emailStep = buildEmailStep();
    m_codeStep = buildCodeStep();
    m_detailsStep = buildDetailsStep();
    for (QWidget *step : {m_emailStep, m_codeStep, m_detailsStep}) {
        step->setParent(body);
        bodyLayout->addWidget(step);
    }
    // Starts at 0, the position of the e-mail step that the constructor shows below.
    m_stepper = new RegisterStepper(0);
    m_layout = new AuthLayout(QStringLiteral("Create your account"), subtitleFor(Step::email), body, buildFooter(),
                              m_stepper);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_layout);
    // Gives the buttons their idle labels and arrows. It and showStep come last because they use
    // the buttons, the stepper and m_layout created above.
    setBusy(false);
    showStep(Step::email);
}

QWidget *RegisterPage::buildEmailStep()
{
    auto *step = new QWidget;
    m_email = new FormTextField(QStringLiteral("you@yourhotel.com"), step);
    m_email->setValidator(emailValidator);
    QLineEdit *edit = m_email->lineEdit();
    edit->setAccessibleName(QStringLiteral("Email Address"));
    edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    // Enter takes the same path as the button, including the busy check and the validation.
    connect(edit, &QLineEdit::returnPressed, this, &RegisterPage::sendCode);
    m_continue = stepPrimaryButton(QStringLiteral("Continue"), QStringLiteral("continue"), step);
    m_continue->setAction([this] { sendCode(); });

    QVBoxLayout *layout = bareColumn(step);
    layout->addWidget(new AuthFieldLabel(QStringLiteral("Email Address"), step));
    layout->addWidget(m_email);
    layout->addSpacing(24);
    layout->addWidget(m_continue);
    return step;
}

QWidget *RegisterPage::buildCodeStep()
{
    auto *step = new QWidget;
    m_code = new CodeField(QStringLiteral("Enter 6-digit code"), 6, step);
    m_code->lineEdit()->setAccessibleName(QStringLiteral("Verification Code"));
    connect(m_code->lineEdit(), &QLineEdit::returnPressed, this, &RegisterPage::verify);
    m_sentTo = makeMutedText({}, 14, step);
    m_sentTo->setAlignment(Qt::AlignHCenter);
    m_sentTo->setWordWrap(true);
    // Its parent changes from step to noticeSlot when it is added to that slot's layout further
    // down; showAttempts() relies on this.
    m_notice = new CodeAttemptsNotice(step);
    m_verify = stepPrimaryButton(QStringLiteral("Verify"), QStringLiteral("verify"), step);
    m_verify->setAction([this] { verify(); });
    // Shares its place with the Verify button: showAttempts() shows one of the two, depending on
    // whether the code is locked.
    m_requestNewCode = stepPrimaryButton(QStringLiteral("Request a new code"), QStringLiteral("requestNewCode"), step);
    m_requestNewCode->setAction([this] { backToEmail(); });
    m_useDifferentEmail = new AppButton(QStringLiteral("← Use a different email"), AppButtonVariant::tertiaryGray,
                                        AppButtonSize::h40, step);
    m_useDifferentEmail->setObjectName(QStringLiteral("useDifferentEmail"));
    m_useDifferentEmail->setFullWidth(true);
    m_useDifferentEmail->setAction([this] { backToEmail(); });

    QVBoxLayout *layout = bareColumn(step);
    layout->addWidget(new AuthFieldLabel(QStringLiteral("Verification Code"), step));
    layout->addWidget(m_code);
    layout->addSpacing(8);
    layout->addWidget(m_sentTo);
    // The notice and the gap of 24 above it come and go together.
    auto *noticeSlot = new QWidget(step);
    auto *noticeLayout = bareColumn(noticeSlot);
    noticeLayout->addSpacing(24);
    noticeLayout->addWidget(m_notice);
    layout->addWidget(noticeSlot);
    layout->addSpacing(24);
    layout->addWidget(m_verify);
    layout->addWidget(m_requestNewCode);
    layout->addSpacing(8);
    // An empty layout that holds the place for the resend button, which showStep creates and
    // removes.
    m_resendSlot = new QVBoxLayout;
    m_resendSlot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_resendSlot);
    layout->addSpacing(8);
    layout->addWidget(m_useDifferentEmail);
    return step;
}

QWidget *RegisterPage::buildDetailsStep()
{
    auto *step = new QWidget;
    m_name = new FormTextField(QStringLiteral("Asha Menon"), step);
    // The lambda supplies the label for the message "Your name is required"; a name of blanks
    // alone is refused too.
    m_name->setValidator([](const QString &text) { return requiredValidator(text, QStringLiteral("Your name")); });
    m_name->lineEdit()->setAccessibleName(QStringLiteral("Your Name"));
    // The keyboard's "next" moves on to the password.
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_password->setFocus(Qt::TabFocusReason); });
    m_password = new PasswordField({}, QStringLiteral("••••••••"), step);
    m_password->setValidator(signupPasswordValidator);
    m_password->lineEdit()->setAccessibleName(QStringLiteral("Password"));
    connect(m_password, &PasswordField::submitted, this, &RegisterPage::createAccount);
    m_createAccount = stepPrimaryButton(QStringLiteral("Create Account"), QStringLiteral("createAccount"), step);
    m_createAccount->setAction([this] { createAccount(); });

    QVBoxLayout *layout = bareColumn(step);
    layout->addWidget(new AuthFieldLabel(QStringLiteral("Your Name"), step));
    layout->addWidget(m_name);
    layout->addSpacing(24);
    layout->addWidget(new AuthFieldLabel(QStringLiteral("Password"), step));
    layout->addWidget(m_password);
    layout->addSpacing(8);
    layout->addWidget(makeMutedText(QStringLiteral("Minimum 8 characters"), 12, step));
    layout->addSpacing(24);
    layout->addWidget(m_createAccount);
    return step;
}

QWidget *RegisterPage::buildFooter()
{
    m_signIn = new AppButton(QStringLiteral("Sign in"), AppButtonVariant::link, AppButtonSize::h44);
    m_signIn->setObjectName(QStringLiteral("signIn"));
    m_signIn->setAction([this] { Q_EMIT signInRequested(); });
    return makeQuestionWithLink(QStringLiteral("Already have an account? "), m_signIn);
}

// The address is read from the field each time, even when its step is hidden. Requesting,
// resending and verifying therefore use the same trimmed text, and so does the "Sent to" line.
QString RegisterPage::email() const
{
    return m_email->text().trimmed();
}

void RegisterPage::showStep(Step step)
{
    m_step = step;
    m_layout->setTexts(QStringLiteral("Create your account"), subtitleFor(step));
    // The numeric value of the step is the stepper position, so the order of the enumerators must
    // follow that of the stepper.
    m_stepper->setCurrent(int(step));
    m_emailStep->setVisible(step == Step::email);
    m_codeStep->setVisible(step == Step::otp);
    m_detailsStep->setVisible(step == Step::details);

    // The resend button lives only while the code step is shown, so each showing starts
    // its cooldown afresh.
    if (m_resend) {
        // Hidden at once because the deletion waits for the event loop. Clearing the pointer keeps
        // the next showStep from treating the old button as current.
        m_resend->hide();
        m_resend->deleteLater();
        m_resend = nullptr;
    }
    if (step == Step::otp) {
        // Written on each showing, because the user may have gone back and entered another
        // address.
        m_sentTo->setText(QStringLiteral("Sent to ") + email());
        m_resend = new ResendCodeButton(
            [this] {
                // The guard is the page, since the callback changes page members. A new code makes
                // the old input, count and lock meaningless, so they are reset together and then
                // displayed. If the resend fails, they stay as they are.
                auto resent = m_repository.resendSignupCode(email());
                return thenWhileAlive(std::move(resent), this, [this] {
                    m_code->lineEdit()->clear();
                    m_attemptsRemaining.reset();
                    m_codeLocked = false;
                    showAttempts();
                });
            },
            resendCooldownSeconds, m_timers, m_codeStep);
        m_resendSlot->addWidget(m_resend);
        // The notice and the two buttons keep their visibility while the step is hidden, so they
        // are brought in line with the current count and lock.
        showAttempts();
    }

    FormTextField *first = step == Step::email ? m_email : step == Step::otp ? m_code : m_name;
    first->setFocus(Qt::OtherFocusReason);
}

void RegisterPage::showAttempts()
{
    // The notice appears when there is a count or a lock. A count of 2 shows it beside the Verify
    // button; a count of 0 comes with the lock and puts "Request a new code" in place of Verify.
    const bool shown = m_codeLocked || m_attemptsRemaining.has_value();
    // Hides or shows the slot around the notice, so that its gap goes with it.
    m_notice->parentWidget()->setVisible(shown);
    m_notice->setAttempts(m_attemptsRemaining, m_codeLocked);
    m_verify->setVisible(!m_codeLocked);
    m_requestNewCode->setVisible(m_codeLocked);
}

void RegisterPage::setBusy(bool busy)
{
    // All three step buttons change together, although only one step is visible, so whichever step
    // comes next finds its button in the right state.
    m_busy = busy;
    showBusyLabel(m_continue, busy, QStringLiteral("Continue"), QStringLiteral("Sending OTP..."));
    showBusyLabel(m_verify, busy, QStringLiteral("Verify"), QStringLiteral("Verifying..."));
    // Set by hand because this button has no forward arrow, which showBusyLabel would add.
    m_createAccount->setLoading(busy);
    m_createAccount->setText(busy ? QStringLiteral("Creating Account...") : QStringLiteral("Create Account"));
}

void RegisterPage::sendCode()
{
    if (m_busy || !m_email->validate())
        return;
    // Set before the request starts, so that a second Enter or click returns at the check above.
    setBusy(true);
    attach(
        this, m_repository.requestSignupCode(email()),
        [this] {
            // The code state is reset before showStep, which calls showAttempts() and would
            // otherwise display the count or lock of an earlier code.
            m_code->lineEdit()->clear();
            m_attemptsRemaining.reset();
            m_codeLocked = false;
            showStep(Step::otp);
            showToast(QStringLiteral("OTP Sent!"), QStringLiteral("Check your email for the verification code."));
            setBusy(false);
        },
        [this](const ApiException &failure) {
            showToast(QStringLiteral("Failed to send OTP"), failure.message(), true);
            setBusy(false);
        });
}

void RegisterPage::verify()
{
    if (m_busy || !m_code->validate())
        return;
    setBusy(true);
    attach(
        this, m_repository.verifySignupCode(email(), m_code->text()),
        [this](QString verifyToken) {
            // Stored before the details step opens, because createAccount() sends it along with
            // the name and password.
            m_verifyToken = std::move(verifyToken);
            showStep(Step::details);
            showToast(QStringLiteral("Email Verified!"), QStringLiteral("Now complete your account setup."));
            setBusy(false);
        },
        [this](const ApiException &failure) {
            // A failure with a count is shown in the notice, and its message is not used. One
            // without a count leaves the notice alone and appears as a toast.
            if (const std::optional<int> left = failure.attemptsRemaining()) {
                // A count below zero means the same as none left.
                m_attemptsRemaining = std::max(*left, 0);
                // A count of 3 leaves the code usable, while 0 and -1 both lock it, with 0 as the
                // stored count. The lock lasts until a new code has been sent.
                m_codeLocked = *left <= 0;
                showAttempts();
            } else {
                showToast(QStringLiteral("Invalid OTP"), failure.message(), true);
            }
            setBusy(false);
        });
}

void RegisterPage::createAccount()
{
    if (m_busy)
        return;
    // Both fields show their messages, not only the first that fails.
    const bool nameValid = m_name->validate();
    const bool passwordValid = m_password->validate();
    if (!nameValid || !passwordValid)
        return;
    // The task covers both the account and the session, so the page stays busy until the session
    // is established or a refusal arrives. Success only ends the busy state here and changes no
    // step.
    setBusy(true);
    attach(
        this, signUp(m_repository, m_auth, m_name->text(), m_password->text(), m_verifyToken),
        [this] { setBusy(false); },
        [this](const ApiException &failure) {
            showToast(QStringLiteral("Signup failed"), failure.message(), true);
            setBusy(false);
        });
}

// The typed address stays in the field for editing. The count and the lock also stay, until
// sendCode() succeeds and resets them.
void RegisterPage::backToEmail()
{
    showStep(Step::email);
}
