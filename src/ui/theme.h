#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

// The console's one light theme: colour roles, text styles and the application-wide look
// (Fusion, one palette, one generated style sheet). Components that a style sheet cannot
// draw (shadows, pills, focus rings) paint themselves with these values.

namespace AppColor {
inline const QColor brand{0x5B, 0x54, 0xBB};
inline const QColor brandDark{0x40, 0x3A, 0x90};
inline const QColor onBrand{Qt::white};
inline const QColor error{0xC5, 0x20, 0x20};
inline const QColor errorDark{0xA1, 0x1A, 0x1A};
inline const QColor onError{Qt::white};
inline const QColor text{0x12, 0x1A, 0x2B};
inline const QColor mutedText{0x62, 0x6E, 0x84};
inline const QColor outline{0xDD, 0xE2, 0xE9};
inline const QColor pageBackground{0xF8, 0xFA, 0xFB};
inline const QColor surface{Qt::white};
inline const QColor lightSurface{0xEE, 0xF1, 0xF6};
inline const QColor fieldFill{0xF6, 0xF8, 0xFA};
inline const QColor inverseSurface{0x12, 0x1A, 0x2B};
inline const QColor onInverseSurface{Qt::white};

// color at the given opacity (0 to 1).
QColor withOpacity(const QColor &color, qreal opacity);
} // namespace AppColor

// The type scale of the console.
enum class TextStyle {
    headlineLarge,  // 30, 700
    headlineMedium, // 26, 700
    headlineSmall,  // 24, 700
    titleLarge,     // 20, 600
    titleMedium,    // 18, 600
    titleSmall,     // 14, 600
    bodyLarge,      // 16
    bodyMedium,     // 14
    bodySmall,      // 12, muted
    labelLarge,     // 14, 500
};

inline constexpr const char *appFontFamily = "Plus Jakarta Sans";
// Never scale text above this factor of its size, whatever the platform asks for.
inline constexpr qreal maxTextScale = 1.3;

// The platform's text scale limited to maxTextScale; smaller scales stay as they are.
qreal limitTextScale(qreal platformScale);

// The console's font at a size in logical pixels (before text scaling) and a CSS weight
// (400 regular, 500 medium, 600 semi-bold, 700 bold).
QFont appFont(qreal pixelSize, int weight = 400);
QFont textStyleFont(TextStyle style);
QColor textStyleColor(TextStyle style);
// Gives a label (or any widget drawing text) the style's font and colour.
void applyTextStyle(QWidget *widget, TextStyle style);

QPalette buildAppPalette();
QString buildAppStyleSheet();

// Registers the bundled fonts (once); false when the console's font could not be loaded,
// in which case text falls back to the platform's sans-serif font.
bool loadAppFonts();
// Installs the whole look on the application, with text scaled by textScale (already limited).
void applyAppTheme(QApplication &application, qreal textScale = 1.0);
// The scale text is drawn at, as set by applyAppTheme.
qreal appTextScale();
