#pragma once

#include <QWidget>

#include <optional>

class AppButton;
class AppContext;
class AuthController;
class AuthLayout;
class AuthRepository;
class CodeAttemptsNotice;
class CodeField;
class FormTextField;
class PasswordField;
class QLabel;
class QVBoxLayout;
class RegisterStepper;
class ResendCodeButton;
class TimerService;

// The registration screen at "/register", in three steps on one screen: the e-mail address
// gets a one-time code, the code gets a verify token, and a name and a password create the
// account, whose session is then established (the router moves on to the hotel set-up).
// Each step's backend call runs alone: the busy flag refuses a second one, from the button
// or the keyboard alike.
class RegisterPage : public QWidget
{
    Q_OBJECT
public:
    enum class Step { email, otp, details };

    explicit RegisterPage(AppContext &context, QWidget *parent = nullptr);

    Step step() const { return m_step; }
    bool isBusy() const { return m_busy; }
    std::optional<int> attemptsRemaining() const { return m_attemptsRemaining; }
    bool isCodeLocked() const { return m_codeLocked; }

    // The step actions; each validates its form first and does nothing while another runs.
    void sendCode();
    void verify();
    void createAccount();
    // Back to the e-mail step; every field keeps its text.
    void backToEmail();

    AuthLayout *authLayout() const { return m_layout; }
    RegisterStepper *stepper() const { return m_stepper; }
    FormTextField *emailField() const { return m_email; }
    CodeField *codeField() const { return m_code; }
    FormTextField *nameField() const { return m_name; }
    PasswordField *passwordField() const { return m_password; }
    AppButton *continueButton() const { return m_continue; }
    AppButton *verifyButton() const { return m_verify; }
    AppButton *requestNewCodeButton() const { return m_requestNewCode; }
    AppButton *useDifferentEmailButton() const { return m_useDifferentEmail; }
    AppButton *createAccountButton() const { return m_createAccount; }
    AppButton *signInButton() const { return m_signIn; }
    CodeAttemptsNotice *attemptsNotice() const { return m_notice; }
    // Exists only while the code step is shown.
    ResendCodeButton *resendButton() const { return m_resend; }

Q_SIGNALS:
    // "Sign in" in the footer.
    void signInRequested();

private:
    QWidget *buildEmailStep();
    QWidget *buildCodeStep();
    QWidget *buildDetailsStep();
    QWidget *buildFooter();
    void showStep(Step step);
    void setBusy(bool busy);
    void showAttempts();
    QString email() const;

    AuthRepository &m_repository;
    AuthController &m_auth;
    TimerService &m_timers;
    Step m_step = Step::email;
    QString m_verifyToken;
    bool m_busy = false;
    std::optional<int> m_attemptsRemaining;
    bool m_codeLocked = false;

    AuthLayout *m_layout = nullptr;
    RegisterStepper *m_stepper = nullptr;
    QWidget *m_emailStep = nullptr;
    QWidget *m_codeStep = nullptr;
    QWidget *m_detailsStep = nullptr;
    FormTextField *m_email = nullptr;
    AppButton *m_continue = nullptr;
    CodeField *m_code = nullptr;
    QLabel *m_sentTo = nullptr;
    CodeAttemptsNotice *m_notice = nullptr;
    AppButton *m_verify = nullptr;
    AppButton *m_requestNewCode = nullptr;
    QVBoxLayout *m_resendSlot = nullptr;
    ResendCodeButton *m_resend = nullptr;
    AppButton *m_useDifferentEmail = nullptr;
    FormTextField *m_name = nullptr;
    PasswordField *m_password = nullptr;
    AppButton *m_createAccount = nullptr;
    AppButton *m_signIn = nullptr;
};
