/*
 * Draws two bars per time bucket, orders and requests, over a grid with whole-number labels, and
 * names the bar under the mouse in a tooltip. setBuckets stores the data and its top value; the
 * geometry is worked out from these and the current size whenever it is needed. Painting and hit
 * testing both go through barRect, so the tooltip matches what is drawn.
 */
#include "features/insights/busiesthourschart.h"

#include "features/insights/insightscolours.h"
#include "features/insights/trendschart.h"
#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace {

constexpr int leftSpace = 32;
constexpr int bottomSpace = 24;
constexpr int topSpace = 8;

// A bar with its top corners rounded.
QPainterPath topRoundedBar(const QRectF &rect)
{
    // The radius is held to half the width and to the height, so the curves never cross or reach
    // below the base. A bar 4 wide and 10 high gets 2; one only 1 high gets 1.
    const qreal radius = std::min(rect.width() / 2, std::min(3.0, rect.height()));
    QPainterPath path;
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + radius);
    path.quadTo(rect.topLeft(), QPointF(rect.left() + radius, rect.top()));
    path.lineTo(rect.right() - radius, rect.top());
    path.quadTo(rect.topRight(), QPointF(rect.right(), rect.top() + radius));
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace

BusiestHoursChart::BusiestHoursChart(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is pressed, and hovering would
    // show no tooltip.
    setMouseTracking(true);
}

void BusiestHoursChart::setBuckets(const QList<TrendBucket> &buckets)
{
    m_buckets = buckets;
    // Bars and grid lines are both scaled by this value and divide by it, so it must be above
    // zero.
    m_maxY = chartMaxY(buckets);
    update();
}

QRectF BusiestHoursChart::plotRect() const
{
    // A widget of 400 by 200 leaves a plot of 368 by 168. A widget smaller than the margins gives
    // an empty plot, not a negative size.
    return QRectF(leftSpace, topSpace, std::max(0, width() - leftSpace), std::max(0, height() - topSpace - bottomSpace));
}

double BusiestHoursChart::slotWidth() const
{
    return m_buckets.isEmpty() ? 0 : plotRect().width() / double(m_buckets.size());
}

QRectF BusiestHoursChart::barRect(qsizetype bucket, TrendSeries series) const
{
    const QRectF plot = plotRect();
    const double slot = slotWidth();
    // Bars shrink with their slot when the buckets are too many for 6 + 2 + 6 each.
    const bool roomy = slot >= 2 * barWidth + barGap;
    // In a slot of 10 the bars are 4 wide with a gap of 1, so the pair takes 9 and stays inside
    // its slot.
    const double width = roomy ? barWidth : slot * 0.4;
    const double gap = roomy ? barGap : slot * 0.1;
    const double centre = plot.left() + slot * (double(bucket) + 0.5);
    const double left = series == TrendSeries::orders ? centre - gap / 2 - width : centre + gap / 2;
    const double value = double(trendValue(m_buckets.at(bucket), series));
    const double height = plot.height() * value / m_maxY;
    return QRectF(left, plot.bottom() - height, width, height);
}

std::optional<BusiestHoursChart::Hit> BusiestHoursChart::barAt(const QPointF &point) const
{
    const double slot = slotWidth();
    if (slot <= 0 || !plotRect().contains(point))
        return std::nullopt;
    // A point on the plot's right edge still counts as inside and would give an index one past the
    // end, so it is held to the last bucket.
    const qsizetype bucket = std::min(qsizetype((point.x() - plotRect().left()) / slot), m_buckets.size() - 1);
    for (const TrendSeries series : {TrendSeries::orders, TrendSeries::requests}) {
        const QRectF bar = barRect(bucket, series);
        // Only x is compared, so the space above a bar counts as well and a very low bar is easy
        // to hit. A bar without height never matches.
        if (point.x() >= bar.left() && point.x() <= bar.right() && bar.height() > 0)
            return Hit{bucket, series};
    }
    return std::nullopt;
}

void BusiestHoursChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();

    // Horizontal grid lines with whole-number labels on the left.
    painter.setFont(appFont(11));
    const double interval = wholeTickInterval(m_maxY);
    // The small allowance keeps the top line if rounding in the added steps lands just above
    // m_maxY. The interval must be above zero for the loop to end.
    for (double value = 0; value <= m_maxY + 1e-9; value += interval) {
        const double y = plot.bottom() - plot.height() * value / m_maxY;
        painter.setPen(QPen(AppColor::outline, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(AppColor::mutedText);
        painter.drawText(QRectF(0, y - 8, leftSpace - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(qint64(value)));
    }

    const QList<SeriesColour> &colours = insightsSeriesColours();
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < m_buckets.size(); ++i) {
        for (const TrendSeries series : {TrendSeries::orders, TrendSeries::requests}) {
            const QRectF bar = barRect(i, series);
            if (bar.height() <= 0)
                continue;
            painter.setBrush(colours.at(series == TrendSeries::orders ? 0 : 1).colour);
            painter.drawPath(topRoundedBar(bar));
        }
    }

    painter.setFont(appFont(10));
    painter.setPen(AppColor::mutedText);
    const double slot = slotWidth();
    // Every third bucket gets a label: 24 buckets give eight, at 0, 3 and so on up to 21. The text
    // box is 60 wide around the slot's centre, so a label may be wider than its slot.
    for (qsizetype i = 0; i < m_buckets.size(); i += 3) {
        const double centre = plot.left() + slot * (double(i) + 0.5);
        painter.drawText(QRectF(centre - 30, plot.bottom() + 4, 60, bottomSpace - 4), Qt::AlignHCenter | Qt::AlignTop,
                         busiestHoursAxisLabel(m_buckets, int(i)));
    }
}

void BusiestHoursChart::mouseMoveEvent(QMouseEvent *event)
{
    const std::optional<Hit> hit = barAt(event->position());
    if (hit)
        QToolTip::showText(event->globalPosition().toPoint(), trendTooltip(m_buckets.at(hit->bucket), hit->series), this);
    else
        QToolTip::hideText();
}

void BusiestHoursChart::leaveEvent(QEvent *)
{
    // No more move events come once the mouse has left, so the tooltip has to be hidden here.
    QToolTip::hideText();
}
