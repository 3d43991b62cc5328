#pragma once

#include <QColor>
#include <QList>
#include <QString>

// Colours that carry meaning on the insights page.

struct SeriesColour
{
    QString name;
    QColor colour;
};

// "Food orders" and "Service requests", in legend order.
const QList<SeriesColour> &insightsSeriesColours();
// A request category's colour; the brand colour for a category of the hotel's own.
QColor departmentColour(const QString &category);
