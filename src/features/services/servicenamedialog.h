#pragma once

#include <QWidget>

#include <functional>

class AppButton;
class QLabel;
class QLineEdit;

// The new name of a service: the field, checked when submitted, and "Save".
class ServiceNameDialog : public QWidget
{
    Q_OBJECT
public:
    // onSave gets the trimmed, non-empty name.
    ServiceNameDialog(const QString &name, std::function<void(const QString &name)> onSave, QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLabel *errorLabel() const { return m_error; }
    AppButton *saveButton() const { return m_save; }

    void submit();

private:
    std::function<void(const QString &)> m_onSave;
    QLineEdit *m_name;
    QLabel *m_error;
    AppButton *m_save;
};
