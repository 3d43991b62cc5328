/*
 * Edits a working copy of a role's permissions and alert scopes and sends it on save. A click in
 * either grid changes m_access first, then showAccess() writes both lists back to the boxes, so
 * the grids never hold state of their own. save() checks the name and the lists, then hands
 * sendRole() to runFormSave() together with the button, the error line and the callback. The
 * presence of m_role decides between updating and creating, in the texts as well as in the
 * request.
 */
#include "features/roles/roleeditordialog.h"

#include "core/staff/staffqueries.h"
#include "features/roles/permissioncheckboxgrid.h"
#include "ui/appbutton.h"
#include "ui/fieldlabel.h"
#include "ui/formsave.h"
#include "ui/formtextfield.h"
#include "ui/inlineerror.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Runs in the data layer: the roles are read again once the save is through, also when the
// dialog has closed with its page meanwhile.
QCoro::Task<> sendRole(AppContext &context, std::optional<QString> id, QString name, AccessLists access)
{
    StaffRepository &repository = context.read(staffRepositoryProvider);
    if (id) {
        auto updating = repository.updateRole(
            *id, QJsonObject{{QStringLiteral("name"), name.trimmed()},
                             {QStringLiteral("permissions"), QJsonArray::fromStringList(access.permissions)},
                             {QStringLiteral("notifyScopes"), QJsonArray::fromStringList(access.alertScopes)}});
        co_await updating;
    } else {
        auto creating = repository.createRole(name, access.alertScopes, access.permissions);
        co_await creating;
    }
    // Reached only when the awaited request did not throw; a refused save leaves the cached roles
    // as they are.
    rolesProvider.discard(context);
}

} // namespace

// m_access is filled from m_role, not from the parameter, which has been moved from by then. This
// relies on m_role being declared before m_access.
RoleEditorDialog::RoleEditorDialog(AppContext &context, std::optional<Role> role, std::function<void()> onSaved,
                                   QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_role(std::move(role))
    , m_onSaved(std::move(onSaved))
    , m_access{m_role ? m_role->permissions : QStringList(), m_role ? m_role->notifyScopes : QStringList()}
    , m_error(new InlineError)
    , m_name(new FormTextField(QStringLiteral("e.g. Night Manager")))
    , m_permissions(new PermissionCheckboxGrid(permissionLabels(), [this](const QString &key, bool on) {
        // Takes both lists, not just the permissions, because the alerts depend on what is
        // permitted.
        togglePermission(m_access, key, on);
        showAccess();
    }))
    , m_alerts(new PermissionCheckboxGrid(
          alertScopeLabels(),
          [this](const QString &scope, bool on) {
              // Changes the alert list alone; the test below keeps a scope's box disabled while
              // the current permissions do not allow it.
              toggleAlertScope(m_access.alertScopes, scope, on);
              showAccess();
          },
          [this](const QString &scope) { return isScopeAllowed(scope, m_access.permissions); }))
    , m_save(new AppButton(m_role ? QStringLiteral("Save role") : QStringLiteral("Create role"),
                           AppButtonVariant::primary, AppButtonSize::h48))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_error);
    layout->addWidget(new FieldLabel(QStringLiteral("Role name")));
    layout->addWidget(m_name);
    m_name->lineEdit()->setText(m_role ? m_role->name : QString());
    m_name->setValidator([](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("Role name is required") : QString();
    });
    // Only a new role starts with the cursor in the name; an existing one opens without asking for
    // the focus.
    if (!m_role)
        m_name->lineEdit()->setFocus();
    layout->addSpacing(20);
    layout->addWidget(new RoleSectionLabel(QStringLiteral("Access (what they can see & do)")));
    layout->addWidget(m_permissions);
    layout->addSpacing(20);
    layout->addWidget(new RoleSectionLabel(QStringLiteral("Notifications (only for the access above)")));
    layout->addWidget(m_alerts);
    layout->addSpacing(24);
    m_save->setFullWidth(true);
    m_save->setAction([this] { save(); });
    layout->addWidget(m_save);
    // The boxes are built unchecked, so this first call shows the lists of the role being edited.
    showAccess();
}

QString RoleEditorDialog::errorText() const
{
    return m_error->message();
}

void RoleEditorDialog::save()
{
    if (!m_name->validate())
        return;
    // One non-empty list is enough to pass. The message goes to the line above the form, since no
    // single field is at fault.
    if (m_access.permissions.isEmpty() && m_access.alertScopes.isEmpty()) {
        m_error->setMessage(QStringLiteral("Give the role at least one access or alert."));
        return;
    }
    // Id, name and lists are passed by value, so the running request does not read the dialog's
    // fields. The context goes by reference and must outlive the request.
    runFormSave(this, sendRole(m_context, m_role ? std::optional(m_role->id) : std::nullopt, m_name->text(), m_access),
                m_save, m_error, m_onSaved);
}

void RoleEditorDialog::showAccess()
{
    // Both grids are set after any change: a permission click can also change which alert boxes
    // are enabled.
    m_permissions->setSelected(m_access.permissions);
    m_alerts->setSelected(m_access.alertScopes);
}
