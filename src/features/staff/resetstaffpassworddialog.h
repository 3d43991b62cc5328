#pragma once

#include <QWidget>

#include <functional>

class AppButton;
class PasswordField;

// Asks for a new temporary password; "Reset password" checks it and hands it on as typed.
// It sends nothing itself.
class ResetStaffPasswordDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ResetStaffPasswordDialog(std::function<void(const QString &password)> onSubmit,
                                      QWidget *parent = nullptr);

    void submit();

    PasswordField *passwordField() const { return m_password; }
    AppButton *submitButton() const { return m_submit; }

private:
    std::function<void(const QString &password)> m_onSubmit;
    PasswordField *m_password;
    AppButton *m_submit;
};
