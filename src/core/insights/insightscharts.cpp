/*
 * Computes what the insights charts draw, as pure functions without shared state. For the trend
 * chart, buckets become points through trendPoints, curveSamplesFor picks a sample count from the
 * number of points, and smoothCurve bends the line; axis range, labels and tooltip come from the
 * same buckets. For the service mix, counts become rows, the largest row sets the scale, and each
 * bar is measured against it.
 */
#include "core/insights/insightscharts.h"

#include "core/insights/insightsrange.h"

#include <algorithm>
#include <cmath>

bool isTrendEmpty(const QList<TrendBucket> &buckets)
{
    return std::all_of(buckets.begin(), buckets.end(),
                       [](const TrendBucket &bucket) { return bucket.orders == 0 && bucket.requests == 0; });
}

double chartMaxY(const QList<TrendBucket> &buckets)
{
    qint64 largest = 0;
    for (const TrendBucket &bucket : buckets)
        largest = std::max({largest, bucket.orders, bucket.requests});
    // The fixed 1 keeps the axis from having no height when all counts are zero; a largest value
    // of 5 gives 6.
    return largest == 0 ? 1.0 : 1.2 * double(largest);
}

int trendLabelStep(qsizetype bucketCount)
{
    // Adding 5 before the division rounds up: 24 buckets give 4, 7 give 2. No buckets give 0,
    // which the clamp lifts to 1 so that the remainder in trendAxisLabel never divides by zero.
    const qsizetype step = (bucketCount + 5) / 6;
    return int(std::clamp<qsizetype>(step, 1, 1000));
}

QString trendAxisLabel(const QList<TrendBucket> &buckets, double x)
{
    if (!std::isfinite(x))
        return {};
    const double nearest = std::round(x);
    // The range is checked while the value is still a double, because converting one that does not
    // fit an integer is undefined.
    if (nearest < 0 || nearest >= double(buckets.size()))
        return {};
    const qsizetype index = qsizetype(nearest);
    return index % trendLabelStep(buckets.size()) == 0 ? buckets.at(index).label : QString();
}

QString busiestHoursAxisLabel(const QList<TrendBucket> &buckets, int index)
{
    if (index < 0 || index >= buckets.size() || index % 3 != 0)
        return {};
    return buckets.at(index).label;
}

QString trendSeriesName(TrendSeries series)
{
    return series == TrendSeries::orders ? QStringLiteral("Food orders") : QStringLiteral("Service requests");
}

qint64 trendValue(const TrendBucket &bucket, TrendSeries series)
{
    return series == TrendSeries::orders ? bucket.orders : bucket.requests;
}

QList<QPointF> trendPoints(const QList<TrendBucket> &buckets, TrendSeries series)
{
    QList<QPointF> points;
    points.reserve(buckets.size());
    for (qsizetype i = 0; i < buckets.size(); ++i)
        points.append(QPointF(double(i), double(trendValue(buckets.at(i), series))));
    return points;
}

QString trendTooltip(const TrendBucket &bucket, TrendSeries series)
{
    return bucket.label + u'\n' + trendSeriesName(series) + QStringLiteral(": ")
        + QString::number(trendValue(bucket, series));
}

QList<QPointF> smoothCurve(const QList<QPointF> &points, double smoothness, int samplesPerSegment)
{
    if (points.size() < 3 || samplesPerSegment <= 1)
        return points;
    QList<QPointF> curve;
    curve.reserve((points.size() - 1) * samplesPerSegment + 1);
    curve.append(points.first());
    const qsizetype last = points.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        const QPointF &start = points.at(i);
        const QPointF &end = points.at(i + 1);
        // Tangents from the neighbours, as a Catmull-Rom spline would take them.
        const QPointF before = points.at(std::max<qsizetype>(i - 1, 0));
        // At either end of the line the missing neighbour is replaced by the segment's own end
        // point.
        const QPointF after = points.at(std::min(i + 2, last));
        QPointF c1 = start + (end - before) * (smoothness / 2);
        QPointF c2 = end - (after - start) * (smoothness / 2);
        const double low = std::min(start.y(), end.y());
        const double high = std::max(start.y(), end.y());
        // Without the clamp a flat stretch would dip before a rise. For (0,0), (1,0), (2,10) at
        // smoothness 0.35, c2 of the first segment has y = 0 - 10 × 0.175 = -1.75, and is raised
        // to 0.
        c1.setY(std::clamp(c1.y(), low, high));
        c2.setY(std::clamp(c2.y(), low, high));
        // Starts at 1 because the point at t = 0 is already in the curve as the previous segment's
        // end. Three points at 12 samples give 25 points.
        for (int step = 1; step <= samplesPerSegment; ++step) {
            const double t = double(step) / samplesPerSegment;
            const double u = 1 - t;
            curve.append(start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + end * (t * t * t));
        }
    }
    return curve;
}

int curveSamplesFor(qsizetype pointCount)
{
    if (pointCount <= 1)
        return 1;
    // 30 points give 20, capped to 12; 100 give 6; 601 divide to 0 and are lifted to 1.
    return int(std::clamp<qsizetype>(600 / pointCount, 1, 12));
}

QList<ServiceMixRow> serviceMixRows(const CategoryCounts &mix)
{
    QList<ServiceMixRow> rows;
    // The fixed order decides the rows, so a category in the mix that it does not list gets no
    // bar.
    for (const QString &category : requestCategoryOrder())
        rows.append({category, mix.value(category, 0)});
    return rows;
}

qint64 serviceMixMax(const QList<ServiceMixRow> &rows)
{
    qint64 largest = 0;
    for (const ServiceMixRow &row : rows)
        largest = std::max(largest, row.count);
    return largest;
}

double serviceMixBarLength(qint64 count, qint64 max, double width)
{
    if (max <= 0 || count <= 0 || width <= 0)
        return 0;
    const double length = double(count) * width / double(max);
    // The width limit is applied last, so it wins over the minimum of 2. A count of 1 against 1000
    // in width 200 gives 0.2, drawn as 2.
    return std::min(std::max(length, 2.0), width);
}
