#pragma once

#include "core/models/staff.h"

#include <QVariant>
#include <QWidget>

#include <functional>

class AppButton;
class AppContext;
class AppDropdown;
class FormTextField;
class PasswordField;
class InlineError;

// A new staff account: name, e-mail, a temporary password and a role. Fields are checked on
// "Add staff"; onSaved runs once after the account was created. An account once sent has the
// staff list read again even when the form has closed meanwhile.
class AddStaffForm : public QWidget
{
    Q_OBJECT
public:
    AddStaffForm(AppContext &context, QList<Role> roles, std::function<void()> onSaved, QWidget *parent = nullptr);

    void save();

    FormTextField *nameField() const { return m_name; }
    FormTextField *emailField() const { return m_email; }
    PasswordField *passwordField() const { return m_password; }
    AppDropdown *roleSelect() const { return m_role; }
    AppButton *saveButton() const { return m_save; }
    QString errorText() const;

private:
    AppContext &m_context;
    std::function<void()> m_onSaved;
    QVariant m_roleId;
    InlineError *m_error;
    FormTextField *m_name;
    FormTextField *m_email;
    PasswordField *m_password;
    AppDropdown *m_role;
    AppButton *m_save;
};
