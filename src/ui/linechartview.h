#pragma once

#include "platform/linechart.h"

#include <QWidget>

// A line chart in the kit's style. Qt Charts lives in the charts module, which the first chart
// loads; where it cannot be loaded the view says so in one muted line.
class LineChartView : public QWidget
{
    Q_OBJECT

public:
    // A chart from the charts module of the data folder.
    explicit LineChartView(QWidget *parent = nullptr);
    // A chart from the module file at modulePath.
    explicit LineChartView(const QString &modulePath, QWidget *parent = nullptr);

    bool isAvailable() const { return m_chart != nullptr; }
    // The chart's widget, null without the module.
    QWidget *chartWidget() const;

    void setData(const LineChartData &data);
    void setHoverHandler(LineChart::HoverHandler handler);
    QList<QPointF> points(qsizetype series) const;
    bool isAnimated() const;

private:
    // Owned by its widget, a child of this view.
    LineChart *m_chart = nullptr;
};
