/*
 * Walks the user through an e-mail, a code and a password step on one page. The e-mail and
 * password steps are built once and then shown or hidden, while the code entry is made anew
 * whenever its step opens. sendCode, verify and reset hand their backend call to runBusy, which
 * refuses overlap, clears the old error and, on success, runs a handler that moves on. The reset
 * token travels from verify to reset in m_resetToken. setError and setBusy keep the state in the
 * page and copy it to the widgets.
 */
#include "auth/forgotpasswordpage.h"

#include "ui/authlayout.h"
#include "auth/codeentry.h"
#include "ui/formerrorbox.h"
#include "ui/formtextfield.h"
#include "core/formvalidators.h"
#include "auth/stepparts.h"
#include "core/api/apiexception.h"
#include "core/attach.h"
#include "core/platformproviders.h"
#include "core/session/authrepository.h"
#include "core/session/sessionproviders.h"
#include "ui/appbutton.h"
#include "ui/passwordfield.h"
#include "ui/toast.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct StepTexts
{
    QString title;
    QString subtitle;
};

StepTexts textsFor(ForgotPasswordPage::Step step)
{
    switch (step) {
    case ForgotPasswordPage::Step::email:
        return {QStringLiteral("Reset your password"), QStringLiteral("Enter your email and we'll send a code.")};
    case ForgotPasswordPage::Step::otp:
        return {QStringLiteral("Check your email"), QStringLiteral("Enter the code to continue.")};
    case ForgotPasswordPage::Step::password:
        return {QStringLiteral("New password"), QStringLiteral("Every other device will be signed out.")};
    }
    // Reached only by a value outside the enum, which would give an empty title and subtitle.
    return {};
}

// Verifies the code and keeps the reset token in token.
QCoro::Task<> verifyInto(AuthRepository &repository, QString email, QString code, std::shared_ptr<QString> token)
{
    // The strings and the shared pointer are taken by value, so the coroutine frame keeps them
    // across the suspension. If the await throws, the assignment does not happen and token stays
    // as it was.
    auto verified = repository.verifyPasswordResetCode(std::move(email), std::move(code));
    *token = co_await verified;
}

} // namespace

// Without a count, or with one below 1, the message stands alone. "Wrong code" with 2 gives "Wrong
// code (2 attempts left)", with 1 "Wrong code (1 attempt left)".
QString resetFailureText(const QString &message, std::optional<int> attemptsRemaining)
{
    if (!attemptsRemaining || *attemptsRemaining < 1)
        return message;
    const int left = *attemptsRemaining;
    return QStringLiteral("%1 (%2 %3 left)")
        .arg(message)
        .arg(left)
        .arg(left == 1 ? QStringLiteral("attempt") : QStringLiteral("attempts"));
}

ForgotPasswordPage::ForgotPasswordPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_repository(context.read(authRepositoryProvider))
    , m_timers(context.read(timerServiceProvider))
{
    // The body comes first because both builders use it as the parent. The calls at the end depend
    // on order too: setBusy needs both step buttons, and showStep needs m_layout for the texts.
    m_body = new QWidget;
    m_bodyLayout = bareColumn(m_body);
    m_emailStep = buildEmailStep();
    m_passwordStep = buildPasswordStep();
    m_bodyLayout->addWidget(m_emailStep);
    m_bodyLayout->addWidget(m_passwordStep);

    m_back = new AppButton(QStringLiteral("Back to sign in"), AppButtonVariant::tertiaryGray, AppButtonSize::h40);
    m_back->setObjectName(QStringLiteral("backToSignIn"));
    m_back->setLeadingIcon(Icons::arrowBack);
    m_back->setAction([this] { Q_EMIT signInRequested(); });
    auto *footer = new QWidget;
    bareColumn(footer)->addWidget(m_back, 0, Qt::AlignHCenter);

    const StepTexts texts = textsFor(Step::email);
    m_layout = new AuthLayout(texts.title, texts.subtitle, m_body, footer);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_layout);
    setBusy(false);
    showStep(Step::email);
}

