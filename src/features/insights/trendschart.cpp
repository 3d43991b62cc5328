#include "features/insights/trendschart.h"

#include "features/insights/insightscolours.h"
#include "ui/theme.h"

#include <QCategoryAxis>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>

namespace {

QLineSeries *lineSeries(const SeriesColour &colour)
{
    auto *series = new QLineSeries;
    series->setName(colour.name);
    QPen pen(colour.colour, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    series->setPen(pen);
    series->setPointsVisible(false);
    return series;
}

void styleAxis(QAbstractAxis *axis)
{
    axis->setLineVisible(false);
    axis->setLabelsFont(appFont(11));
    axis->setLabelsColor(AppColor::mutedText);
}

} // namespace

double wholeTickInterval(double maxY)
{
    const double rough = maxY / 5;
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
    : QChartView(parent)
    , m_orders(lineSeries(insightsSeriesColours().at(0)))
    , m_requests(lineSeries(insightsSeriesColours().at(1)))
    , m_values(new QValueAxis)
    , m_times(new QCategoryAxis)
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent"));
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 8, 8, 0));
    chart->setBackgroundRoundness(0);
    chart->setAnimationDuration(150);
    chart->addSeries(m_orders);
    chart->addSeries(m_requests);

    styleAxis(m_values);
    m_values->setLabelFormat(QStringLiteral("%d"));
    m_values->setTickType(QValueAxis::TicksDynamic);
    m_values->setTickAnchor(0);
    m_values->setGridLineColor(AppColor::outline);
    chart->addAxis(m_values, Qt::AlignLeft);

    styleAxis(m_times);
    m_times->setGridLineVisible(false);
    m_times->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(m_times, Qt::AlignBottom);

    for (QLineSeries *series : {m_orders, m_requests}) {
        series->attachAxis(m_values);
        series->attachAxis(m_times);
        const TrendSeries which = series == m_orders ? TrendSeries::orders : TrendSeries::requests;
        connect(series, &QLineSeries::hovered, this, [this, which](const QPointF &point, bool entered) {
            if (!entered) {
                QToolTip::hideText();
                return;
            }
            QToolTip::showText(QCursor::pos(), tooltipAt(which, point), this);
        });
    }
    setChart(chart);
}

QLineSeries *TrendsChartView::series(TrendSeries which) const
{
    return which == TrendSeries::orders ? m_orders : m_requests;
}

QString TrendsChartView::tooltipAt(TrendSeries which, const QPointF &point) const
{
    const double nearest = std::round(point.x());
    if (nearest < 0 || nearest >= double(m_buckets.size()))
        return {};
    return trendTooltip(m_buckets.at(qsizetype(nearest)), which);
}

void TrendsChartView::setBuckets(const QList<TrendBucket> &buckets)
{
    m_buckets = buckets;
    chart()->setAnimationOptions(buckets.size() > maxAnimatedPoints ? QChart::NoAnimation : QChart::SeriesAnimations);

    const int samples = curveSamplesFor(buckets.size());
    m_orders->replace(smoothCurve(trendPoints(buckets, TrendSeries::orders), trendSmoothness, samples));
    m_requests->replace(smoothCurve(trendPoints(buckets, TrendSeries::requests), trendSmoothness, samples));

    const double maxY = chartMaxY(buckets);
    m_values->setRange(0, maxY);
    m_values->setTickInterval(wholeTickInterval(maxY));

    // A label on every step-th bucket, as trendAxisLabel places them.
    for (const QString &label : m_times->categoriesLabels())
        m_times->remove(label);
    const int step = trendLabelStep(buckets.size());
    for (qsizetype i = 0; i < buckets.size(); i += step) {
        // Category labels must be unique; a repeated bucket label gets an invisible suffix.
        QString label = buckets.at(i).label;
        while (m_times->categoriesLabels().contains(label))
            label += QChar(0x200B);
        m_times->append(label, double(i));
    }
    m_times->setRange(0, std::max<double>(1, double(buckets.size() - 1)));
}
