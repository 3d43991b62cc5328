/*
 * Edits a copy of one member and sends all of it in a single update. m_roleId, m_customAccess and
 * m_access hold the choices; the handlers change these, and showAccess() then sets the switch, the
 * boxes and the hints from them. The name is the exception: it is read from its line edit on
 * saving. save() builds the body and passes the request through sendStaffChange() to
 * runFormSave().
 */
#include "features/staff/staffaccessdialog.h"

#include "core/staff/staffqueries.h"
#include "features/staff/roleitems.h"
#include "features/staff/staffchange.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/appswitch.h"
#include "ui/fieldlabel.h"
#include "ui/formsave.h"
#include "ui/inlineerror.h"
#include "ui/textlabel.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The member is moved into m_member first, and the initialisers after it read from there. Members
// are initialised in declaration order, so m_member must stay declared ahead of m_roleId,
// m_customAccess, m_access and m_name.
StaffAccessDialog::StaffAccessDialog(AppContext &context, StaffMember member, QList<Role> roles,
                                     std::function<void()> onSaved, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_member(std::move(member))
    , m_roleId(roleValue(m_member.roleId))
    , m_customAccess(m_member.useCustomAccess)
    , m_access{m_member.customPermissions, m_member.customNotifyScopes}
    , m_error(new InlineError)
    , m_name(new QLineEdit(m_member.name))
    , m_role(new AppDropdown)
    , m_customSwitch(new AppSwitch(QStringLiteral("Custom access")))
    , m_boxes(new QWidget)
    , m_save(new AppButton(QStringLiteral("Save"), AppButtonVariant::primary, AppButtonSize::h48))
    , m_onSaved(std::move(onSaved))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_error);
    layout->addWidget(new FieldLabel(QStringLiteral("Name")));
    layout->addWidget(m_name);
    layout->addSpacing(16);
    layout->addWidget(new FieldLabel(QStringLiteral("Role")));
    m_role->setItems(roleItems(roles));
    m_role->setValue(m_roleId);
    // Needs no showAccess(), because the boxes show the per-person lists and do not depend on the
    // role.
    m_role->setOnChanged([this](const QVariant &id) {
        m_roleId = id;
        m_role->setValue(id);
    });
    layout->addWidget(m_role);
    layout->addSpacing(8);

    auto *switchRow = new QHBoxLayout;
    switchRow->setSpacing(12);
    auto *switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(2);
    switchTexts->addWidget(plainTextLabel(QStringLiteral("Custom access"), appFont(14), AppColor::text));
    switchTexts->addWidget(plainTextLabel(QStringLiteral("Replace the role's access with a per-person list."),
                                          TextStyle::bodySmall));
    switchRow->addLayout(switchTexts, 1);
    switchRow->addWidget(m_customSwitch, 0, Qt::AlignVCenter);
    layout->addLayout(switchRow);
    // Only the flag changes here; showAccess() then shows or hides the boxes, and m_access keeps
    // its entries.
    m_customSwitch->setOnChanged([this](bool wanted) {
        m_customAccess = wanted;
        showAccess();
    });

    auto *boxes = new QVBoxLayout(m_boxes);
    boxes->setContentsMargins(0, 8, 0, 0);
    boxes->setSpacing(4);
    boxes->addWidget(new FieldLabel(QStringLiteral("Access")));
    for (const KeyLabel &permission : permissionLabels()) {
        QCheckBox *box = plainCheckBox(permission.label);
        // clicked is emitted for the user's clicks but not for setChecked(), so the refresh in
        // showAccess() cannot come back into this handler. The key is copied into the lambda,
        // which outlives the loop.
        connect(box, &QCheckBox::clicked, this, [this, key = permission.key](bool checked) {
            // Gets both lists rather than the permissions alone, and the refresh after it covers
            // the alert rows too, since a permission decides which alerts are allowed.
            togglePermission(m_access, key, checked);
            showAccess();
        });
        m_permissionBoxes.insert(permission.key, box);
        boxes->addWidget(box);
    }
    boxes->addSpacing(12);
    boxes->addWidget(new FieldLabel(QStringLiteral("Gets alerts for")));
    for (const KeyLabel &scope : alertScopeLabels()) {
        QCheckBox *box = plainCheckBox(scope.label);
        connect(box, &QCheckBox::clicked, this, [this, key = scope.key](bool checked) {
            toggleAlertScope(m_access.alertScopes, key, checked);
            showAccess();
        });
        QLabel *hint = plainTextLabel(QStringLiteral("Needs the matching access"), TextStyle::bodySmall);
        hint->setContentsMargins(26, 0, 0, 0);
        // Box and hint go in under the same key; showAccess() walks the boxes and dereferences the
        // hint it finds for each without a check.
        m_alertBoxes.insert(scope.key, box);
        m_alertHints.insert(scope.key, hint);
        boxes->addWidget(box);
        boxes->addWidget(hint);
    }
    layout->addWidget(m_boxes);

    layout->addSpacing(24);
    m_save->setFullWidth(true);
    m_save->setAction([this] { save(); });
    layout->addWidget(m_save);
    // Has to come after the loops, as it reaches the boxes through the hashes they fill. It gives
    // the dialog its first state from the member's data.
    showAccess();
}

