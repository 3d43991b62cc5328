/*
 * Builds the sign-in form and runs one sign-in at a time. submit() validates both fields, sets the
 * busy state and starts signInOutcome, which awaits the controller and turns exceptions into text,
 * so that a single callback covers success and failure. That callback fills the error box if
 * needed and frees the form again. The footer links only emit signals.
 */
#include "auth/loginpage.h"

#include "auth/authfieldlabel.h"
#include "ui/authlayout.h"
#include "ui/formerrorbox.h"
#include "ui/formtextfield.h"
#include "core/formvalidators.h"
#include "core/api/apiexception.h"
#include "core/attach.h"
#include "core/session/authcontroller.h"
#include "core/session/sessionproviders.h"
#include "ui/appbutton.h"
#include "ui/flowlayout.h"
#include "ui/passwordfield.h"
#include "ui/theme.h"

#include <QLoggingCategory>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcAuth, "quorvane.auth")

const QString signInLabel = QStringLiteral("Sign In");
const QString signingInLabel = QStringLiteral("Signing in…");

// The text of a failure that is not the backend's refusal.
QString describeFailure(std::exception_ptr failure)
{
    // Rethrowing gives access to the type behind the exception_ptr. Anything not derived from
    // std::exception falls through to the general text. The pointer must not be null; the caller
    // takes it inside a catch block, where an exception is present.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

// Signs in and gives the text for the error box, or none on success. A failure other than
// the backend's goes to the debug output only, not to the error log.
QCoro::Task<std::optional<QString>> signInOutcome(AuthController &auth, QString email, QString password)
{
    // Stays empty unless a catch block below fills it, so an empty optional means success.
    std::optional<QString> error;
    // Both handlers end the exception here and turn it into a value, which is why submit()
    // attaches no failure callback.
    try {
        // The strings were taken by value and belong to the coroutine frame, so they can be moved
        // on without touching the fields.
        auto signIn = auth.signIn(std::move(email), std::move(password));
        co_await signIn;
    } catch (const ApiException &refusal) {
        error = signInFailureText(refusal.message(), refusal.attemptsRemaining());
    } catch (...) {
        // The backend accepted the sign-in and something after it failed.
        const QString text = describeFailure(std::current_exception());
        qCDebug(lcAuth).noquote() << QStringLiteral("unexpected error after sign-in: ") + text;
        error = QStringLiteral("Signed in, but the app hit an error: ") + text;
    }
    co_return error;
}

} // namespace

// Without a count, or with one below 1, the message is returned unchanged. "Wrong password" with 2
// gives "Wrong password. 2 attempts left before a temporary lockout.", and with 1 the word is
// "attempt".
QString signInFailureText(const QString &message, std::optional<int> attemptsRemaining)
{
    if (!attemptsRemaining || *attemptsRemaining < 1)
        return message;
    const int left = *attemptsRemaining;
    // A message that ends a sentence already keeps its one full stop.
    const QString sentence = message.endsWith(u'.') ? message : message + u'.';
    return QStringLiteral("%1 %2 %3 left before a temporary lockout.")
        .arg(sentence)
        .arg(left)
        .arg(left == 1 ? QStringLiteral("attempt") : QStringLiteral("attempts"));
}

LoginPage::LoginPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_auth(context.read(authProvider))
{
    // C++ does not fix which of the two builders runs first as an argument. Neither may therefore
    // use a widget that the other creates.
    m_layout = new AuthLayout(QStringLiteral("Welcome back"), QStringLiteral("Sign in to manage your hotel"),
                              buildForm(), buildFooter());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_layout);
    // Focus given to the page goes on to the e-mail field. This has to follow buildForm(), which
    // creates that field.
    setFocusProxy(m_email);
}

