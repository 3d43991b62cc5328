#pragma once

#include "core/models/outlets.h"
#include "ui/icons.h"
#include "ui/sectioncard.h"

#include <QAbstractButton>
#include <QCoroTask>

#include <functional>

class AppButton;
class AppSwitch;
class BadgeChip;
class OutletBand;
class QLabel;
class WrappingLabel;

namespace OutletIcons {
inline constexpr AppIcon arrowUp{0xe5d8};
inline constexpr AppIcon arrowDown{0xe5db};
inline constexpr AppIcon event{0xe878};
inline constexpr AppIcon place{0xe55f};
inline constexpr AppIcon star{0xe838};
inline constexpr AppIcon starOutline{0xe83a};
inline constexpr AppIcon upload{0xf09b};
} // namespace OutletIcons

// An icon-only move button of an outlet card (28 x 28, icon 18); disabled without an action.
class OutletMoveButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit OutletMoveButton(AppIcon icon, QWidget *parent = nullptr);

    // None disables the button.
    void setAction(std::function<void()> action);

    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    AppIcon m_icon;
    std::function<void()> m_action;
    bool m_hovered = false;
};

// What a card's controls do; the page binds them to the card's outlet and place.
struct OutletCardActions
{
    std::function<void(qsizetype index, int delta)> move;
    std::function<void(const Outlet &outlet, bool active)> setActive;
    std::function<QCoro::Task<>(Outlet outlet)> edit;
    std::function<QCoro::Task<>(Outlet outlet)> importMenu;
    std::function<QCoro::Task<>(Outlet outlet)> exportMenu;
    std::function<QCoro::Task<>(Outlet outlet)> makeMain;
    std::function<QCoro::Task<>(Outlet outlet)> remove;
};

// Where a card stands in the shown list, and whether its menu transfer runs.
struct OutletCardPlace
{
    qsizetype index = 0;
    bool canMoveUp = false;
    bool canMoveDown = false;
    bool busy = false;
};

// One outlet on the outlets page: a band in the outlet's menu colours (or its cover image)
// with its place in the list, then its name, type, hours, description and address, and its
// actions. The page keeps the card and hands it each new state of the outlet.
class OutletCard : public SectionCard
{
    Q_OBJECT
public:
    explicit OutletCard(OutletCardActions actions, QWidget *parent = nullptr);

    void showOutlet(const Outlet &outlet, const OutletCardPlace &place);

    const Outlet &outlet() const { return m_outlet; }
    OutletBand *band() const { return m_band; }
    WrappingLabel *nameLabel() const { return m_name; }
    QLabel *typeLabel() const { return m_type; }
    OutletMoveButton *upButton() const { return m_up; }
    OutletMoveButton *downButton() const { return m_down; }
    AppSwitch *activeSwitch() const { return m_active; }
    QWidget *availabilityRow() const { return m_availabilityRow; }
    WrappingLabel *availabilityLabel() const { return m_availability; }
    BadgeChip *closedChip() const { return m_closed; }
    WrappingLabel *descriptionLabel() const { return m_description; }
    QWidget *addressRow() const { return m_addressRow; }
    AppButton *settingsButton() const { return m_settings; }
    AppButton *importButton() const { return m_import; }
    AppButton *exportButton() const { return m_export; }
    AppButton *makeMainButton() const { return m_makeMain; }
    AppButton *deleteButton() const { return m_delete; }

private:
    OutletCardActions m_actions;
    Outlet m_outlet;
    OutletCardPlace m_place;
    OutletBand *m_band;
    WrappingLabel *m_name;
    QLabel *m_type;
    OutletMoveButton *m_up;
    OutletMoveButton *m_down;
    AppSwitch *m_active;
    QWidget *m_availabilityRow;
    WrappingLabel *m_availability;
    BadgeChip *m_closed;
    WrappingLabel *m_description;
    QWidget *m_addressRow;
    WrappingLabel *m_address;
    AppButton *m_settings;
    AppButton *m_import;
    AppButton *m_export;
    AppButton *m_makeMain;
    AppButton *m_delete;
};
