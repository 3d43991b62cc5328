#pragma once

#include <QWidget>

#include <functional>

class QAction;
class FloatingLabel;
class QLabel;
class QLineEdit;

// A password text field with a show/hide toggle at its end. The text starts hidden; the
// toggle shows an open eye ("Show password") while hidden and a crossed eye ("Hide password")
// while shown. Prediction and suggestions are off.
class PasswordField : public QWidget
{
    Q_OBJECT
public:
    // The message shown under the field, or an empty text when the text is fine.
    using Validator = std::function<QString(const QString &text)>;

    explicit PasswordField(const QString &label = {}, const QString &hint = {}, QWidget *parent = nullptr);

    // The text field itself, which the page reads and fills.
    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);

    // The field's label, shown inside it and floated onto its border while it is in use.
    void setFloatingLabel(const QString &label);

    void setValidator(Validator validator);
    // Runs the validator and shows its message under the field; true when there is none.
    bool validate();
    QString errorText() const;

    bool isObscured() const { return m_obscured; }
    void setObscured(bool obscured);
    // The show/hide toggle at the end of the field.
    QAction *toggleAction() const { return m_toggle; }

Q_SIGNALS:
    // Return pressed in the field.
    void submitted(const QString &text);

private:
    void refresh();

    QLineEdit *m_edit;
    QAction *m_toggle;
    QLabel *m_error;
    Validator m_validator;
    FloatingLabel *m_label = nullptr;
    bool m_obscured = true;
};
