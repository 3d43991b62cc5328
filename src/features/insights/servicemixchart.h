#pragma once

#include "core/insights/insightscharts.h"

#include <QWidget>

// Requests by department: one row per category with its bar and count, painted.
class ServiceMixChart : public QWidget
{
    Q_OBJECT

public:
    explicit ServiceMixChart(QWidget *parent = nullptr);

    void setMix(const CategoryCounts &mix);
    const QList<ServiceMixRow> &rows() const { return m_rows; }
    // The bar of row i as painted at the current size.
    QRectF barRect(qsizetype row) const;

    static constexpr int labelWidth = 100;
    static constexpr int countWidth = 32;
    static constexpr int barHeight = 18;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double rowHeight() const;
    double barSpace() const;

    QList<ServiceMixRow> m_rows;
    qint64 m_max = 0;
};
