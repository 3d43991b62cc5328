#pragma once

#include "core/menu/outletdraft.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class AppDropdown;
class AppSwitch;
class AvailabilityEditor;
class Clock;
class ColorField;
class FoodTypeChip;
class MenuRepository;
class MultiLineField;
class QLabel;
class QLineEdit;

// How the outlet form ended: saved, or the user asked to delete the outlet.
enum class OutletFormResult { saved, deleteRequested };

// Creates an outlet or edits every setting of one: type, texts, images, location and
// contact, the guest menu's colours, food types, the opening popup, and the hours with the
// message shown while closed. One save sends it all; a failed save keeps what was typed.
class OutletFormDialog : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void()> onSaved;
        std::function<void()> onDelete;
        // Cancel: the modal closes without a result.
        std::function<void()> onCancel;
        // Once a save has gone through, also when the form has closed meanwhile: the follow-up
        // that belongs to the data, not to the form.
        std::function<void()> onWritten = {};
    };

    // clock gives the availability editor its "today" (null: the system clock).
    OutletFormDialog(MenuRepository &menu, std::optional<Outlet> outlet, Callbacks callbacks,
                     const Clock *clock = nullptr, QWidget *parent = nullptr);

    // The form as it would be saved now.
    OutletDraft draft() const;
    QCoro::Task<> save();
    bool isSaving() const { return m_saving; }
    QString errorText() const;

    QLineEdit *nameField() const { return m_name; }
    AppDropdown *typeField() const { return m_type; }
    MultiLineField *descriptionField() const { return m_description; }
    QLineEdit *coverImageField() const { return m_coverImage; }
    QLineEdit *logoField() const { return m_logo; }
    QLineEdit *coverVideoField() const { return m_coverVideo; }
    QLineEdit *addressField() const { return m_address; }
    QLineEdit *mapLinkField() const { return m_mapLink; }
    QLineEdit *phoneField() const { return m_phone; }
    QLineEdit *instagramField() const { return m_instagram; }
    AppDropdown *presetField() const { return m_preset; }
    // Primary, Background, Surface, Soft, Border, Text, Muted.
    const QList<ColorField *> &colorFields() const { return m_colors; }
    const QList<FoodTypeChip *> &foodTypeChips() const { return m_chips; }
    AppSwitch *popupSwitch() const { return m_popupSwitch; }
    QWidget *popupFields() const { return m_popupFields; }
    QLineEdit *popupTitleField() const { return m_popupTitle; }
    QLineEdit *popupButtonField() const { return m_popupButton; }
    MultiLineField *popupMessageField() const { return m_popupMessage; }
    AvailabilityEditor *availabilityEditor() const { return m_availability; }
    MultiLineField *closedMessageField() const { return m_closedMessage; }
    QLabel *closedMessageCaption() const { return m_closedCaption; }
    // Null when the outlet cannot be deleted from here (a new or the main outlet).
    AppButton *deleteButton() const { return m_delete; }
    AppButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

private:
    QWidget *buildThemeSection();
    QWidget *buildFoodTypesSection();
    QWidget *buildPopupSection();
    QWidget *buildHoursSection(const Clock *clock);
    QWidget *buildDeleteBox();
    void showAppearance();
    void showFoodTypes();
    void setSaving(bool saving);
    void setError(const QString &error);

    MenuRepository &m_menu;
    std::optional<Outlet> m_outlet;
    Callbacks m_callbacks;
    // The settings that no text field holds: type, colours, food types, popup switch, hours.
    OutletDraft m_state;
    bool m_saving = false;

    QLabel *m_error;
    QLineEdit *m_name;
    AppDropdown *m_type;
    MultiLineField *m_description;
    QLineEdit *m_coverImage;
    QLineEdit *m_logo;
    QLineEdit *m_coverVideo;
    QLineEdit *m_address;
    QLineEdit *m_mapLink;
    QLineEdit *m_phone;
    QLineEdit *m_instagram;
    AppDropdown *m_preset = nullptr;
    QList<ColorField *> m_colors;
    QList<FoodTypeChip *> m_chips;
    AppSwitch *m_popupSwitch = nullptr;
    QWidget *m_popupFields = nullptr;
    QLineEdit *m_popupTitle;
    QLineEdit *m_popupButton;
    MultiLineField *m_popupMessage;
    AvailabilityEditor *m_availability = nullptr;
    MultiLineField *m_closedMessage;
    QLabel *m_closedCaption = nullptr;
    AppButton *m_delete = nullptr;
    AppButton *m_cancel;
    AppButton *m_save;
};
