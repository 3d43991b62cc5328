#pragma once

#include "core/models/menutheme.h"

#include "ui/taparea.h"

#include <QWidget>

#include <functional>

class ColorField;
class QLabel;

// A preset of the guest menu as a card: its three swatches, its name and description.
class ThemePresetCard : public TapArea
{
    Q_OBJECT
public:
    ThemePresetCard(const MenuThemePreset &preset, std::function<void()> onTap, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    const QString &presetId() const { return m_presetId; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_presetId;
    bool m_selected = false;
};

// A small sample of the accent, background and surface colours as the guest menu uses them.
class ThemePreview : public QWidget
{
    Q_OBJECT
public:
    explicit ThemePreview(QWidget *parent = nullptr);

    void setAppearance(const MenuAppearance &appearance);

private:
    QList<QLabel *> m_accentPills;
    QLabel *m_readMore;
    QLabel *m_backgroundPill;
    QLabel *m_surfacePill;
};

// The "Hotel Theme" section of the settings: pick a preset, set its colours, see a preview.
// It shows the appearance its owner passes in and reports every change through onChanged;
// it keeps no copy of its own.
class HotelThemeEditor : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const MenuAppearance &appearance)>;

    explicit HotelThemeEditor(OnChanged onChanged, QWidget *parent = nullptr);

    void setAppearance(const MenuAppearance &appearance);

    QList<ThemePresetCard *> presetCards() const { return m_cards; }
    ColorField *colorField(const QString &label) const;
    // False while a field holds typed text that is no colour (the field says so under it).
    bool coloursAreValid() const;
    QWidget *advancedPalette() const { return m_advanced; }
    void toggleAdvanced();
    int presetColumns() const;

    // Two columns from 420 wide.
    static int presetColumnsFor(int width) { return width >= 420 ? 2 : 1; }

private:
    struct Slot
    {
        ColorField *field;
        QString MenuAppearance::*color;
        QString MenuThemePreset::*fallback;
    };

    ColorField *addSlot(const QString &label, QString MenuAppearance::*color, QString MenuThemePreset::*fallback,
                        std::optional<QString> MenuAppearanceColors::*change);

    OnChanged m_onChanged;
    MenuAppearance m_appearance;
    QList<ThemePresetCard *> m_cards;
    QList<Slot> m_slots;
    QWidget *m_advanced;
    QLabel *m_expandIcon;
    ThemePreview *m_preview;
    QWidget *m_grid;
};
