#pragma once

#include "core/insights/insightscharts.h"

#include <QChartView>
#include <QList>

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

// Orders and requests over the period as two smooth lines; hovering shows the bucket's
// figure of the line under the pointer.
class TrendsChartView : public QChartView
{
    Q_OBJECT

public:
    explicit TrendsChartView(QWidget *parent = nullptr);

    void setBuckets(const QList<TrendBucket> &buckets);

    QLineSeries *series(TrendSeries which) const;
    QValueAxis *valueAxis() const { return m_values; }
    QCategoryAxis *timeAxis() const { return m_times; }
    // The tooltip text for a point hovered on a series, empty off the buckets.
    QString tooltipAt(TrendSeries which, const QPointF &point) const;

    // Animating more points than this costs more than it shows.
    static constexpr qsizetype maxAnimatedPoints = 300;

private:
    QList<TrendBucket> m_buckets;
    QLineSeries *m_orders;
    QLineSeries *m_requests;
    QValueAxis *m_values;
    QCategoryAxis *m_times;
};

// A whole-number step for a value axis from 0 to maxY: about five lines.
double wholeTickInterval(double maxY);
