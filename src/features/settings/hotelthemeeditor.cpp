/*
 * Builds the theme section of the hotel settings: preset cards, colour fields, a collapsible block
 * with more fields, and a preview. Data runs in a loop. A card tap or a field edit makes a whole
 * MenuAppearance and hands it to the owner's callback; the owner's call to setAppearance then
 * brings the state back to the cards, the fields and the preview. A tap alone selects no card and
 * restyles nothing here. Single colour edits start from the appearance last passed in, so the
 * owner has to pass one before the first edit and again after each change.
 */
#include "features/settings/hotelthemeeditor.h"

#include "core/format.h"
#include "ui/colorfield.h"
#include "ui/flowlayout.h"
#include "ui/gridflowlayout.h"
#include "ui/iconview.h"
#include "ui/outlinedbox.h"
#include "ui/textlabel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

constexpr AppIcon paletteIcon{0xe40a};
constexpr AppIcon expandMore{0xe5cf};
constexpr AppIcon expandLess{0xe5ce};

// Both colours go through parseHexColor and back out through name(), so the style sheet receives a
// normalised colour and not the stored text. Without a background the pill gets neither fill nor
// border.
QString pillStyle(const QString &text, const std::optional<QString> &background)
{
    QString style = QStringLiteral("padding: 6px 12px; border-radius: 13px; color: %1;").arg(parseHexColor(text).name());
    if (background) {
        style += QStringLiteral("background: %1; border: 1px solid rgba(0, 0, 0, 13);").arg(parseHexColor(*background).name());
    }
    return style;
}

// The label has no colours yet; ThemePreview::setAppearance supplies them through pillStyle.
QLabel *pill(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(appFont(12, 600));
    return label;
}

// A row of swatches: equal widths, 20 high, 4 apart.
class Swatches : public QWidget
{
public:
    explicit Swatches(std::array<QString, 3> colors)
        : m_colors(std::move(colors))
    {
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Three swatches share the width left after two gaps of 4. At 200 wide each gets (200 - 8)
        // / 3 = 64, they start at 0, 68 and 136, and the last one ends exactly at 200.
        const qreal width = (this->width() - 4.0 * 2) / 3;
        for (int i = 0; i < 3; ++i) {
            painter.setPen(QPen(QColor(0, 0, 0, 13), 1));
            painter.setBrush(parseHexColor(m_colors[i]));
            // A pen 1 wide is centred on the outline, so moving the edges in by half a pixel keeps
            // the whole line inside the swatch.
            painter.drawRoundedRect(QRectF(i * (width + 4), 0, width, height()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        }
    }

private:
    std::array<QString, 3> m_colors;
};

} // namespace

// Only the preset's id is kept, for the editor to compare with the current theme. The stretch at
// the end holds the content at the top when the card is made taller than it needs.
ThemePresetCard::ThemePresetCard(const MenuThemePreset &preset, std::function<void()> onTap, QWidget *parent)
    : TapArea(parent)
    , m_presetId(preset.id)
{
    setOnTap(std::move(onTap));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    layout->addWidget(new Swatches(preset.swatches()));
    layout->addSpacing(12);
    layout->addWidget(plainTextLabel(preset.label, appFont(14, 600), AppColor::text));
    layout->addSpacing(4);
    layout->addWidget(plainTextLabel(preset.description, appFont(12), AppColor::mutedText));
    layout->addStretch(1);
}

// The editor calls this on every card for each new appearance, so the early return spares the
// unchanged cards a repaint.
void ThemePresetCard::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

// Draws the card's face beneath its child widgets. Both fills are translucent (brand at 0.1, white
// at 0.5), so what lies behind the card shows through.
void ThemePresetCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_selected ? AppColor::brand : AppColor::outline, 1));
    painter.setBrush(m_selected ? AppColor::withOpacity(AppColor::brand, 0.1) : AppColor::withOpacity(Qt::white, 0.5));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The pills stay unstyled until the first setAppearance; "Read more" starts in the brand colour
// and is recoloured there too.
ThemePreview::ThemePreview(QWidget *parent)
    : QWidget(parent)
    , m_accentPills{pill(QStringLiteral("Selected category")), pill(QStringLiteral("₹240"))}
    , m_readMore(plainTextLabel(QStringLiteral("Read more"), appFont(12, 600), AppColor::brand))
    , m_backgroundPill(pill(QStringLiteral("Background preview")))
    , m_surfacePill(pill(QStringLiteral("Surface preview")))
{
    auto *box = new OutlinedBox(12);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    box->column()->addWidget(plainTextLabel(QStringLiteral("Accent preview"), appFont(14, 500), AppColor::text));
    box->column()->addSpacing(10);
    auto *accents = new QWidget;
    auto *accentFlow = new FlowLayout(accents, 8);
    accentFlow->setContentsMargins(0, 0, 0, 0);
    for (QLabel *accent : std::as_const(m_accentPills))
        accentFlow->addWidget(accent);
    // Without wrapping the label asks for its full text width, so the flow layout can place it as
    // one piece beside the pills.
    m_readMore->setWordWrap(false);
    accentFlow->addWidget(m_readMore);
    box->column()->addWidget(accents);
    box->column()->addSpacing(10);
    auto *surfaces = new QWidget;
    auto *surfaceFlow = new FlowLayout(surfaces, 8);
    surfaceFlow->setContentsMargins(0, 0, 0, 0);
    surfaceFlow->addWidget(m_backgroundPill);
    surfaceFlow->addWidget(m_surfacePill);
    box->column()->addWidget(surfaces);
    box->column()->addSpacing(8);
    box->column()->addWidget(plainTextLabel(QStringLiteral("Save changes, then refresh the guest menu to apply it there."),
                                            appFont(11), AppColor::mutedText));
}

