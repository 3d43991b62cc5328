#pragma once

#include "core/insights/insightscharts.h"

#include <QList>
#include <QWidget>

#include <optional>

// Orders and requests per hour of the day as pairs of bars, painted: it copes with as many
// buckets as the backend sends. Hovering a bar shows its figure.
class BusiestHoursChart : public QWidget
{
    Q_OBJECT

public:
    explicit BusiestHoursChart(QWidget *parent = nullptr);

    void setBuckets(const QList<TrendBucket> &buckets);
    const QList<TrendBucket> &buckets() const { return m_buckets; }

    struct Hit
    {
        qsizetype bucket;
        TrendSeries series;
    };
    // The bar under a point of the widget, if any.
    std::optional<Hit> barAt(const QPointF &point) const;
    QRectF barRect(qsizetype bucket, TrendSeries series) const;

    static constexpr int barWidth = 6;
    static constexpr int barGap = 2;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRectF plotRect() const;
    double slotWidth() const;

    QList<TrendBucket> m_buckets;
    double m_maxY = 1;
};
