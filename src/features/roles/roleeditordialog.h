#pragma once

#include "core/models/staff.h"
#include "core/staff/permissions.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class FormTextField;
class PermissionCheckboxGrid;
class InlineError;
class StaffRepository;

// Creates a role (no role given) or edits one: its name, its permissions and the alerts they
// allow. onSaved runs once after a successful save; the opener closes the modal.
class RoleEditorDialog : public QWidget
{
    Q_OBJECT
public:
    RoleEditorDialog(StaffRepository &repository, std::optional<Role> role, std::function<void()> onSaved,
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

    StaffRepository &m_repository;
    std::optional<Role> m_role;
    std::function<void()> m_onSaved;
    AccessLists m_access;
    InlineError *m_error;
    FormTextField *m_name;
    PermissionCheckboxGrid *m_permissions;
    PermissionCheckboxGrid *m_alerts;
    AppButton *m_save;
};
