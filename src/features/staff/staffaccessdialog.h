#pragma once

#include "core/models/staff.h"
#include "core/staff/permissions.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

#include <functional>

class AppButton;
class AppContext;
class AppDropdown;
class InlineError;
class QCheckBox;
class QLabel;
class QLineEdit;
class AppSwitch;

// One member's name, role and per-person access. The per-person lists are sent whatever the
// "Custom access" switch says, so turning it off keeps what was ticked. A save once sent has the
// staff list read again even when the dialog has closed meanwhile.
class StaffAccessDialog : public QWidget
{
    Q_OBJECT
public:
    StaffAccessDialog(AppContext &context, StaffMember member, QList<Role> roles,
                      std::function<void()> onSaved, QWidget *parent = nullptr);

    void save();

    QLineEdit *nameField() const { return m_name; }
    AppDropdown *roleSelect() const { return m_role; }
    AppSwitch *customAccessSwitch() const { return m_customSwitch; }
    QWidget *accessBoxes() const { return m_boxes; }
    QCheckBox *permissionBox(const QString &key) const;
    QCheckBox *alertBox(const QString &scope) const;
    // The "Needs the matching access" line of an alert row.
    QLabel *alertHint(const QString &scope) const;
    const AccessLists &access() const { return m_access; }
    AppButton *saveButton() const { return m_save; }
    QString errorText() const;

private:
    void showAccess();

    AppContext &m_context;
    StaffMember m_member;
    QVariant m_roleId;
    bool m_customAccess;
    AccessLists m_access;
    InlineError *m_error;
    QLineEdit *m_name;
    AppDropdown *m_role;
    AppSwitch *m_customSwitch;
    QWidget *m_boxes;
    QHash<QString, QCheckBox *> m_permissionBoxes;
    QHash<QString, QCheckBox *> m_alertBoxes;
    QHash<QString, QLabel *> m_alertHints;
    AppButton *m_save;
    std::function<void()> m_onSaved;
};
