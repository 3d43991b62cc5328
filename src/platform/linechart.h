#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class QWidget;

// A line chart drawn by the charts module (Qt Charts). Callers hand it finished points: the
// curve shapes, scales and labels are theirs, the module only draws.

struct LineChartSeries
{
    QColor colour;
    QList<QPointF> points;
};

// A label under the x axis at one x value.
struct LineChartLabel
{
    QString text;
    double x = 0;
};

struct LineChartData
{
    QList<LineChartSeries> series;
    QList<LineChartLabel> xLabels;
    double maxX = 1;
    double maxY = 1;
    double yTickInterval = 1;
    bool animated = false;
};

struct LineChartStyle
{
    QFont labelFont;
    QColor labelColour;
    QColor gridColour;
};

class LineChart
{
public:
    // The series index and the point of the line under the pointer; entered is false when the
    // pointer leaves the line.
    using HoverHandler = std::function<void(qsizetype series, QPointF point, bool entered)>;

    virtual ~LineChart() = default;

    // The chart's widget; deleting it deletes the chart.
    virtual QWidget *widget() = 0;
    virtual void setData(const LineChartData &data) = 0;
    virtual void setHoverHandler(HoverHandler handler) = 0;

    // What the chart draws now.
    virtual QList<QPointF> points(qsizetype series) const = 0;
    virtual bool isAnimated() const = 0;
};
