#pragma once

#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <array>
#include <optional>

// One of the built-in guest menu themes.
struct MenuThemePreset
{
    QString id;
    QString label;
    QString description;
    QString primary;
    QString background;
    QString surface;
    QString soft;
    QString border;
    QString text;
    QString muted;

    // The three colours shown on the preset's card: background, surface, primary.
    std::array<QString, 3> swatches() const { return {background, surface, primary}; }
};

// The five presets, "classic" first.
const QList<MenuThemePreset> &menuThemePresets();
// The preset with exactly this id (case counts); "classic" for any other text or none.
const MenuThemePreset &menuThemePresetById(const std::optional<QString> &id);

// "#" and six hexadecimal digits, letter case ignored, anchored at both ends (a trailing
// line break fails too).
const QRegularExpression &hexColorPattern();
// The value unchanged when it matches hexColorPattern, else the fallback (none as well).
QString hexColorOrDefault(const std::optional<QString> &value, const QString &fallback);

// The seven colours of a change to a MenuAppearance; those left unset stay as they were.
// Meant for designated initializers: copyWith({.primaryColor = colour}).
struct MenuAppearanceColors
{
    std::optional<QString> primaryColor = std::nullopt;
    std::optional<QString> backgroundColor = std::nullopt;
    std::optional<QString> surfaceColor = std::nullopt;
    std::optional<QString> softColor = std::nullopt;
    std::optional<QString> borderColor = std::nullopt;
    std::optional<QString> textColor = std::nullopt;
    std::optional<QString> mutedColor = std::nullopt;
};

// The guest menu's colours: a preset id and seven "#rrggbb" texts, kept as typed.
struct MenuAppearance
{
    QString theme;
    QString primaryColor;
    QString backgroundColor;
    QString surfaceColor;
    QString softColor;
    QString borderColor;
    QString textColor;
    QString mutedColor;

    // An unknown theme becomes "classic"; a colour that is no "#rrggbb" takes the preset's.
    static MenuAppearance fromJson(const QJsonObject &object);
    static MenuAppearance fromPreset(const MenuThemePreset &preset);

    // The eight keys theme, primaryColor, backgroundColor, surfaceColor, softColor,
    // borderColor, textColor, mutedColor (QJsonObject keeps no key order; none is needed).
    QJsonObject toJson() const;

    // The given colours replace the old ones; the theme never changes.
    MenuAppearance copyWith(const MenuAppearanceColors &colors) const;

    bool operator==(const MenuAppearance &) const = default;
};
