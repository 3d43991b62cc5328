/*
 * Paints one horizontal bar per category, scaled against the largest count. setMix stores the rows
 * with their maximum and requests a repaint. Positions are worked out from the current widget size
 * whenever they are needed, so a resize leaves no stored geometry to refresh. paintEvent draws the
 * bars from barRect, so callers of that method get the painted rectangle.
 */
#include "features/insights/servicemixchart.h"

#include "core/format.h"
#include "features/insights/insightscolours.h"
#include "ui/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int gap = 8;

} // namespace

ServiceMixChart::ServiceMixChart(QWidget *parent)
    : QWidget(parent)
    , m_rows(serviceMixRows({}))
{
}

void ServiceMixChart::setMix(const CategoryCounts &mix)
{
    m_rows = serviceMixRows(mix);
    // Taken from the new rows, so it must follow their assignment; a maximum from older rows would
    // scale the bars wrongly.
    m_max = serviceMixMax(m_rows);
    update();
}

double ServiceMixChart::rowHeight() const
{
    // Without rows this returns 0 instead of dividing by zero.
    return m_rows.isEmpty() ? 0 : double(height()) / double(m_rows.size());
}

double ServiceMixChart::barSpace() const
{
    // A width of 300 leaves 300 - 100 - 8 - 8 - 32 = 152 for the bars; below 148 the result is
    // held at 0 rather than turning negative.
    return std::max(0, width() - labelWidth - gap - gap - countWidth);
}

QRectF ServiceMixChart::barRect(qsizetype row) const
{
    // Centres the bar in its row: at height 200 with 5 rows each row is 40 high, so row 2 starts
    // at 80 and its bar at 80 + 11 = 91. The row must be a valid index.
    const double top = rowHeight() * double(row) + (rowHeight() - barHeight) / 2;
    return QRectF(labelWidth + gap, top, serviceMixBarLength(m_rows.at(row).count, m_max, barSpace()), barHeight);
}

void ServiceMixChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont labelFont = appFont(13);
    const QFont countFont = appFont(13, 600);
    const QFontMetrics metrics(labelFont);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const double top = rowHeight() * double(i);
        const QRectF label(0, top, labelWidth, rowHeight());
        painter.setFont(labelFont);
        painter.setPen(AppColor::text);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(serviceCategoryLabel(m_rows.at(i).category), Qt::ElideRight, labelWidth));

        // Uses the same left edge, top and height as barRect, so the coloured bar lies exactly
        // over the start of its track.
        const QRectF track(labelWidth + gap, top + (rowHeight() - barHeight) / 2, barSpace(), barHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColor::lightSurface);
        painter.drawRoundedRect(track, 4, 4);
        const QRectF bar = barRect(i);
        if (bar.width() > 0) {
            painter.setBrush(departmentColour(m_rows.at(i).category));
            painter.drawRoundedRect(bar, 4, 4);
        }

        painter.setFont(countFont);
        painter.setPen(AppColor::text);
        painter.drawText(QRectF(width() - countWidth, top, countWidth, rowHeight()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(m_rows.at(i).count));
    }
}