QWidget *ForgotPasswordPage::buildEmailStep()
{
    auto *step = new QWidget(m_body);
    m_emailError = new FormErrorBox(step);
    m_email = new FormTextField({}, step);
    m_email->setFloatingLabel(QStringLiteral("Email"));
    m_email->setValidator(emailValidator);
    QLineEdit *edit = m_email->lineEdit();
    edit->setAccessibleName(QStringLiteral("Email"));
    edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    // Enter and the button lead to the same method, so the busy check and the validation hold for
    // both.
    connect(edit, &QLineEdit::returnPressed, this, &ForgotPasswordPage::sendCode);
    m_sendCode = stepPrimaryButton(QStringLiteral("Send code"), QStringLiteral("sendCode"), step);
    m_sendCode->setAction([this] { sendCode(); });

    QVBoxLayout *layout = bareColumn(step);
    layout->addWidget(m_emailError);
    layout->addWidget(m_email);
    layout->addSpacing(20);
    layout->addWidget(m_sendCode);
    return step;
}

QWidget *ForgotPasswordPage::buildPasswordStep()
{
    auto *step = new QWidget(m_body);
    m_passwordError = new FormErrorBox(step);
    m_newPassword = new PasswordField({}, {}, step);
    m_newPassword->setFloatingLabel(QStringLiteral("New password"));
    m_newPassword->setValidator(passwordRuleValidator);
    m_newPassword->lineEdit()->setAccessibleName(QStringLiteral("New password"));
    // The keyboard's "next" moves on to the confirmation.
    connect(m_newPassword, &PasswordField::submitted, this, [this] { m_confirmation->setFocus(Qt::TabFocusReason); });
    m_confirmation = new PasswordField({}, {}, step);
    m_confirmation->setFloatingLabel(QStringLiteral("Confirm new password"));
    // Compares with the first field at the moment of validation, so reset() validates again before
    // it sends. Two empty fields count as equal here; the rule on the first field has to refuse
    // them.
    m_confirmation->setValidator([this](const QString &text) {
        return text == m_newPassword->text() ? QString() : QStringLiteral("Passwords do not match");
    });
    m_confirmation->lineEdit()->setAccessibleName(QStringLiteral("Confirm new password"));
    connect(m_confirmation, &PasswordField::submitted, this, &ForgotPasswordPage::reset);
    m_reset = stepPrimaryButton(QStringLiteral("Reset password"), QStringLiteral("resetPassword"), step);
    m_reset->setAction([this] { reset(); });

    QVBoxLayout *layout = bareColumn(step);
    layout->addWidget(m_passwordError);
    layout->addWidget(m_newPassword);
    layout->addSpacing(14);
    layout->addWidget(m_confirmation);
    layout->addSpacing(20);
    layout->addWidget(m_reset);
    return step;
}

// The field lives on while its step is hidden, so the request, the resend and the check of the
// code all use the same trimmed address.
QString ForgotPasswordPage::email() const
{
    return m_email->text().trimmed();
}

QString ForgotPasswordPage::error() const
{
    return m_error.value_or(QString());
}

