/*
 * Holds the fixed colour tables of the insights charts, each built on the first call and kept, so
 * the returned list reference stays valid.
 */
#include "features/insights/insightscolours.h"

#include "ui/theme.h"

#include <QHash>

const QList<SeriesColour> &insightsSeriesColours()
{
    static const QList<SeriesColour> colours{
        {QStringLiteral("Food orders"), QColor(0x5B, 0x54, 0xBB)},
        {QStringLiteral("Service requests"), QColor(0x1B, 0xAF, 0x7A)},
    };
    return colours;
}

QColor departmentColour(const QString &category)
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("housekeeping"), QColor(0x5B, 0x54, 0xBB)},
        {QStringLiteral("maintenance"), QColor(0x1B, 0xAF, 0x7A)},
        {QStringLiteral("frontdesk"), QColor(0xED, 0xA1, 0x00)},
        {QStringLiteral("concierge"), QColor(0x00, 0x83, 0x00)},
    };
    // Keys match exactly, case included: "Housekeeping" or an empty category gets the brand
    // colour.
    return colours.value(category, AppColor::brand);
}
