#pragma once

#include "core/models/menu.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class AppContext;
class FormTextField;
class QLabel;

// Creates an add-on or changes one's name and price. A new add-on takes the position
// nextOrder gives when it is saved. A save once sent reads the list again and shows its toast
// even when the form has closed meanwhile.
class AddOnFormDialog : public QWidget
{
    Q_OBJECT
public:
    AddOnFormDialog(AppContext &context, std::optional<AddOn> addOn, std::function<qint64()> nextOrder,
                    std::function<void()> onSaved, std::function<void()> onCancel, QWidget *parent = nullptr);

    void saveAddOn();

    FormTextField *nameField() const { return m_name; }
    FormTextField *priceField() const { return m_price; }
    AppButton *saveButton() const { return m_save; }
    AppButton *cancelButton() const { return m_cancel; }
    // The failure of the last save, empty when none.
    QString errorText() const;

private:
    void setSaving(bool saving);

    AppContext &m_context;
    std::optional<AddOn> m_addOn;
    std::function<qint64()> m_nextOrder;
    std::function<void()> m_onSaved;
    QLabel *m_error;
    FormTextField *m_name;
    FormTextField *m_price;
    AppButton *m_cancel;
    AppButton *m_save;
    bool m_saving = false;
};