void ForgotPasswordPage::showStep(Step step)
{
    // Set before the rest, because setError below chooses the error box by m_step.
    m_step = step;
    const StepTexts texts = textsFor(step);
    m_layout->setTexts(texts.title, texts.subtitle);
    m_emailStep->setVisible(step == Step::email);
    m_passwordStep->setVisible(step == Step::password);
    // Later: the step may be inside the handler of its own verify.
    if (m_codeEntry) {
        // Hidden at once, since the deletion waits for the event loop. The pointer is cleared so
        // that setError and setBusy below no longer reach the old entry.
        m_codeEntry->hide();
        m_codeEntry->deleteLater();
        m_codeEntry = nullptr;
    }
    if (step == Step::otp) {
        m_codeEntry = new CodeEntry(
            email(), [this](const QString &code) { verify(code); },
            [this] { return m_repository.requestPasswordResetCode(email()); }, m_timers, m_body);
        // Index 1 places the entry between the e-mail step at 0 and the password step.
        m_bodyLayout->insertWidget(1, m_codeEntry);
    }
    // Both states are applied again because a new code entry has received neither, and because an
    // error belongs in the box of the current step. After a successful step both have already been
    // reset by runBusy.
    setError(m_error);
    setBusy(m_busy);
    // The casts give the three branches one common type, which the conditional operator needs.
    QWidget *first = step == Step::email ? static_cast<QWidget *>(m_email)
        : step == Step::otp              ? static_cast<QWidget *>(m_codeEntry)
                                         : static_cast<QWidget *>(m_newPassword);
    first->setFocus(Qt::OtherFocusReason);
}

void ForgotPasswordPage::setBusy(bool busy)
{
    // This flag is what the step actions test; the buttons and the code entry only mirror it.
    m_busy = busy;
    m_sendCode->setLoading(busy);
    m_reset->setLoading(busy);
    if (m_codeEntry)
        m_codeEntry->setBusy(busy);
}

void ForgotPasswordPage::setError(const std::optional<QString> &error)
{
    m_error = error;
    const QString message = error.value_or(QString());
    // At most one of these two boxes gets the message and the other is emptied. In the code step
    // both are empty and the code entry shows it.
    m_emailError->setMessage(m_step == Step::email ? message : QString());
    m_passwordError->setMessage(m_step == Step::password ? message : QString());
    if (m_codeEntry)
        m_codeEntry->setError(error);
}

// start is called before this method returns, so a reference is enough, while onSuccess runs later
// and is moved into the handler. When another step is running, start is not called at all.
void ForgotPasswordPage::runBusy(const std::function<QCoro::Task<>()> &start, std::function<void()> onSuccess)
{
    if (m_busy)
        return;
    setBusy(true);
    setError(std::nullopt);
    // Failures that are not the backend's refusal are shown too (and logged as faults by
    // attach), so that the user never waits on a step that silently ended.
    attach(
        this, start(),
        [this, onSuccess = std::move(onSuccess)] {
            // Freed before onSuccess, so that a showStep inside it passes the idle state on to a
            // fresh code entry.
            setBusy(false);
            onSuccess();
        },
        [this](const ApiException &failure) {
            setError(resetFailureText(failure.message(), failure.attemptsRemaining()));
            setBusy(false);
        });
}

void ForgotPasswordPage::sendCode()
{
    if (m_busy || !m_email->validate())
        return;
    runBusy([this] { return m_repository.requestPasswordResetCode(email()); }, [this] { showStep(Step::otp); });
}

void ForgotPasswordPage::verify(const QString &code)
{
    if (m_busy)
        return;
    // The task yields no value, so the token crosses from the coroutine to the success handler in
    // a string that both own. It reaches m_resetToken only on success.
    auto token = std::make_shared<QString>();
    runBusy([this, code, token] { return verifyInto(m_repository, email(), code, token); },
        [this, token] {
            m_resetToken = *token;
            showStep(Step::password);
        });
}

void ForgotPasswordPage::reset()
{
    if (m_busy)
        return;
    // Both fields show their messages, not only the first that fails.
    const bool passwordValid = m_newPassword->validate();
    const bool confirmationValid = m_confirmation->validate();
    if (!passwordValid || !confirmationValid)
        return;
    // A failure leaves m_resetToken in place, so the next press sends the same token again.
    runBusy([this] { return m_repository.resetPassword(m_newPassword->text(), m_resetToken); },
            [this] {
                // The token is used up; nothing keeps it.
                m_resetToken.clear();
                showToast(QStringLiteral("Password reset. Sign in with your new password."));
                Q_EMIT signInRequested();
            });
}
