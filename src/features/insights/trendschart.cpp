/*
 * Turns the period's buckets into the line chart's data and answers hovers with the text of the
 * nearest bucket. setBuckets keeps the buckets, smooths them into one curve per series and hands
 * curves, colours, axis limits and labels to setData in one go. The tooltips read the kept
 * buckets, not the curves, so both have to come from the same call.
 */
#include "features/insights/trendschart.h"

#include "features/insights/insightscolours.h"

#include <QCursor>
#include <QToolTip>

#include <cmath>

namespace {

// The series in the order the chart holds them, which is the legend's.
constexpr TrendSeries chartSeries[] = {TrendSeries::orders, TrendSeries::requests};

// Must agree with the order of chartSeries: the hover handler maps a position back through that
// array, and the colours are looked up by this index.
qsizetype indexOf(TrendSeries which)
{
    return which == TrendSeries::orders ? 0 : 1;
}

} // namespace

double wholeTickInterval(double maxY)
{
    // Aims at five steps and rounds the step up to 1, 2, 5 or 10 times a power of ten: maxY 120
    // gives 24, magnitude 10, and so a step of 50.
    const double rough = maxY / 5;
    // Small ranges stop here, which also keeps zero away from log10.
    if (rough <= 1)
        return 1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (rough <= factor * magnitude)
            return std::max(1.0, factor * magnitude);
    }
    return 10 * magnitude;
}

TrendsChartView::TrendsChartView(QWidget *parent)
    : LineChartView(parent)
{
    setHoverHandler([this](qsizetype series, QPointF point, bool entered) {
        if (!entered) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(), tooltipAt(chartSeries[series], point), this);
    });
}

QList<QPointF> TrendsChartView::curve(TrendSeries which) const
{
    return points(indexOf(which));
}

QString TrendsChartView::tooltipAt(TrendSeries which, const QPointF &point) const
{
    // A smoothed curve has points between buckets, so x 2.4 reads bucket 2.
    const double nearest = std::round(point.x());
    if (nearest < 0 || nearest >= double(m_buckets.size()))
        return {};
    return trendTooltip(m_buckets.at(qsizetype(nearest)), which);
}

void TrendsChartView::setBuckets(const QList<TrendBucket> &buckets)
{
    m_buckets = buckets;
    LineChartData data;
    data.animated = buckets.size() <= maxAnimatedPoints;
    const int samples = curveSamplesFor(buckets.size());
    for (const TrendSeries which : chartSeries) {
        data.series.append({insightsSeriesColours().at(indexOf(which)).colour,
                            smoothCurve(trendPoints(buckets, which), trendSmoothness, samples)});
    }
    data.maxY = chartMaxY(buckets);
    data.yTickInterval = wholeTickInterval(data.maxY);
    // A label on every step-th bucket, as trendAxisLabel places them.
    const int step = trendLabelStep(buckets.size());
    for (qsizetype i = 0; i < buckets.size(); i += step)
        data.xLabels.append({buckets.at(i).label, double(i)});
    // A single bucket would give a maximum of 0 and an axis without width.
    data.maxX = std::max<double>(1, double(buckets.size() - 1));
    setData(data);
}
