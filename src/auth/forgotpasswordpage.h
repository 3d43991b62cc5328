#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class AppContext;
class AuthLayout;
class AuthRepository;
class CodeEntry;
class FormErrorBox;
class FormTextField;
class PasswordField;
class QVBoxLayout;
class TimerService;

// The password reset at "/forgot-password", in three steps on one screen: the e-mail
// address gets a one-time code, the code gets a reset token, and the token sets a new
// password; then the page returns to sign-in. Nobody is signed in by it. Every failure of a
// step is shown in the step's error box.
class ForgotPasswordPage : public QWidget
{
    Q_OBJECT
public:
    enum class Step { email, otp, password };

    explicit ForgotPasswordPage(AppContext &context, QWidget *parent = nullptr);

    Step step() const { return m_step; }
    bool isBusy() const { return m_busy; }
    // The error shown in the current step; empty when none.
    QString error() const;

    // The step actions; each validates its form first and does nothing while another runs.
    void sendCode();
    void verify(const QString &code);
    void reset();

    AuthLayout *authLayout() const { return m_layout; }
    FormTextField *emailField() const { return m_email; }
    AppButton *sendCodeButton() const { return m_sendCode; }
    // Exists only while the code step is shown.
    CodeEntry *codeEntry() const { return m_codeEntry; }
    PasswordField *newPasswordField() const { return m_newPassword; }
    PasswordField *confirmationField() const { return m_confirmation; }
    AppButton *resetButton() const { return m_reset; }
    AppButton *backButton() const { return m_back; }

Q_SIGNALS:
    // "Back to sign in", and after a successful reset.
    void signInRequested();

private:
    QWidget *buildEmailStep();
    QWidget *buildPasswordStep();
    void showStep(Step step);
    void setBusy(bool busy);
    void setError(const std::optional<QString> &error);
    // Runs one backend step alone: busy meanwhile, its failure in the error box.
    void runBusy(const std::function<QCoro::Task<>()> &start, std::function<void()> onSuccess);
    QString email() const;

    AuthRepository &m_repository;
    TimerService &m_timers;
    Step m_step = Step::email;
    QString m_resetToken;
    bool m_busy = false;
    std::optional<QString> m_error;

    AuthLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_emailStep = nullptr;
    QWidget *m_passwordStep = nullptr;
    FormErrorBox *m_emailError = nullptr;
    FormTextField *m_email = nullptr;
    AppButton *m_sendCode = nullptr;
    CodeEntry *m_codeEntry = nullptr;
    FormErrorBox *m_passwordError = nullptr;
    PasswordField *m_newPassword = nullptr;
    PasswordField *m_confirmation = nullptr;
    AppButton *m_reset = nullptr;
    AppButton *m_back = nullptr;
};

// A refused step's text: the message, then " (N attempt(s) left)" when at least one is left.
QString resetFailureText(const QString &message, std::optional<int> attemptsRemaining);
