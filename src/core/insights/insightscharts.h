#pragma once

#include "core/models/insights.h"

#include <QList>
#include <QPointF>
#include <QString>

// The numbers and texts of the insights charts, apart from any drawing.

inline constexpr double trendSmoothness = 0.35;

// Whether there is nothing to draw: no buckets, or every one at zero.
bool isTrendEmpty(const QList<TrendBucket> &buckets);
// The top of the value axis: 1.2 times the largest value, or 1 when everything is zero.
double chartMaxY(const QList<TrendBucket> &buckets);
// How many buckets apart the time axis labels stand: a sixth of them rounded up, 1 to 1000.
int trendLabelStep(qsizetype bucketCount);
// The time axis label at position x: the nearest bucket's label on every step-th bucket,
// else nothing.
QString trendAxisLabel(const QList<TrendBucket> &buckets, double x);
// Busiest hours label every third bucket.
QString busiestHoursAxisLabel(const QList<TrendBucket> &buckets, int index);

enum class TrendSeries { orders, requests };

QString trendSeriesName(TrendSeries series);
qint64 trendValue(const TrendBucket &bucket, TrendSeries series);
// The bucket's points of one series: bucket i at x = i.
QList<QPointF> trendPoints(const QList<TrendBucket> &buckets, TrendSeries series);
// "12 Mar\nFood orders: 4".
QString trendTooltip(const TrendBucket &bucket, TrendSeries series);

// A smooth curve through points (x ascending), drawn as samplesPerSegment straight pieces
// between each pair. Each piece is a cubic whose control points stay within the y values of
// its two ends, so the curve never swings above or below its points.
QList<QPointF> smoothCurve(const QList<QPointF> &points, double smoothness, int samplesPerSegment);
// Enough samples for a smooth look, fewer the more points there are (one, a plain polyline,
// from about 600 points on).
int curveSamplesFor(qsizetype pointCount);

// One bar of the service mix.
struct ServiceMixRow
{
    QString category;
    qint64 count = 0;
};

// One row per category of requestCategoryOrder, counts from the mix (0 when absent).
QList<ServiceMixRow> serviceMixRows(const CategoryCounts &mix);
qint64 serviceMixMax(const QList<ServiceMixRow> &rows);
// A bar's length in width W: count × W / max, at least 2 for a count above 0, at most W.
double serviceMixBarLength(qint64 count, qint64 max, double width);
