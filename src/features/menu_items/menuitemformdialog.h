#pragma once

#include "core/hotel/hotelqueries.h"
#include "core/menu/menuitemdraft.h"
#include "core/menu/menuqueries.h"
#include "core/query/watchedquery.h"

#include <QWidget>

class AppButton;
class AppDropdown;
class AvailabilityEditor;
class DietToggle;
class MultiSelectField;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Creates a menu item, or edits one, for one outlet. The add-ons the item's main category and
// subcategory carry are preselected; the item is sent with only its differences from them.
// Saving waits until both category lists have been read, since without them inherited add-ons
// would be sent as the item's own. Emits saved() once after a successful save.
class MenuItemFormDialog : public QWidget
{
    Q_OBJECT
public:
    MenuItemFormDialog(AppContext &context, std::optional<MenuItem> item, OutletKey outletId,
                       QWidget *parent = nullptr);
    ~MenuItemFormDialog() override;

    const MenuItemDraft &draft() const { return m_draft; }
    // Runs the save as the button does.
    void save();
    bool isSaving() const { return m_saving; }
    QString errorText() const;

    AppDropdown *mainCategoryField() const { return m_main; }
    AppDropdown *subcategoryField() const { return m_sub; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *priceField() const { return m_price; }
    QLabel *nameError() const { return m_nameError; }
    QLabel *priceError() const { return m_priceError; }
    DietToggle *vegToggle() const { return m_veg; }
    DietToggle *jainToggle() const { return m_jain; }
    DietToggle *veganToggle() const { return m_vegan; }
    DietToggle *halfJainToggle() const { return m_halfJain; }
    QLabel *fixedVegLabel() const { return m_fixedVeg; }
    MultiSelectField *tagsField() const { return m_tags; }
    MultiSelectField *addOnsField() const { return m_addOns; }
    AppButton *saveButton() const { return m_saveButton; }

Q_SIGNALS:
    void saved();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFields();
    QWidget *buildDietSection();
    void refresh();
    void refreshCategories();
    void refreshDiet();
    bool validateFields();
    void dropUnknownSubcategory(MenuItemDraft &draft) const;
    bool categoriesLoaded() const;
    void sendWhenReady();
    void send(const MenuItemDraft &pressed);
    void finishSave(const std::optional<QString> &error);
    void setError(const std::optional<QString> &error);
    QList<MainCategory> mainCategories() const;
    QList<Subcategory> subcategories() const;

    AppContext &m_context;
    std::optional<MenuItem> m_item;
    OutletKey m_outletId;
    MenuItemDraft m_draft;
    bool m_saving = false;
    // The fields as they were when the save was pressed, while it waits for the category lists.
    std::optional<MenuItemDraft> m_pressed;
    WatchedQuery<QList<MainCategory>> m_mainCategories;
    WatchedQuery<QList<Subcategory>> m_subcategories;
    WatchedQuery<QList<MenuTag>> m_tagList;
    WatchedQuery<QList<AddOn>> m_addOnList;
    WatchedQuery<HotelSettings> m_hotel;

    QLabel *m_error = nullptr;
    QBoxLayout *m_categoryRow = nullptr;
    AppDropdown *m_main = nullptr;
    AppDropdown *m_sub = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_nameError = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLineEdit *m_price = nullptr;
    QLabel *m_priceError = nullptr;
    QLineEdit *m_image = nullptr;
    DietToggle *m_veg = nullptr;
    QLabel *m_fixedVeg = nullptr;
    DietToggle *m_jain = nullptr;
    DietToggle *m_vegan = nullptr;
    DietToggle *m_halfJain = nullptr;
    AvailabilityEditor *m_availability = nullptr;
    MultiSelectField *m_tags = nullptr;
    MultiSelectField *m_addOns = nullptr;
    AppButton *m_saveButton = nullptr;
};
