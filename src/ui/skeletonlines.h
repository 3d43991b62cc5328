#pragma once

#include <QWidget>

// Placeholders while a list loads: count bars of the given height, 12 apart, filled
// #EEF1F6 with corner radius 12, as wide as the space given.
class SkeletonLines : public QWidget
{
    Q_OBJECT
public:
    SkeletonLines(int count, int lineHeight, QWidget *parent = nullptr);

    int count() const { return m_count; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    int m_lineHeight;
};
