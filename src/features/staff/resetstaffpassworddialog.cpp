/*
 * Shows one password field and a button that both lead to submit(), which validates the text and
 * passes it to the callback given at construction.
 */
#include "features/staff/resetstaffpassworddialog.h"

#include "core/formvalidators.h"
#include "ui/appbutton.h"
#include "ui/fieldlabel.h"
#include "ui/passwordfield.h"

#include <QLineEdit>
#include <QVBoxLayout>

ResetStaffPasswordDialog::ResetStaffPasswordDialog(std::function<void(const QString &password)> onSubmit,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_onSubmit(std::move(onSubmit))
    , m_password(new PasswordField)
    , m_submit(new AppButton(QStringLiteral("Reset password"), AppButtonVariant::primary, AppButtonSize::h40))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new FieldLabel(QStringLiteral("New temporary password")));
    layout->addWidget(m_password);
    m_password->setValidator(&passwordRuleValidator);
    connect(m_password, &PasswordField::submitted, this, [this] { submit(); });
    layout->addSpacing(24);
    layout->addWidget(m_submit, 0, Qt::AlignLeft);
    m_submit->setAction([this] { submit(); });
    m_password->lineEdit()->setFocus();
}

void ResetStaffPasswordDialog::submit()
{
    if (!m_password->validate())
        return;
    // The callback may close the dialog and so destroy this object together with m_onSubmit.
    // Calling a local copy keeps the function alive until it returns; no member may be used after
    // the call.
    const auto onSubmit = m_onSubmit;
    onSubmit(m_password->text());
}
