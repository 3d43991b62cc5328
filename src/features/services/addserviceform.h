#pragma once

#include "ui/sectioncard.h"

#include <QStringList>

#include <optional>

class AppButton;
class AppContext;
class AppDropdown;
class QLineEdit;

// "Add service": a service name and the main service it goes under. One save at a time; a
// saved service empties the field and has the catalogue read again.
class AddServiceForm : public SectionCard
{
    Q_OBJECT
public:
    explicit AddServiceForm(AppContext &context, QWidget *parent = nullptr);

    // keys in page order; selected is shown in the dropdown.
    void setKeys(const QStringList &keys, const std::optional<QString> &selected);
    std::optional<QString> selectedKey() const { return m_selected; }
    bool isSaving() const { return m_saving; }

    QLineEdit *nameField() const { return m_name; }
    AppDropdown *mainServiceField() const { return m_mainService; }
    AppButton *addButton() const { return m_add; }

    void submit();

Q_SIGNALS:
    // The user picked a main service in the dropdown.
    void keySelected(const QString &key);

private:
    void setSaving(bool saving);

    AppContext &m_context;
    QLineEdit *m_name;
    AppDropdown *m_mainService;
    AppButton *m_add;
    std::optional<QString> m_selected;
    bool m_saving = false;
};
