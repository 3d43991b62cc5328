#pragma once

#include "platform/linechart.h"

#include <QChartView>

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

// The charts module's only service: lines on a value axis from 0 over labelled x positions.
class QtLineChart final : public QChartView, public LineChart
{
public:
    QtLineChart(const LineChartStyle &style, QWidget *parent);

    QWidget *widget() override { return this; }
    void setData(const LineChartData &data) override;
    void setHoverHandler(HoverHandler handler) override { m_hovered = std::move(handler); }
    QList<QPointF> points(qsizetype series) const override;
    bool isAnimated() const override;

private:
    QLineSeries *addSeries(qsizetype index);

    HoverHandler m_hovered;
    QList<QLineSeries *> m_series;
    QValueAxis *m_values;
    QCategoryAxis *m_labels;
};
