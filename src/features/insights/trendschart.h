#pragma once

#include "core/insights/insightscharts.h"
#include "ui/linechartview.h"

#include <QList>

// Orders and requests over the period as two smooth lines; hovering shows the bucket's
// figure of the line under the pointer.
class TrendsChartView : public LineChartView
{
    Q_OBJECT

public:
    explicit TrendsChartView(QWidget *parent = nullptr);

    void setBuckets(const QList<TrendBucket> &buckets);

    // The drawn curve of one series.
    QList<QPointF> curve(TrendSeries which) const;
    // The tooltip text for a point hovered on a series, empty off the buckets.
    QString tooltipAt(TrendSeries which, const QPointF &point) const;

    // Animating more points than this costs more than it shows.
    static constexpr qsizetype maxAnimatedPoints = 300;

private:
    QList<TrendBucket> m_buckets;
};

// A whole-number step for a value axis from 0 to maxY: about five lines.
double wholeTickInterval(double maxY);
