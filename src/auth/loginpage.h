#pragma once

#include <QWidget>

#include <optional>

class AppButton;
class AppContext;
class AuthController;
class AuthLayout;
class FormErrorBox;
class FormTextField;
class PasswordField;

// The sign-in screen at "/login": e-mail and password, signed in through the session
// controller. A refusal is shown in place, with the attempts left before a lockout; after a
// success the router's redirect leaves the page. It knows no routes: its two links only ask,
// and whoever shows the page navigates.
class LoginPage : public QWidget
{
    Q_OBJECT
public:
    explicit LoginPage(AppContext &context, QWidget *parent = nullptr);

    // Validates the form and, when it is valid and no sign-in runs, signs in.
    void submit();

    bool isBusy() const { return m_busy; }
    // The text of the error box; empty when it shows nothing.
    QString error() const;

    FormTextField *emailField() const { return m_email; }
    PasswordField *passwordField() const { return m_password; }
    AppButton *submitButton() const { return m_submit; }
    AppButton *forgotPasswordButton() const { return m_forgotPassword; }
    AppButton *createAccountButton() const { return m_createAccount; }
    AuthLayout *authLayout() const { return m_layout; }

Q_SIGNALS:
    void forgotPasswordRequested();
    void createAccountRequested();

private:
    QWidget *buildForm();
    QWidget *buildFooter();
    void setBusy(bool busy);

    AuthController &m_auth;
    FormErrorBox *m_errorBox = nullptr;
    FormTextField *m_email = nullptr;
    PasswordField *m_password = nullptr;
    AppButton *m_submit = nullptr;
    AppButton *m_forgotPassword = nullptr;
    AppButton *m_createAccount = nullptr;
    AuthLayout *m_layout = nullptr;
    bool m_busy = false;
};

// The text shown for a refused sign-in: the message, then, when there are any, ". " and the
// attempts left before the backend locks the account (one full stop when the message
// already ends with one).
QString signInFailureText(const QString &message, std::optional<int> attemptsRemaining);
