#pragma once

#include "ui/icons.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class DropdownBox;
class DropdownMenu;
class QLabel;
class QVariantAnimation;

// One choice of an AppDropdown. An invalid value is "none" and can be chosen like any other.
struct AppDropdownItem
{
    QVariant value;
    QString label;
    bool enabled = true;
    AppIcon leading = AppIcon::none(); // shown before the label at size 14; none: nothing
    QList<QColor> swatches = {};       // small colour circles shown before the label
};

// The select field of the forms: a box showing the selected item's label (or a placeholder)
// that opens a menu of the items anchored under it. It holds no choice of its own: choosing
// an item calls onChanged, and the page sets the new value back.
//
//     auto *room = new AppDropdown;
//     room->setItems(roomItems);
//     room->setPlaceholder(tr("Select room…"));
//     room->setOnChanged([this](const QVariant &id) { m_form.roomId = id; room->setValue(id); });
class AppDropdown : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QVariant &value)>;
    // The message shown under the field, or an empty text when the value is fine.
    using Validator = std::function<QString(const QVariant &value)>;

    // Field heights: 44 on forms, 38 and 34 on compact toolbars.
    static constexpr int formHeight = 44;

    explicit AppDropdown(QWidget *parent = nullptr);
    ~AppDropdown() override;

    void setItems(QList<AppDropdownItem> items);
    QList<AppDropdownItem> items() const { return m_items; }
    // A value different from the current one drops a shown validation message.
    void setValue(const QVariant &value);
    QVariant value() const { return m_value; }
    // Without a callback the field is disabled.
    void setOnChanged(OnChanged onChanged);
    void setPlaceholder(const QString &placeholder);
    void setValidator(Validator validator);
    void setFieldHeight(int height);
    int fieldHeight() const { return m_height; }

    // Runs the validator on the current value, as the enclosing form's validation does, and
    // shows its message under the field. True when there is no message.
    bool validate();
    QString errorText() const { return m_error; }

    bool isInteractive() const { return bool(m_onChanged); }
    bool isOpen() const { return m_open; }
    bool isHovered() const { return m_hovered; }
    // The last item whose value equals value, or -1.
    int selectedIndex() const;
    // The label shown in the box: the selected item's or the placeholder.
    QString shownText() const;
    // The box's look of the moment.
    QColor borderColor() const;
    qreal borderWidth() const;
    QColor fillColor() const;
    bool hasOpenRing() const { return m_open; }

    // Opens the menu as a click does; nothing happens when the field is disabled or empty.
    void openMenu();
    // The open menu, or null.
    QWidget *menu() const;

private:
    friend class DropdownBox;

    void setHovered(bool hovered);
    void setOpen(bool open);
    void choose(int index, const OnChanged &onChanged);
    void refresh();

    QList<AppDropdownItem> m_items;
    QVariant m_value;
    OnChanged m_onChanged;
    QString m_placeholder;
    Validator m_validator;
    QString m_error;
    int m_height = formHeight;
    bool m_open = false;
    bool m_hovered = false;
    qreal m_chevronTurn = 0; // 0 closed, 1 open (half a turn)
    DropdownBox *m_box;
    QLabel *m_errorLabel;
    QVariantAnimation *m_chevron;
    QPointer<DropdownMenu> m_menu;
};

// The width of the menu for a field of fieldWidth whose entries want naturalWidth: at least
// the field's width, at most the larger of it and 220.
int dropdownMenuWidth(int fieldWidth, int naturalWidth);