QWidget *LoginPage::buildForm()
{
    auto *form = new QWidget;
    m_errorBox = new FormErrorBox(form);

    m_email = new FormTextField(QStringLiteral("you@yourhotel.com"), form);
    m_email->setValidator(emailValidator);
    QLineEdit *emailEdit = m_email->lineEdit();
    emailEdit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    emailEdit->setAccessibleName(QStringLiteral("Email"));
    // The keyboard's "next" moves on to the password.
    connect(emailEdit, &QLineEdit::returnPressed, this, [this] { m_password->setFocus(Qt::TabFocusReason); });

    // Created after the connection above, whose lambda reads m_password only when Enter is
    // pressed.
    m_password = new PasswordField({}, QStringLiteral("••••••••"), form);
    // The lambda supplies the label, because the field passes the text alone. Blanks alone count
    // as missing, since requiredValidator trims.
    m_password->setValidator([](const QString &text) { return requiredValidator(text, QStringLiteral("Password")); });
    m_password->lineEdit()->setAccessibleName(QStringLiteral("Password"));
    // The keyboard's "done" submits; submit() refuses while a sign-in runs.
    connect(m_password, &PasswordField::submitted, this, &LoginPage::submit);

    m_submit = new AppButton(signInLabel, AppButtonVariant::primary, AppButtonSize::h48, form);
    m_submit->setObjectName(QStringLiteral("signIn"));
    m_submit->setFullWidth(true);
    m_submit->setAction([this] { submit(); });

    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_errorBox);
    layout->addWidget(new AuthFieldLabel(QStringLiteral("Email"), form));
    layout->addWidget(m_email);
    layout->addSpacing(24);
    layout->addWidget(new AuthFieldLabel(QStringLiteral("Password"), form));
    layout->addWidget(m_password);
    layout->addSpacing(24);
    layout->addWidget(m_submit);
    return form;
}

QWidget *LoginPage::buildFooter()
{
    auto *footer = new QWidget;
    m_forgotPassword = new AppButton(QStringLiteral("Forgot password?"), AppButtonVariant::link, AppButtonSize::h40, footer);
    m_forgotPassword->setObjectName(QStringLiteral("forgotPassword"));
    m_forgotPassword->setAction([this] { Q_EMIT forgotPasswordRequested(); });

    // "Don't have an account? Create one", wrapping onto a second line when narrow.
    auto *signUp = new QWidget(footer);
    auto *signUpLayout = new FlowLayout(signUp, 0);
    signUpLayout->setContentsMargins(0, 0, 0, 0);
    auto *question = new QLabel(QStringLiteral("Don't have an account? "), signUp);
    question->setTextFormat(Qt::PlainText);
    question->setFont(appFont(14));
    // A copy of the palette is changed and set back, so the label's other colours stay as they
    // were.
    QPalette palette = question->palette();
    palette.setColor(QPalette::WindowText, AppColor::mutedText);
    question->setPalette(palette);
    m_createAccount = new AppButton(QStringLiteral("Create one"), AppButtonVariant::link, AppButtonSize::h44, signUp);
    m_createAccount->setObjectName(QStringLiteral("createAccount"));
    m_createAccount->setAction([this] { Q_EMIT createAccountRequested(); });
    signUpLayout->addWidget(question);
    signUpLayout->addWidget(m_createAccount);

    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With an alignment the button keeps its own width; otherwise the layout would stretch it
    // across the footer.
    layout->addWidget(m_forgotPassword, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(signUp, 0, Qt::AlignHCenter);
    return footer;
}

// The page keeps no copy of the text, so this cannot differ from what the box holds.
QString LoginPage::error() const
{
    return m_errorBox->message();
}

void LoginPage::submit()
{
    if (m_busy)
        return;
    // Both fields show their messages, not only the first that fails.
    const bool emailValid = m_email->validate();
    const bool passwordValid = m_password->validate();
    if (!emailValid || !passwordValid)
        return;

    // Set before the task starts, so that another Enter or click returns at the check above. The
    // old message goes at the same time and is not read as the result of the new attempt.
    setBusy(true);
    m_errorBox->setMessage({});
    auto outcome = signInOutcome(m_auth, m_email->text(), m_password->text());
    // Once the page is gone (the redirect after a success) the outcome is dropped.
    attach(this, std::move(outcome), [this](std::optional<QString> error) {
        if (error)
            m_errorBox->setMessage(*error);
        // Needed after success and failure alike, because submit() refuses for as long as the flag
        // is set.
        setBusy(false);
    });
}

// m_busy decides whether submit() may run; the loading state and the label only show it.
void LoginPage::setBusy(bool busy)
{
    m_busy = busy;
    m_submit->setLoading(busy);
    m_submit->setText(busy ? signingInLabel : signInLabel);
}
