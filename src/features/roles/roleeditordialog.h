#pragma once

#include "core/models/staff.h"
#include "core/staff/permissions.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class AppContext;
class FormTextField;
class PermissionCheckboxGrid;
class InlineError;

// Creates a role (no role given) or edits one: its name, its permissions and the alerts they
// allow. onSaved runs once after a successful save; the opener closes the modal. A save once
// sent has the roles read again even when the dialog has closed meanwhile.
class RoleEditorDialog : public QWidget
{
    Q_OBJECT
public:
    RoleEditorDialog(AppContext &context, std::optional<Role> role, std::function<void()> onSaved,
                     QWidget *parent = nullptr);

    void save();

    const AccessLists &access() const { return m_access; }
    FormTextField *nameField() const { return m_name; }
    PermissionCheckboxGrid *permissionGrid() const { return m_permissions; }
    PermissionCheckboxGrid *alertGrid() const { return m_alerts; }
    AppButton *saveButton() const { return m_save; }
    // The message above the form, empty while there is none.
    QString errorText() const;

private:
    void showAccess();

    AppContext &m_context;
    std::optional<Role> m_role;
    std::function<void()> m_onSaved;
    AccessLists m_access;
    InlineError *m_error;
    FormTextField *m_name;
    PermissionCheckboxGrid *m_permissions;
    PermissionCheckboxGrid *m_alerts;
    AppButton *m_save;
};
