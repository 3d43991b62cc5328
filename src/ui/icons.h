#pragma once

#include <QColor>
#include <QPixmap>

class QPainter;
class QRectF;

// An icon of the bundled Material Icons font, drawn in any colour at any size.
struct AppIcon
{
    char16_t codepoint = 0;

    bool isNull() const { return codepoint == 0; }
    bool operator==(const AppIcon &) const = default;

    static constexpr AppIcon none() { return {}; }
};

namespace Icons {
inline constexpr AppIcon add{0xe145};
inline constexpr AppIcon addCircle{0xe147};
inline constexpr AppIcon arrowBack{0xe5c4};
inline constexpr AppIcon arrowForward{0xe5c8};
inline constexpr AppIcon calendar{0xe935};
inline constexpr AppIcon check{0xe5ca};
inline constexpr AppIcon close{0xe5cd};
inline constexpr AppIcon cloudOff{0xe2c1};
inline constexpr AppIcon deleteIcon{0xe872};
inline constexpr AppIcon download{0xf090};
inline constexpr AppIcon edit{0xe3c9};
inline constexpr AppIcon errorOutline{0xe001};
inline constexpr AppIcon expandMore{0xe5cf};
inline constexpr AppIcon fingerprint{0xe90d};
inline constexpr AppIcon inbox{0xe156};
inline constexpr AppIcon lockOutline{0xe899};
inline constexpr AppIcon print{0xe8ad};
inline constexpr AppIcon refresh{0xe5d5};
inline constexpr AppIcon search{0xe8b6};
inline constexpr AppIcon storefront{0xea12};
inline constexpr AppIcon systemUpdate{0xe62a};
inline constexpr AppIcon tune{0xe429};
inline constexpr AppIcon unfoldMore{0xe5d7};
inline constexpr AppIcon warningAmber{0xf083};
} // namespace Icons

// Draws icon centred in rect at size logical pixels.
void paintIcon(QPainter &painter, const QRectF &rect, AppIcon icon, qreal size, const QColor &color);
// The icon as a pixmap of size x size logical pixels (for item views and tool buttons).
QPixmap iconPixmap(AppIcon icon, int size, const QColor &color, qreal devicePixelRatio = 1.0);
