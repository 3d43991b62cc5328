/*
 * Puts a name field and a button in one row and sends both the button and the Return key through
 * the same submit, which passes a usable name on by signal and leaves it to the listener to act on
 * it.
 */
#include "features/services/newmainserviceform.h"

#include "features/services/inlineformrow.h"
#include "features/services/servicesparts.h"
#include "ui/appbutton.h"
#include "ui/fieldlabel.h"

#include <QLineEdit>

NewMainServiceForm::NewMainServiceForm(QWidget *parent)
    : SectionCard(parent)
    , m_name(new QLineEdit)
    , m_add(new AppButton(QStringLiteral("Add main service"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
{
    m_name->setPlaceholderText(QStringLiteral("e.g. Spa, Laundry, Room Service"));
    m_name->setMinimumHeight(40);
    m_add->setLeadingIcon(ServiceIcons::newFolder);
    m_add->setAction([this] { submit(); });
    connect(m_name, &QLineEdit::returnPressed, this, &NewMainServiceForm::submit);
    addWidget(new InlineFormRow(new LabelledField(QStringLiteral("New main service"), m_name), nullptr, m_add));
}

void NewMainServiceForm::submit()
{
    const QString name = m_name->text().trimmed();
    // A name of spaces alone trims to nothing and is ignored, with the field left as typed.
    if (name.isEmpty())
        return;
    // name is a copy, so emptying the field first does not touch what the signal carries.
    m_name->clear();
    Q_EMIT added(name);
}
