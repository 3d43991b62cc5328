/*
 * Checks the menu theme model: the list of presets, lookup by id, the hex colour test, and
 * MenuAppearance with its JSON form. Qt Test treats a slot ending in _data as a table; its
 * namesake runs once per row and pulls the columns with QFETCH. Most tests follow one path: stored
 * JSON picks a preset by its theme, valid stored colours replace the preset's, and the result can
 * be written back. The slots share no mutable state, so they can run in any order.
 */
#include "core/models/menutheme.h"

#include "support/jsonfixture.h"

#include <QTest>

// Fixtures holding "#" are plain string literals: moc misreads raw strings that contain it.

class TestMenuTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presetsInOrder()
    {
        QStringList ids;
        QStringList labels;
        for (const MenuThemePreset &preset : menuThemePresets()) {
            ids.append(preset.id);
            labels.append(preset.label);
        }
        // List equality covers order as well as content, so adding, removing or moving a preset
        // fails here until both lists are updated.
        QCOMPARE(ids, QStringList({"classic", "midnight", "fresh", "rose", "stone"}));
        QCOMPARE(labels, QStringList({"Classic Gold", "Midnight Luxe", "Fresh Green", "Rose Dining", "Stone Grey"}));
    }

    // One row per preset. The seven colours travel as one list, and position alone ties each to
    // its field, so a row must keep the order in which presetColours() builds its lists.
    void presetColours_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("colours"); // primary, background, surface, soft, border, text, muted
        QTest::newRow("classic") << "classic" << "Warm, elegant, and restaurant-friendly."
                                 << QStringList{"#855300", "#fff8f4", "#fffdfb", "#fff1e5", "#e6cdb7", "#221a11", "#5d4a38"};
        QTest::newRow("midnight") << "midnight" << "Dark premium look for lounges and fine dining."
                                  << QStringList{"#c59a4a", "#11100e", "#1c1814", "#292117", "#3c3125", "#fff7ea", "#d7c6ad"};
        QTest::newRow("fresh") << "fresh" << "Clean and bright for cafes, healthy menus, and bakeries."
                               << QStringList{"#2f7a34", "#f6fbf3", "#ffffff", "#eaf6e5", "#cfe5c8", "#172416", "#4f624b"};
        QTest::newRow("rose") << "rose" << "Soft boutique styling for desserts and modern dining."
                              << QStringList{"#a83f50", "#fff6f5", "#fffdfc", "#ffe9e8", "#efc8c5", "#2b1719", "#674549"};
        QTest::newRow("stone") << "stone" << "Neutral, modern styling for minimalist menus and cafes."
                               << QStringList{"#6b625a", "#f4f2ef", "#ffffff", "#ebe6e0", "#d1cac2", "#24201c", "#635d57"};
    }
    void presetColours()
    {
        QFETCH(QString, id);
        QFETCH(QString, description);
        QFETCH(QStringList, colours);
        const MenuThemePreset &preset = menuThemePresetById(id);
        // An id that is not found yields classic, so a lost preset shows up here as a wrong id and
        // not further down as a puzzling colour mismatch.
        QCOMPARE(preset.id, id);
        QCOMPARE(preset.description, description);
        QCOMPARE(QStringList({preset.primary, preset.background, preset.surface, preset.soft, preset.border,
                              preset.text, preset.muted}),
                 colours);
        // Swatches run background, surface, primary, unlike the column order; for classic that is
        // #fff8f4, #fffdfb, #855300.
        const std::array<QString, 3> swatches{preset.background, preset.surface, preset.primary};
        QCOMPARE(preset.swatches(), swatches);

        // The expected list is used a second time: fromPreset() must carry the id into theme and
        // each colour into its own field. The seven values of a row all differ, so two swapped
        // fields cannot pass.
        const MenuAppearance appearance = MenuAppearance::fromPreset(preset);
        QCOMPARE(appearance.theme, id);
        QCOMPARE(QStringList({appearance.primaryColor, appearance.backgroundColor, appearance.surfaceColor,
                              appearance.softColor, appearance.borderColor, appearance.textColor,
                              appearance.mutedColor}),
                 colours);
    }

    // Ids match exactly, so "Rose" does not find rose. A null string and an empty optional are
    // different inputs to the lookup, and both end at classic.
    void presetById_data()
    {
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rose") << std::optional<QString>(QStringLiteral("rose")) << "rose";
        QTest::newRow("capitalised") << std::optional<QString>(QStringLiteral("Rose")) << "classic";
        QTest::newRow("unknown") << std::optional<QString>(QStringLiteral("neon")) << "classic";
        QTest::newRow("empty") << std::optional<QString>(QString()) << "classic";
        QTest::newRow("none") << std::optional<QString>() << "classic";
    }
    void presetById()
    {
        QFETCH(std::optional<QString>, id);
        QFETCH(QString, expected);
        QCOMPARE(menuThemePresetById(id).id, expected);
    }

    // The rows accept # with six hex digits and nothing shorter, longer or padded; letter case is
    // kept. The newline row matters because a regular expression ending in a plain $ also matches
    // just before a final newline.
    void hexColor_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower case") << std::optional<QString>(QStringLiteral("#a1b2c3")) << "#a1b2c3";
        QTest::newRow("upper case kept") << std::optional<QString>(QStringLiteral("#A1B2C3")) << "#A1B2C3";
        QTest::newRow("three digits") << std::optional<QString>(QStringLiteral("#abc")) << "#000000";
        QTest::newRow("eight digits") << std::optional<QString>(QStringLiteral("#a1b2c3d4")) << "#000000";
        QTest::newRow("no hash") << std::optional<QString>(QStringLiteral("a1b2c3")) << "#000000";
        QTest::newRow("blank around") << std::optional<QString>(QStringLiteral(" #a1b2c3")) << "#000000";
        QTest::newRow("trailing newline") << std::optional<QString>(QStringLiteral("#a1b2c3\n")) << "#000000";
        QTest::newRow("not hex") << std::optional<QString>(QStringLiteral("#a1b2cg")) << "#000000";
        QTest::newRow("colour name") << std::optional<QString>(QStringLiteral("red")) << "#000000";
        QTest::newRow("none") << std::optional<QString>() << "#000000";
    }
    void hexColor()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(QString, expected);
        QCOMPARE(hexColorOrDefault(value, QStringLiteral("#000000")), expected);
        // The expected column doubles as the verdict: anything but the fallback means the pattern
        // matched. A row with #000000 as valid input would therefore break this line.
        QCOMPARE(hexColorPattern().match(value.value_or(QString())).hasMatch(), expected != "#000000");
    }

    void missingAppearanceIsClassic()
    {
        QCOMPARE(MenuAppearance::fromJson(QJsonObject()), MenuAppearance::fromPreset(menuThemePresetById(std::nullopt)));
    }

    // Each colour is settled by itself, so one bad value does not discard the others. #AA0000 and
    // #010203 are kept, while the short form, the colour name, null and the number fall back to
    // rose, as does the muted colour that is not given.
    void storedColoursOverThePreset()
    {
        const MenuAppearance appearance = MenuAppearance::fromJson(jsonObject("{ "
            "\"theme\": \"rose\", \"primaryColor\": \"#AA0000\", \"backgroundColor\": \"#abc\", \"surfaceColor\": \"white\", "
            "\"softColor\": null, \"borderColor\": 123456, \"textColor\": \"#010203\"}"));
        const MenuThemePreset &rose = menuThemePresetById(QStringLiteral("rose"));
        QCOMPARE(appearance.theme, QStringLiteral("rose"));
        QCOMPARE(appearance.primaryColor, QStringLiteral("#AA0000"));
        QCOMPARE(appearance.backgroundColor, rose.background);
        QCOMPARE(appearance.surfaceColor, rose.surface);
        QCOMPARE(appearance.softColor, rose.soft);
        QCOMPARE(appearance.borderColor, rose.border);
        QCOMPARE(appearance.textColor, QStringLiteral("#010203"));
        QCOMPARE(appearance.mutedColor, rose.muted);
    }

    void badPrimaryTakesThePresets_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("three digits") << QByteArray("{\"theme\": \"rose\", \"primaryColor\": \"#a00\"}");
        QTest::newRow("colour name") << QByteArray(R"({"theme": "rose", "primaryColor": "crimson"})");
    }
    void badPrimaryTakesThePresets()
    {
        QFETCH(QByteArray, json);
        // This is rose's own primary; classic's #855300 would mean that the fallback ignored the
        // stored theme.
        QCOMPARE(MenuAppearance::fromJson(jsonObject(json.constData())).primaryColor, QStringLiteral("#a83f50"));
    }

    void unknownThemeWritesClassic_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("capitalised") << QByteArray("{\"theme\": \"Rose\", \"primaryColor\": \"#123456\"}");
        QTest::newRow("unknown word") << QByteArray("{\"theme\": \"sunset\", \"primaryColor\": \"#123456\"}");
        QTest::newRow("number") << QByteArray("{\"theme\": 3, \"primaryColor\": \"#123456\"}");
    }
    // An unknown theme changes only the base preset: the valid #123456 survives, while the
    // background comes from classic. Writing back gives classic, so the unrecognised name is lost
    // after a read and a write.
    void unknownThemeWritesClassic()
    {
        QFETCH(QByteArray, json);
        const MenuAppearance appearance = MenuAppearance::fromJson(jsonObject(json.constData()));
        QCOMPARE(appearance.theme, QStringLiteral("classic"));
        QCOMPARE(appearance.primaryColor, QStringLiteral("#123456"));
        QCOMPARE(appearance.backgroundColor, QStringLiteral("#fff8f4"));
        QCOMPARE(appearance.toJson().value(QStringLiteral("theme")).toString(), QStringLiteral("classic"));
    }

    void toJsonRoundTrip()
    {
        // All eight keys hold valid values, so no fallback hides a lost field. The primary is
        // midnight's own colour in upper case, so folding the case or taking the preset's value
        // would be noticed.
        const QJsonObject sent = jsonObject("{\"theme\": \"midnight\", \"primaryColor\": \"#C59A4A\", "
            "\"backgroundColor\": \"#000000\", \"surfaceColor\": \"#111111\", \"softColor\": \"#222222\", "
            "\"borderColor\": \"#333333\", \"textColor\": \"#ffffff\", \"mutedColor\": \"#cccccc\"}");
        const MenuAppearance appearance = MenuAppearance::fromJson(sent);
        QCOMPARE(appearance.toJson(), sent);
        QCOMPARE(MenuAppearance::fromJson(appearance.toJson()), appearance);
    }

    void copyWithReplacesOnlyGivenColours()
    {
        const MenuAppearance fresh = MenuAppearance::fromPreset(menuThemePresetById(QStringLiteral("fresh")));
        // Designated initialisers must follow the declaration order of the members. Those left out
        // stay unset, which copyWith() takes as keeping the current colour.
        const MenuAppearance changed = fresh.copyWith({.primaryColor = QStringLiteral("#101010"),
                                                       .mutedColor = QStringLiteral("#202020")});
        MenuAppearance expected = fresh;
        expected.primaryColor = QStringLiteral("#101010");
        expected.mutedColor = QStringLiteral("#202020");
        QCOMPARE(changed, expected);
        QCOMPARE(changed.theme, QStringLiteral("fresh"));
        QCOMPARE(fresh.copyWith({}), fresh);
    }
};

QTEST_GUILESS_MAIN(TestMenuTheme)
#include "tst_menutheme.moc"