// The accent pills have white text whatever the palette's text colour is, while the other two put
// the text colour on the background and surface colours. The soft, border and muted colours are
// not sampled, so editing them leaves the preview as it is.
void ThemePreview::setAppearance(const MenuAppearance &appearance)
{
    for (QLabel *accent : std::as_const(m_accentPills))
        accent->setStyleSheet(pillStyle(QStringLiteral("#ffffff"), appearance.primaryColor));
    m_readMore->setStyleSheet(QStringLiteral("color: %1;").arg(parseHexColor(appearance.primaryColor).name()));
    m_backgroundPill->setStyleSheet(pillStyle(appearance.textColor, appearance.backgroundColor));
    m_surfacePill->setStyleSheet(pillStyle(appearance.textColor, appearance.surfaceColor));
}

// Lays out and wires the parts but shows no appearance: until setAppearance runs, no card is
// selected and the colour fields have neither value nor fallback.
HotelThemeEditor::HotelThemeEditor(OnChanged onChanged, QWidget *parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_advanced(new QWidget)
    , m_expandIcon(new QLabel)
    , m_preview(new ThemePreview)
    , m_grid(new QWidget)
{
    auto *box = new OutlinedBox(16);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    QVBoxLayout *column = box->column();

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *iconTile = new QWidget;
    iconTile->setFixedSize(32, 32);
    // HexArgb keeps the alpha in the colour's name; the default format would drop it and give a
    // solid brand tile.
    iconTile->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                                .arg(AppColor::withOpacity(AppColor::brand, 0.1).name(QColor::HexArgb)));
    auto *iconLayout = new QVBoxLayout(iconTile);
    // Margins of 8 on each side of the 32 tile leave 32 - 16 = 16, the size of the icon.
    iconLayout->setContentsMargins(8, 8, 8, 8);
    iconLayout->addWidget(new IconView(paletteIcon, 16, AppColor::brand));
    header->addWidget(iconTile, 0, Qt::AlignTop);
    auto *headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(2);
    headerTexts->addWidget(plainTextLabel(QStringLiteral("Hotel Theme"), appFont(14, 500), AppColor::text));
    headerTexts->addWidget(plainTextLabel(QStringLiteral("Choose the style guests see, then set your brand accent colour."),
                                          appFont(12), AppColor::mutedText));
    header->addLayout(headerTexts, 1);
    column->addLayout(header);

    column->addSpacing(16);
    // The column rule is the same function presetColumns() uses: 419 wide gives one column, 420
    // gives two.
    auto *grid = new GridFlowLayout(&HotelThemeEditor::presetColumnsFor, [](int) { return 12; }, m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const MenuThemePreset &preset : menuThemePresets()) {
        // The handler copies the preset because it runs long after the loop variable is gone. The
        // new appearance is made from the preset alone, so colours the user had changed are not
        // carried over.
        auto *card = new ThemePresetCard(preset, [this, preset] { m_onChanged(MenuAppearance::fromPreset(preset)); });
        grid->addWidget(card);
        m_cards.append(card);
    }
    column->addWidget(m_grid);

    column->addSpacing(16);
    auto *colors = new QVBoxLayout;
    colors->setSpacing(12);
    colors->addWidget(addSlot(QStringLiteral("Accent Color"), &MenuAppearance::primaryColor, &MenuThemePreset::primary,
                              &MenuAppearanceColors::primaryColor));
    colors->addWidget(addSlot(QStringLiteral("Background Color"), &MenuAppearance::backgroundColor,
                              &MenuThemePreset::background, &MenuAppearanceColors::backgroundColor));
    column->addLayout(colors);
    column->addSpacing(12);

    auto *advancedBox = new OutlinedBox(12);
    auto *toggleRow = new TapArea;
    toggleRow->setOnTap([this] { toggleAdvanced(); });
    auto *toggleLayout = new QHBoxLayout(toggleRow);
    toggleLayout->setContentsMargins(0, 0, 0, 0);
    auto *toggleTexts = new QVBoxLayout;
    toggleTexts->setSpacing(2);
    toggleTexts->addWidget(plainTextLabel(QStringLiteral("Advanced palette"), appFont(14, 500), AppColor::text));
    toggleTexts->addWidget(plainTextLabel(QStringLiteral("Fine tune the menu surface, borders and text."), appFont(11),
                                          AppColor::mutedText));
    toggleLayout->addLayout(toggleTexts, 1);
    m_expandIcon->setPixmap(iconPixmap(expandMore, 20, AppColor::mutedText, devicePixelRatioF()));
    toggleLayout->addWidget(m_expandIcon, 0, Qt::AlignVCenter);
    advancedBox->column()->addWidget(toggleRow);
    auto *advancedFields = new QVBoxLayout(m_advanced);
    // The gap of 12 above the fields belongs to m_advanced itself, so it vanishes with the fields
    // when the palette is collapsed.
    advancedFields->setContentsMargins(0, 12, 0, 0);
    advancedFields->setSpacing(12);
    advancedFields->addWidget(addSlot(QStringLiteral("Surface"), &MenuAppearance::surfaceColor, &MenuThemePreset::surface,
                                      &MenuAppearanceColors::surfaceColor));
    advancedFields->addWidget(addSlot(QStringLiteral("Soft Accent"), &MenuAppearance::softColor, &MenuThemePreset::soft,
                                      &MenuAppearanceColors::softColor));
    advancedFields->addWidget(addSlot(QStringLiteral("Border"), &MenuAppearance::borderColor, &MenuThemePreset::border,
                                      &MenuAppearanceColors::borderColor));
    advancedFields->addWidget(addSlot(QStringLiteral("Text"), &MenuAppearance::textColor, &MenuThemePreset::text,
                                      &MenuAppearanceColors::textColor));
    advancedFields->addWidget(addSlot(QStringLiteral("Muted Text"), &MenuAppearance::mutedColor, &MenuThemePreset::muted,
                                      &MenuAppearanceColors::mutedColor));
    // toggleAdvanced reads this explicit hidden state, and the icon set above has to match it. The
    // hidden fields are still in m_slots, so they are updated and validated like the visible ones.
    m_advanced->hide();
    advancedBox->column()->addWidget(m_advanced);
    column->addWidget(advancedBox);
    column->addSpacing(12);
    column->addWidget(m_preview);
}

