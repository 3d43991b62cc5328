/*
 * Turns a font's point size into a factor for scaling text.
 */
#include "app/textscale.h"

#include <QFontDatabase>

qreal platformTextScale()
{
#ifdef _WIN32
    return textScaleOf(QFontDatabase::systemFont(QFontDatabase::GeneralFont), 9.0);
#else
    return 1.0;
#endif
}

qreal textScaleOf(const QFont &platformFont, qreal standardPointSize)
{
    const qreal size = platformFont.pointSizeF();
    // A font sized in pixels reports -1 points, which gives no ratio. Otherwise 13.5 pt against 9
    // pt gives 1.5.
    if (size <= 0 || standardPointSize <= 0)
        return 1.0;
    return size / standardPointSize;
}
