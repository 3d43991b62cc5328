#pragma once

#include "ui/sectioncard.h"

class AppButton;
class QLineEdit;

// "New main service": a name and "Add main service". Submitting hands the trimmed name on
// and empties the field; nothing goes to the backend from here.
class NewMainServiceForm : public SectionCard
{
    Q_OBJECT
public:
    explicit NewMainServiceForm(QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    AppButton *addButton() const { return m_add; }

    void submit();

Q_SIGNALS:
    void added(const QString &name);

private:
    QLineEdit *m_name;
    AppButton *m_add;
};