// Ties one field to one colour through three member pointers: where to read its value, where the
// preset keeps its fallback, and which change an edit sets. All three must mean the same colour,
// or a field would show one and alter another.
ColorField *HotelThemeEditor::addSlot(const QString &label, QString MenuAppearance::*color,
                                      QString MenuThemePreset::*fallback,
                                      std::optional<QString> MenuAppearanceColors::*change)
{
    auto *field = new ColorField(label, QString(), QString());
    // The object name is the key colorField() searches by, so labels must differ from one another;
    // with duplicates the first field added would win.
    field->setObjectName(label);
    // Only the edited colour is set among the changes. m_appearance is read at the time of the
    // edit: if an accent change were not passed back through setAppearance, a following background
    // edit would start from the old accent and lose the new one.
    field->setOnChanged([this, change](const QString &hex) {
        MenuAppearanceColors colors;
        colors.*change = hex;
        m_onChanged(m_appearance.copyWith(colors));
    });
    m_slots.append({field, color, fallback});
    return field;
}

// Card selection compares ids only, so a theme with custom colours still marks its preset, and an
// id that no card has leaves all cards unselected.
void HotelThemeEditor::setAppearance(const MenuAppearance &appearance)
{
    m_appearance = appearance;
    const MenuThemePreset &preset = menuThemePresetById(appearance.theme);
    for (ThemePresetCard *card : std::as_const(m_cards))
        card->setSelected(card->presetId() == appearance.theme);
    for (const Slot &slot : std::as_const(m_slots)) {
        // The fallback comes from the preset the theme names, the value from the appearance
        // itself, so the two differ once a colour is customised.
        slot.field->setFallback(preset.*slot.fallback);
        slot.field->setValue(appearance.*slot.color);
    }
    m_preview->setAppearance(appearance);
}

// Fields in the collapsed advanced palette count too, so the result can be false while the field
// at fault is out of sight.
bool HotelThemeEditor::coloursAreValid() const
{
    return std::ranges::all_of(m_slots, [](const Slot &slot) { return slot.field->errorText().isEmpty(); });
}

// The match is exact, including case, and an unknown label gives null.
ColorField *HotelThemeEditor::colorField(const QString &label) const
{
    for (const Slot &slot : m_slots) {
        if (slot.field->objectName() == label)
            return slot.field;
    }
    return nullptr;
}

// isHidden() tells only whether the palette itself was hidden. isVisible() would also be false
// while a parent is not shown, and a toggle at that moment could not close an open palette.
void HotelThemeEditor::toggleAdvanced()
{
    const bool open = m_advanced->isHidden();
    m_advanced->setVisible(open);
    m_expandIcon->setPixmap(iconPixmap(open ? expandLess : expandMore, 20, AppColor::mutedText, devicePixelRatioF()));
}

// Measures the grid and not the editor, whose width also includes the surrounding box.
int HotelThemeEditor::presetColumns() const
{
    return presetColumnsFor(m_grid->width());
}
