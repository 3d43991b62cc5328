#pragma once

#include <QCoroTask>
#include <QWidget>

#include <optional>

class AppButton;
class AppContext;
class PasswordField;

// Asks for a new password twice. "Update" validates both fields and answers with the new
// password as typed; "Cancel" answers with none.
class ChangePasswordDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ChangePasswordDialog(QWidget *parent = nullptr);

    PasswordField *newPasswordField() const { return m_password; }
    PasswordField *confirmField() const { return m_confirm; }
    AppButton *updateButton() const { return m_update; }
    AppButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void answered(std::optional<QString> password);

private:
    void submit();

    PasswordField *m_password;
    PasswordField *m_confirm;
    AppButton *m_cancel;
    AppButton *m_update;
};

// The signed-in user's password change: the dialog over context, then POST /me/password and
// the returned tokens in place of the held ones, so this device stays signed in. A failure
// keeps the held tokens and shows its message as an error toast. Ends when all of it has.
QCoro::Task<> changePasswordFlow(QWidget *context, AppContext &app);