// An unknown key gives null, the default of QHash::value() for pointers; the two lookups below
// behave alike.
QCheckBox *StaffAccessDialog::permissionBox(const QString &key) const
{
    return m_permissionBoxes.value(key);
}

QCheckBox *StaffAccessDialog::alertBox(const QString &scope) const
{
    return m_alertBoxes.value(scope);
}

QLabel *StaffAccessDialog::alertHint(const QString &scope) const
{
    return m_alertHints.value(scope);
}

QString StaffAccessDialog::errorText() const
{
    return m_error->message();
}

void StaffAccessDialog::save()
{
    // All five entries are sent whether or not they changed. A member without a role has an
    // invalid m_roleId, which becomes an explicit JSON null instead of a missing key or an empty
    // string.
    const QJsonObject body{
        {QStringLiteral("name"), m_name->text().trimmed()},
        {QStringLiteral("roleId"), m_roleId.isValid() ? QJsonValue(m_roleId.toString()) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("useCustomAccess"), m_customAccess},
        {QStringLiteral("customPermissions"), QJsonArray::fromStringList(m_access.permissions)},
        {QStringLiteral("customNotifyScopes"), QJsonArray::fromStringList(m_access.alertScopes)}};
    StaffRepository &repository = m_context.read(staffRepositoryProvider);
    runFormSave(this, sendStaffChange(m_context, repository.updateStaff(m_member.id, body)), m_save, m_error, m_onSaved);
}

// Copies the state into the widgets and never the other way round, so it can be called again after
// any change. Boxes are updated even while their container is hidden, so they are already right
// when the switch reveals them.
void StaffAccessDialog::showAccess()
{
    m_customSwitch->setOn(m_customAccess);
    m_boxes->setVisible(m_customAccess);
    for (auto it = m_permissionBoxes.cbegin(); it != m_permissionBoxes.cend(); ++it) {
        // setChecked() emits toggled when the state changes; the blocker silences the box until
        // the end of this pass.
        const QSignalBlocker blocker(it.value());
        it.value()->setChecked(m_access.permissions.contains(it.key()));
    }
    for (auto it = m_alertBoxes.cbegin(); it != m_alertBoxes.cend(); ++it) {
        const QSignalBlocker blocker(it.value());
        // Ticked and allowed are separate. A scope in the list whose permission is missing shows
        // as ticked but disabled, with its hint visible; granting the permission enables the box
        // and hides the hint.
        const bool allowed = isScopeAllowed(it.key(), m_access.permissions);
        it.value()->setChecked(m_access.alertScopes.contains(it.key()));
        it.value()->setEnabled(allowed);
        m_alertHints.value(it.key())->setVisible(!allowed);
    }
}
