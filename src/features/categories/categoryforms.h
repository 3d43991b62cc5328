#pragma once

#include "core/menu/categorysave.h"
#include "core/models/menu.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AddOnPicker;
class AppButton;
class AppContext;
class AppDropdown;
class AvailabilityEditor;
class FormTextField;
class QLabel;
class QVBoxLayout;

// What the two category forms share: the name, picture, schedule and add-ons fields, the
// save button and the save itself. Each form adds its own field and what it puts in the draft.
// A save once sent shows its toast and has the outlet's menu read again even when the form has
// closed meanwhile.
class CategoryForm : public QWidget
{
    Q_OBJECT
public:
    void save();

    FormTextField *nameField() const { return m_name; }
    FormTextField *imageField() const { return m_image; }
    AvailabilityEditor *availabilityEditor() const { return m_availability; }
    AddOnPicker *addOnPicker() const { return m_picker; }
    AppButton *saveButton() const { return m_save; }
    QStringList selectedAddOnIds() const { return m_addOnIds; }
    QString errorText() const;

protected:
    struct Setup
    {
        CategoryKind kind = {};
        std::optional<QString> id = {}; // none: the form creates
        OutletKey outlet = {};
        QString name = {};
        std::optional<QString> image = {};
        AvailabilitySchedule availability = {};
        QStringList addOnIds = {};
        QString nameHint = {};
        QString addOnHelp = {};
        QString buttonLabel = {};
        QString failurePrefix = {};
        QString savedToast = {};
    };

    CategoryForm(AppContext &context, Setup setup, std::function<void()> onSaved, QWidget *parent = nullptr);

    void addNameField(const QString &label);
    // The picture, schedule and add-ons fields and the button, after the form's own fields.
    void addCommonFields();
    void addField(const QString &label, QWidget *field);

    virtual bool validateOwnFields() = 0;
    virtual void fillDraft(CategoryDraft &draft) const = 0;

private:
    void setSaving(bool saving);

    AppContext &m_context;
    Setup m_setup;
    std::shared_ptr<std::optional<QString>> m_savedId;
    std::function<void()> m_onSaved;
    QVBoxLayout *m_layout;
    QLabel *m_error;
    FormTextField *m_name;
    FormTextField *m_image;
    AvailabilityEditor *m_availability;
    AddOnPicker *m_picker;
    AppButton *m_save;
    QStringList m_addOnIds;
    bool m_saving = false;
};

// Creates or edits a main category, with its display order.
class MainCategoryFormDialog : public CategoryForm
{
    Q_OBJECT
public:
    MainCategoryFormDialog(AppContext &context, std::optional<MainCategory> category, OutletKey outletId,
                           qint64 suggestedOrder, std::function<void()> onSaved, QWidget *parent = nullptr);

    FormTextField *orderField() const { return m_order; }

protected:
    bool validateOwnFields() override;
    void fillDraft(CategoryDraft &draft) const override;

private:
    FormTextField *m_order;
};

// Creates or edits a subcategory under a chosen main category. A new one takes the suggested
// order; an edit keeps its place.
class SubcategoryFormDialog : public CategoryForm
{
    Q_OBJECT
public:
    SubcategoryFormDialog(AppContext &context, QList<MainCategory> mainCategories, std::optional<Subcategory> subcategory,
                          std::optional<QString> initialMainCategoryId, qint64 suggestedOrder, OutletKey outletId,
                          std::function<void()> onSaved, QWidget *parent = nullptr);

    AppDropdown *parentField() const { return m_parent; }

protected:
    bool validateOwnFields() override;
    void fillDraft(CategoryDraft &draft) const override;

private:
    AppDropdown *m_parent;
    qint64 m_suggestedOrder;
};
