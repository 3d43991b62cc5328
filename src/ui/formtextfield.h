#pragma once

#include <QWidget>

#include <functional>

class FloatingLabel;
class QLabel;
class QLineEdit;

// A text field of the forms with its validation line: the validator runs only when
// the form asks (validate()), and its message stays until the next time it runs.
class FormTextField : public QWidget
{
    Q_OBJECT
public:
    // The message shown under the field, or an empty text when the text is fine.
    using Validator = std::function<QString(const QString &text)>;

    explicit FormTextField(const QString &hint = {}, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;

    // The field's label, shown inside it and floated onto its border while it is in use.
    void setFloatingLabel(const QString &label);

    void setValidator(Validator validator);
    // Runs the validator and shows its message under the field; true when there is none.
    bool validate();
    QString errorText() const;

private:
    QLineEdit *m_edit;
    QLabel *m_error;
    Validator m_validator;
    FloatingLabel *m_label = nullptr;
};
