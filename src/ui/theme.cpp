/*
 * Turns the colour roles and type scale into fonts, a palette and a style sheet, and installs them
 * on the application. applyAppTheme() drives it: it stores the text scale, registers the fonts,
 * then sets style, palette, default font and style sheet in that order. The stored scale is shared
 * state that appFont() and the style sheet's px() read when called, so a font or sheet made
 * earlier keeps the scale it was made with. The colour helpers do not depend on the scale.
 */
#include "ui/theme.h"

#include "core/assets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QWidget>

namespace {

// 1.0 until applyAppTheme() sets it; a font built before that call is unscaled.
qreal g_textScale = 1.0;

// One row of the type scale: size in pixels before scaling, CSS weight, letter spacing in pixels,
// and whether the text takes the muted colour instead of the normal one.
struct TextStyleSpec
{
    qreal size;
    int weight;
    qreal letterSpacing;
    bool muted;
};

TextStyleSpec specOf(TextStyle style)
{
    switch (style) {
    case TextStyle::headlineLarge: return {30, 700, -0.3, false};
    case TextStyle::headlineMedium: return {26, 700, -0.26, false};
    case TextStyle::headlineSmall: return {24, 700, -0.24, false};
    case TextStyle::titleLarge: return {20, 600, 0, false};
    case TextStyle::titleMedium: return {18, 600, 0.15, false};
    case TextStyle::titleSmall: return {14, 600, 0.1, false};
    case TextStyle::bodyLarge: return {16, 400, 0.5, false};
    case TextStyle::bodyMedium: return {14, 400, 0.25, false};
    case TextStyle::bodySmall: return {12, 400, 0.4, true};
    case TextStyle::labelLarge: return {14, 500, 0.1, false};
    }
    // Reached only by a value outside the enum's named styles, as each of those has its own case;
    // it gives plain 14 px text.
    return {14, 400, 0, false};
}

QString css(const QColor &color)
{
    // An opaque colour becomes "#rrggbb". Otherwise alpha is written on the 0 to 255 scale that Qt
    // style sheets accept, not as the 0 to 1 fraction of web CSS: a tenth of full opacity comes
    // out as roughly 25.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// Sizes in the style sheet follow the text scale so fields grow with their text.
QString px(qreal size)
{
    // Rounded just as appFont() rounds, so both agree on a size: 14 at scale 1.3 is 18.2 and gives
    // "18px".
    return QString::number(qRound(size * g_textScale)) + QStringLiteral("px");
}

} // namespace

QColor AppColor::withOpacity(const QColor &color, qreal opacity)
{
    QColor result = color;
    // Multiplies the alpha the colour already has instead of replacing it: 0.6 on an opaque colour
    // gives 0.6, but on a half-transparent one 0.3.
    result.setAlphaF(float(color.alphaF() * opacity));
    return result;
}

qreal limitTextScale(qreal platformScale)
{
    // Caps from above only: 2.0 becomes 1.3 while 0.85 passes through. applyAppTheme() does not
    // call this, so its caller limits the scale first.
    return std::min(platformScale, maxTextScale);
}

QFont appFont(qreal pixelSize, int weight)
{
    QFont font(QString::fromLatin1(appFontFamily));
    // Qt rejects a pixel size of zero or less, so a tiny size or scale still ends at 1. For
    // example 12 at scale 1.3 is 15.6 and becomes 16.
    font.setPixelSize(std::max(1, qRound(pixelSize * g_textScale)));
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont textStyleFont(TextStyle style)
{
    const TextStyleSpec metrics = specOf(style);
    QFont font = appFont(metrics.size, metrics.weight);
    // The spacing is absolute pixels and is not multiplied by the text scale; a style with 0 keeps
    // the font's own default spacing.
    if (metrics.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, metrics.letterSpacing);
    return font;
}

QColor textStyleColor(TextStyle style)
{
    return specOf(style).muted ? AppColor::mutedText : AppColor::text;
}

void applyTextStyle(QWidget *widget, TextStyle style)
{
    widget->setFont(textStyleFont(style));
    // Starting from the widget's own palette keeps its other roles. Both text roles are set
    // because labels draw with WindowText, while text fields and item views draw with Text.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, textStyleColor(style));
    palette.setColor(QPalette::Text, textStyleColor(style));
    widget->setPalette(palette);
}

QPalette buildAppPalette()
{
    QPalette palette;
    // Writes the colour to the active, inactive and disabled groups alike, so a window does not
    // change its colours when it loses focus.
    const auto setAll = [&palette](QPalette::ColorRole role, const QColor &color) {
        palette.setColor(QPalette::All, role, color);
    };
    setAll(QPalette::Window, AppColor::pageBackground);
    setAll(QPalette::WindowText, AppColor::text);
    setAll(QPalette::Base, AppColor::surface);
    setAll(QPalette::AlternateBase, AppColor::pageBackground);
    setAll(QPalette::Text, AppColor::text);
    setAll(QPalette::PlaceholderText, AppColor::mutedText);
    setAll(QPalette::Button, AppColor::surface);
    setAll(QPalette::ButtonText, AppColor::text);
    setAll(QPalette::BrightText, AppColor::onBrand);
    setAll(QPalette::Highlight, AppColor::brand);
    setAll(QPalette::HighlightedText, AppColor::onBrand);
    setAll(QPalette::Link, AppColor::brand);
    setAll(QPalette::LinkVisited, AppColor::brandDark);
    setAll(QPalette::ToolTipBase, AppColor::inverseSurface);
    setAll(QPalette::ToolTipText, AppColor::onInverseSurface);
    setAll(QPalette::Light, AppColor::surface);
    setAll(QPalette::Midlight, AppColor::lightSurface);
    setAll(QPalette::Mid, AppColor::outline);
    setAll(QPalette::Dark, AppColor::mutedText);
    setAll(QPalette::Shadow, QColor(0, 0, 0, 60));
    // These must come after the setAll() calls, which also fill the disabled group and would
    // overwrite them.
    const QColor disabledText(0x98, 0xA2, 0xB3);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, AppColor::lightSurface);
    return palette;
}

// The result is a snapshot: px() reads the text scale while this runs, so a new scale needs a new
// sheet. In the field rules, border plus padding is the same at rest and on focus: 1 + 12 and 2 +
// 11 make 13 vertically, 1 + 15 and 2 + 14 make 16 horizontally. Qt does not re-evaluate a
// property selector by itself, so a widget whose error property changes after it was styled has to
// be polished again.
QString buildAppStyleSheet()
{
    const QString brand = css(AppColor::brand);
    const QString error = css(AppColor::error);
    const QString text = css(AppColor::text);
    const QString muted = css(AppColor::mutedText);
    const QString outline = css(AppColor::outline);
    const QString field = css(AppColor::fieldFill);
    const QString light = css(AppColor::lightSurface);

    // Text fields: filled, 12 rounded, the outline turns brand (thicker) on focus and error
    // red when the field is marked with the property error=true. Padding shrinks by the
    // extra border width so the text does not move on focus.
    QString sheet = QStringLiteral(R"(
QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit, QComboBox {
    background: %1; color: %2; border: 1px solid %3; border-radius: 12px;
    padding: 12px 15px; font-size: %4; selection-background-color: %5;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QDateEdit:focus, QTimeEdit:focus, QComboBox:focus {
    border: 2px solid %5; padding: 11px 14px;
}
QLineEdit[error="true"], QPlainTextEdit[error="true"], QTextEdit[error="true"], QComboBox[error="true"] {
    border: 1px solid %6;
}
QLineEdit[error="true"]:focus, QPlainTextEdit[error="true"]:focus, QTextEdit[error="true"]:focus {
    border: 2px solid %6;
}
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QComboBox:disabled {
    color: %7;
}
QComboBox::drop-down { border: none; width: 32px; }
QComboBox::down-arrow { image: url("%10"); width: 16px; height: 16px; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 0; border: none; }
QComboBox QAbstractItemView {
    background: white; border: 1px solid %3; border-radius: 10px; padding: 4px; outline: 0;
    selection-background-color: %8; selection-color: %2;
}
QMenu {
    background: white; border: 1px solid %3; border-radius: 10px; padding: 6px 0; color: %2;
    font-size: %4;
}
QMenu::item { padding: 10px 16px; border-radius: 6px; margin: 0 6px; }
QMenu::item:selected { background: %8; }
QMenu::separator { height: 1px; background: %3; margin: 6px 0; }
QToolTip { background: %2; color: white; border: none; border-radius: 6px; padding: 6px 8px; }
QCheckBox { spacing: 8px; color: %2; }
QCheckBox::indicator { width: 18px; height: 18px; border-radius: 4px; border: 2px solid %3; background: white; }
QCheckBox::indicator:checked { background: %5; border-color: %5; image: url("%11"); }
QProgressBar { background: %8; border: none; border-radius: 3px; max-height: 6px; color: transparent; }
QProgressBar::chunk { background: %5; border-radius: 3px; }
QTabBar::tab {
    background: transparent; color: %7; font-size: %4; font-weight: 500;
    padding: 10px 16px; border: none; border-bottom: 2px solid transparent;
}
QTabBar::tab:selected { color: %5; font-weight: 600; border-bottom: 2px solid %5; }
QTabWidget::pane { border: none; border-top: 1px solid %3; }
QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: #C5CCD6; border-radius: 3px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover { background: %7; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QListView, QTreeView, QTableView {
    background: white; border: 1px solid %3; border-radius: 10px; color: %2; outline: 0;
}
QListView::item { border-radius: 10px; padding: 8px; }
WidgetRowView { background: transparent; border: none; }
QListView::item:selected, QTreeView::item:selected, QTableView::item:selected { background: %8; color: %2; }
QHeaderView::section { background: %9; color: %7; border: none; border-bottom: 1px solid %3; padding: 8px; font-weight: 600; }
QFrame[divider="true"] { background: %3; border: none; max-height: 1px; min-height: 1px; }
QDialog { background: white; }
)");
    // The first arg() fills %1 to %9 in one pass in the order given, and the second fills the two
    // lowest markers left, %10 and %11. Arguments go to the lowest markers present, so removing a
    // marker's last use from the sheet would shift the later values. Both paths go in together, so
    // a "%1" inside one path is not taken for a marker.
    return sheet.arg(field, text, outline, px(14), brand, error, muted, css(AppColor::withOpacity(AppColor::brand, 0.1)), light)
        .arg(assetPath(QStringLiteral("icons/chevron-down.png")), assetPath(QStringLiteral("icons/check-white.png")));
}

bool loadAppFonts()
{
    // The static runs the lambda on the first call and keeps its answer, so later calls neither
    // register the fonts again nor retry a failed load. Qt's font database needs the application
    // object to exist by then.
    static const bool loaded = [] {
        bool ok = true;
        for (const char *file : {"PlusJakartaSans-400.ttf", "PlusJakartaSans-500.ttf",
                                 "PlusJakartaSans-600.ttf", "PlusJakartaSans-700.ttf"}) {
            // addApplicationFont() returns -1 on failure. It stands before "&& ok" so that the
            // remaining weights are still loaded after one has failed.
            ok = QFontDatabase::addApplicationFont(assetPath(QStringLiteral("fonts/") + QLatin1String(file))) >= 0 && ok;
        }
        // The icon font does not count towards the result, which reports on the text font alone.
        QFontDatabase::addApplicationFont(assetPath(QStringLiteral("fonts/MaterialIcons-Regular.ttf")));
        // A glyph the font lacks (the rupee sign in a partial copy, other scripts in names)
        // comes from a font that has it rather than as a box.
        QFont::insertSubstitutions(QString::fromLatin1(appFontFamily),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans")});
        return ok;
    }();
    return loaded;
}

void applyAppTheme(QApplication &application, qreal textScale)
{
    // Set first, because appFont() and buildAppStyleSheet() below both read it.
    g_textScale = textScale;
    loadAppFonts();
    // The application takes ownership of the style. Setting the palette after it keeps the
    // console's colours from giving way to the style's standard ones.
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(buildAppPalette());
    application.setFont(appFont(14));
    application.setStyleSheet(buildAppStyleSheet());
}

qreal appTextScale()
{
    return g_textScale;
}
