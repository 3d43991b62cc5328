/*
 * Checks a service name on submit and hands it to a callback. The button and the Return key take
 * the same path, and the dialog does not close itself: that is left to the callback.
 */
#include "features/services/servicenamedialog.h"

#include "ui/appbutton.h"
#include "ui/fieldlabel.h"
#include "ui/fieldparts.h"
#include "ui/focuswhenshown.h"

#include <QLineEdit>
#include <QVBoxLayout>

ServiceNameDialog::ServiceNameDialog(const QString &name, std::function<void(const QString &)> onSave, QWidget *parent)
    : QWidget(parent)
    , m_onSave(std::move(onSave))
    , m_name(new QLineEdit(name))
    , m_error(makeFieldErrorLabel())
    , m_save(new AppButton(QStringLiteral("Save"), AppButtonVariant::primary, AppButtonSize::h40))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_name->setMinimumHeight(44);
    focusWhenShown(m_name);
    connect(m_name, &QLineEdit::returnPressed, this, &ServiceNameDialog::submit);
    layout->addWidget(new LabelledField(QStringLiteral("Service name"), m_name));
    layout->addWidget(m_error);
    layout->addSpacing(10);
    m_save->setAction([this] { submit(); });
    layout->addWidget(m_save, 0, Qt::AlignLeft);
}

void ServiceNameDialog::submit()
{
    const QString name = m_name->text().trimmed();
    const bool blank = name.isEmpty();
    // Both calls run on every submit, so the error of an earlier blank attempt is taken back once
    // a name is there.
    showFieldError(m_error, blank ? QStringLiteral("Name is required") : QString());
    setFieldErrorState(m_name, blank);
    // Comes last, so no member is used after the callback has returned.
    if (!blank)
        m_onSave(name);
}
