/*
 * Lays out the inputs for a new account and turns them into one createStaff() request. The chosen
 * role is kept in m_roleId, while the other values are read from their fields when saving. save()
 * checks the text fields, then the role, and wraps the request in sendStaffChange() before
 * runFormSave() follows it with the button, the error line and m_onSaved.
 */
#include "features/staff/addstaffform.h"

#include "core/formvalidators.h"
#include "core/staff/staffqueries.h"
#include "features/staff/roleitems.h"
#include "features/staff/staffchange.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/fieldlabel.h"
#include "ui/formsave.h"
#include "ui/formtextfield.h"
#include "ui/passwordfield.h"
#include "ui/inlineerror.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The roles are read only here, so a role list that loads or changes later does not reach a form
// already open.
AddStaffForm::AddStaffForm(AppContext &context, QList<Role> roles, std::function<void()> onSaved, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_onSaved(std::move(onSaved))
    , m_error(new InlineError)
    , m_name(new FormTextField)
    , m_email(new FormTextField)
    , m_password(new PasswordField)
    , m_role(new AppDropdown)
    , m_save(new AppButton(QStringLiteral("Add staff"), AppButtonVariant::primary, AppButtonSize::h48))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_error);

    // Adds a label with its input below; the 16 pixel gap goes above each pair but the first.
    const auto field = [layout](const QString &label, QWidget *input, bool first = false) {
        if (!first)
            layout->addSpacing(16);
        layout->addWidget(new FieldLabel(label));
        layout->addWidget(input);
    };
    field(QStringLiteral("Name"), m_name, true);
    field(QStringLiteral("Email"), m_email);
    field(QStringLiteral("Temporary password"), m_password);
    field(QStringLiteral("Role"), m_role);

    m_name->setValidator([](const QString &text) { return requiredValidator(text, QStringLiteral("Name")); });
    m_email->setValidator(&emailValidator);
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText);
    m_password->setValidator(&passwordRuleValidator);
    // Return walks from the name to the e-mail and on to the password.
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, m_email->lineEdit(), qOverload<>(&QWidget::setFocus));
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, m_password->lineEdit(), qOverload<>(&QWidget::setFocus));
    m_name->lineEdit()->setFocus();

    m_role->setPlaceholder(QStringLiteral("Select a role…"));
    m_role->setItems(roleItems(roles));
    // Stores the id and sets it on the dropdown as well, so the role shown is the one that will be
    // sent.
    m_role->setOnChanged([this](const QVariant &id) {
        m_roleId = id;
        m_role->setValue(id);
    });

    layout->addSpacing(24);
    m_save->setFullWidth(true);
    m_save->setAction([this] { save(); });
    layout->addWidget(m_save);
}

QString AddStaffForm::errorText() const
{
    return m_error->message();
}

void AddStaffForm::save()
{
    // Every field runs, so that each shows its own message.
    const bool nameValid = m_name->validate();
    const bool emailValid = m_email->validate();
    const bool passwordValid = m_password->validate();
    if (!nameValid || !emailValid || !passwordValid)
        return;
    // No role is preselected, so an invalid value means that none was picked. This is reached only
    // once the text fields pass, so their messages come before this one.
    if (!m_roleId.isValid()) {
        m_error->setMessage(QStringLiteral("Choose a role"));
        return;
    }
    StaffRepository &repository = m_context.read(staffRepositoryProvider);
    // The field texts are read as the request is made, so typing after this point does not change
    // what is sent.
    runFormSave(this,
                sendStaffChange(m_context, repository.createStaff(m_email->text(), m_name->text(), m_password->text(),
                                                                  m_roleId.toString())),
                m_save, m_error, m_onSaved);
}
