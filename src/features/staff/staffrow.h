#pragma once

#include "core/models/staff.h"

#include <QJsonObject>
#include <QWidget>

#include <functional>

class AppDropdown;
class IconActionButton;
class AppSwitch;

// One staff member: name, badges and e-mail, then the role select, the sign-in switch and the
// access, password and remove buttons. The controls show the stored values; what a change
// asks for goes to the page, which reloads the list.
class StaffRow : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(QJsonObject body)> update;
        std::function<void()> editAccess;
        std::function<void()> resetPassword;
        std::function<void()> remove;
    };

    StaffRow(const StaffMember &member, const QList<Role> &roles, Actions actions, QWidget *parent = nullptr);

    const StaffMember &member() const { return m_member; }
    AppDropdown *roleSelect() const { return m_role; }
    AppSwitch *signInSwitch() const { return m_active; }
    IconActionButton *accessButton() const { return m_access; }
    IconActionButton *resetButton() const { return m_reset; }
    IconActionButton *removeButton() const { return m_remove; }

private:
    StaffMember m_member;
    AppDropdown *m_role;
    AppSwitch *m_active;
    IconActionButton *m_access;
    IconActionButton *m_reset;
    IconActionButton *m_remove;
};
