/*
 * Draws line data with Qt Charts, keeping one QLineSeries for each line and reusing it from one
 * setData() to the next. The constructor sets up the chart and the two axes that all series share.
 * setData() then matches the number of series to the data, replaces their pens and points, and
 * rebuilds the x labels and both ranges. m_series runs parallel to the data, so a position in it
 * is the series index used by points() and the hover handler.
 */
#include "modules/charts/qtlinechart.h"

#include "platform/modules.h"

#include <QCategoryAxis>
#include <QLineSeries>
#include <QValueAxis>

namespace {

void styleAxis(QAbstractAxis *axis, const LineChartStyle &style)
{
    axis->setLineVisible(false);
    axis->setLabelsFont(style.labelFont);
    axis->setLabelsColor(style.labelColour);
}

} // namespace

QtLineChart::QtLineChart(const LineChartStyle &style, QWidget *parent)
    : QChartView(parent)
    , m_values(new QValueAxis)
    , m_labels(new QCategoryAxis)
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

    styleAxis(m_values, style);
    m_values->setLabelFormat(QStringLiteral("%d"));
    // Dynamic ticks are counted from the anchor by the interval set in setData(); with a fixed
    // tick count that interval would have no effect. An interval of 5 and a maximum of 12 gives 0,
    // 5 and 10.
    m_values->setTickType(QValueAxis::TicksDynamic);
    m_values->setTickAnchor(0);
    m_values->setGridLineColor(style.gridColour);
    chart->addAxis(m_values, Qt::AlignLeft);

    styleAxis(m_labels, style);
    m_labels->setGridLineVisible(false);
    // Puts each label at its x value; by default a category's label sits in the middle of its
    // range.
    m_labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(m_labels, Qt::AlignBottom);
    setChart(chart);
}

// The series has to be in the chart before axes can be attached to it, and without both axes its
// points would not follow their ranges.
QLineSeries *QtLineChart::addSeries(qsizetype index)
{
    auto *series = new QLineSeries;
    series->setPointsVisible(false);
    chart()->addSeries(series);
    series->attachAxis(m_values);
    series->attachAxis(m_labels);
    // The captured index stays right because setData() adds and removes series only at the end.
    // The handler is looked up at each event, so it can be set or replaced later.
    connect(series, &QLineSeries::hovered, this, [this, index](const QPointF &point, bool entered) {
        if (m_hovered)
            m_hovered(index, point, entered);
    });
    m_series.append(series);
    return series;
}

void QtLineChart::setData(const LineChartData &data)
{
    // Set before the points change, so this very update already follows the wish for animation.
    chart()->setAnimationOptions(data.animated ? QChart::SeriesAnimations : QChart::NoAnimation);
    while (m_series.size() > data.series.size())
        chart()->removeSeries(m_series.takeLast());
    for (qsizetype i = 0; i < data.series.size(); ++i) {
        QLineSeries *series = i < m_series.size() ? m_series.at(i) : addSeries(i);
        QPen pen(data.series.at(i).colour, 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        series->setPen(pen);
        series->replace(data.series.at(i).points);
    }

    m_values->setRange(0, data.maxY);
    m_values->setTickInterval(data.yTickInterval);

    // The old labels go first, since append() only adds. The new ones must come in ascending x,
    // because QCategoryAxis ignores a category that does not end beyond the last one.
    for (const QString &label : m_labels->categoriesLabels())
        m_labels->remove(label);
    for (const LineChartLabel &label : data.xLabels) {
        // Category labels must be unique; a repeated label gets an invisible suffix.
        QString text = label.text;
        // Three labels "Mon" end up with no, one and two suffix characters, which makes them
        // distinct but look alike.
        while (m_labels->categoriesLabels().contains(text))
            text += QChar(0x200B);
        m_labels->append(text, label.x);
    }
    m_labels->setRange(0, data.maxX);
}

// An index past the last series gives an empty list.
QList<QPointF> QtLineChart::points(qsizetype series) const
{
    return series < m_series.size() ? m_series.at(series)->points() : QList<QPointF>{};
}

bool QtLineChart::isAnimated() const
{
    return chart()->animationOptions().testFlag(QChart::SeriesAnimations);
}

// A C symbol carries no parameter types, so the assertion is what ties this signature to the one
// declared in Modules.
extern "C" Q_DECL_EXPORT LineChart *quorvaneCreateLineChart(const LineChartStyle &style, QWidget *parent)
{
    static_assert(std::is_same_v<decltype(&quorvaneCreateLineChart), Modules::CreateLineChart>);
    return new QtLineChart(style, parent);
}
