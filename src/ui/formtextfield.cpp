/*
 * Stacks a line edit over an error label and checks the text only when asked. One validation
 * result drives the message, the field's error look, the scrolling and the returned value, so they
 * agree.
 */
#include "ui/formtextfield.h"

#include "ui/fieldparts.h"
#include "ui/floatinglabel.h"
#include "ui/scrollintoview.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FormTextField::FormTextField(const QString &hint, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_error(makeFieldErrorLabel(this))
{
    m_edit->setPlaceholderText(hint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    // Placed as under PasswordField, so that a form's fields line up.
    m_error->setContentsMargins(2, 6, 0, 0);
    layout->addWidget(m_error);
    // Focus given to this widget goes on to the line edit.
    setFocusProxy(m_edit);
}

QString FormTextField::text() const
{
    return m_edit->text();
}

void FormTextField::setFloatingLabel(const QString &label)
{
    // Replaces an earlier label; on the first call the pointer is null and deleting it does
    // nothing.
    delete m_label;
    m_label = new FloatingLabel(label, m_edit);
    // Makes room at the top for the half of the floated label that rises above the field.
    layout()->setContentsMargins(0, FloatingLabel::overhang, 0, 0);
}

void FormTextField::setValidator(Validator validator)
{
    m_validator = std::move(validator);
}

bool FormTextField::validate()
{
    // Without a validator the message is empty, and any text passes.
    const QString message = m_validator ? m_validator(m_edit->text()) : QString();
    showFieldError(m_error, message);
    setFieldErrorState(m_edit, !message.isEmpty());
    if (!message.isEmpty())
        scrollIntoView(this);
    return message.isEmpty();
}

QString FormTextField::errorText() const
{
    return m_error->text();
}
