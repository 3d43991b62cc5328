/*
 * Supplies the built-in colour sets for the guest menu and converts a menu's colours from and to
 * JSON. Reading picks a preset by the sent theme id, tests each sent colour against one shared
 * pattern and fills the gaps from that preset, so the result has a full set of colours. Changing
 * colours through copyWith makes a new value and runs no pattern test. The preset list and the
 * pattern are function-local statics, built on first use and handed out by const reference.
 */
#include "core/models/menutheme.h"

#include "core/models/json.h"

const QList<MenuThemePreset> &menuThemePresets()
{
    // The rows are positional and follow the field order of MenuThemePreset: id, label,
    // description, then primary, background, surface, soft, border, text and muted. Every field is
    // a QString, so two swapped colours still compile and show up only as a wrong look on screen.
    static const QList<MenuThemePreset> presets{
        {QStringLiteral("classic"), QStringLiteral("Classic Gold"), QStringLiteral("Warm, elegant, and restaurant-friendly."),
         QStringLiteral("#855300"), QStringLiteral("#fff8f4"), QStringLiteral("#fffdfb"), QStringLiteral("#fff1e5"),
         QStringLiteral("#e6cdb7"), QStringLiteral("#221a11"), QStringLiteral("#5d4a38")},
        {QStringLiteral("midnight"), QStringLiteral("Midnight Luxe"),
         QStringLiteral("Dark premium look for lounges and fine dining."), QStringLiteral("#c59a4a"),
         QStringLiteral("#11100e"), QStringLiteral("#1c1814"), QStringLiteral("#292117"), QStringLiteral("#3c3125"),
         QStringLiteral("#fff7ea"), QStringLiteral("#d7c6ad")},
        {QStringLiteral("fresh"), QStringLiteral("Fresh Green"),
         QStringLiteral("Clean and bright for cafes, healthy menus, and bakeries."), QStringLiteral("#2f7a34"),
         QStringLiteral("#f6fbf3"), QStringLiteral("#ffffff"), QStringLiteral("#eaf6e5"), QStringLiteral("#cfe5c8"),
         QStringLiteral("#172416"), QStringLiteral("#4f624b")},
        {QStringLiteral("rose"), QStringLiteral("Rose Dining"),
         QStringLiteral("Soft boutique styling for desserts and modern dining."), QStringLiteral("#a83f50"),
         QStringLiteral("#fff6f5"), QStringLiteral("#fffdfc"), QStringLiteral("#ffe9e8"), QStringLiteral("#efc8c5"),
         QStringLiteral("#2b1719"), QStringLiteral("#674549")},
        {QStringLiteral("stone"), QStringLiteral("Stone Grey"),
         QStringLiteral("Neutral, modern styling for minimalist menus and cafes."), QStringLiteral("#6b625a"),
         QStringLiteral("#f4f2ef"), QStringLiteral("#ffffff"), QStringLiteral("#ebe6e0"), QStringLiteral("#d1cac2"),
         QStringLiteral("#24201c"), QStringLiteral("#635d57")},
    };
    return presets;
}

const MenuThemePreset &menuThemePresetById(const std::optional<QString> &id)
{
    const QList<MenuThemePreset> &presets = menuThemePresets();
    if (id) {
        for (const MenuThemePreset &preset : presets) {
            if (preset.id == *id)
                return preset;
        }
    }
    // The fallback is whichever row stands first, so moving "classic" down the list would change
    // the default theme. front() also needs the list to have at least one row.
    return presets.front();
}

const QRegularExpression &hexColorPattern()
{
    // The character class names only a to f; the option is what lets "#FFF8F4" pass as well. The
    // short form "#fff" and eight-digit colours fail.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("#[0-9a-f]{6}")),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString hexColorOrDefault(const std::optional<QString> &value, const QString &fallback)
{
    // The optional is tested first, so *value is read only when it holds a text.
    if (value && hexColorPattern().match(*value).hasMatch())
        return *value;
    return fallback;
}

MenuAppearance MenuAppearance::fromJson(const QJsonObject &object)
{
    // The preset comes first because it supplies both the stored theme id and the fallback for
    // each colour. With theme "rose" and primaryColor "red", the result has theme "rose" and
    // primary "#a83f50". The reference points into the static list, so it stays valid.
    const MenuThemePreset &preset = menuThemePresetById(jsonNonEmptyString(object, QLatin1StringView("theme")));
    const auto color = [&object](const char *key, const QString &fallback) {
        return hexColorOrDefault(jsonNonEmptyString(object, QLatin1StringView(key)), fallback);
    };
    return {
        .theme = preset.id,
        .primaryColor = color("primaryColor", preset.primary),
        .backgroundColor = color("backgroundColor", preset.background),
        .surfaceColor = color("surfaceColor", preset.surface),
        .softColor = color("softColor", preset.soft),
        .borderColor = color("borderColor", preset.border),
        .textColor = color("textColor", preset.text),
        .mutedColor = color("mutedColor", preset.muted),
    };
}

MenuAppearance MenuAppearance::fromPreset(const MenuThemePreset &preset)
{
    return {
        .theme = preset.id,
        .primaryColor = preset.primary,
        .backgroundColor = preset.background,
        .surfaceColor = preset.surface,
        .softColor = preset.soft,
        .borderColor = preset.border,
        .textColor = preset.text,
        .mutedColor = preset.muted,
    };
}

QJsonObject MenuAppearance::toJson() const
{
    // fromJson reads these same eight keys. A key renamed on one side only would make the next
    // read drop the saved value and take the preset's.
    return {
        {QStringLiteral("theme"), theme},
        {QStringLiteral("primaryColor"), primaryColor},
        {QStringLiteral("backgroundColor"), backgroundColor},
        {QStringLiteral("surfaceColor"), surfaceColor},
        {QStringLiteral("softColor"), softColor},
        {QStringLiteral("borderColor"), borderColor},
        {QStringLiteral("textColor"), textColor},
        {QStringLiteral("mutedColor"), mutedColor},
    };
}

MenuAppearance MenuAppearance::copyWith(const MenuAppearanceColors &colors) const
{
    // Only an unset optional keeps the old colour; an empty text that is set counts as given and
    // replaces it.
    return {
        .theme = theme,
        .primaryColor = colors.primaryColor.value_or(primaryColor),
        .backgroundColor = colors.backgroundColor.value_or(backgroundColor),
        .surfaceColor = colors.surfaceColor.value_or(surfaceColor),
        .softColor = colors.softColor.value_or(softColor),
        .borderColor = colors.borderColor.value_or(borderColor),
        .textColor = colors.textColor.value_or(textColor),
        .mutedColor = colors.mutedColor.value_or(mutedColor),
    };
}
