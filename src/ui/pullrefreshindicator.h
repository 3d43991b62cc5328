#pragma once

#include <QWidget>

class SpinnerRotation;

// The round indicator of pull-to-refresh: a white disc with a circular progress arc in the
// brand colour. While the list is pulled, the arc grows with the pull; while refreshing it
// turns.
class PullRefreshIndicator : public QWidget
{
    Q_OBJECT
public:
    static constexpr int discSize = 40;
    static constexpr qreal strokeWidth = 2.5;
    // The room around the disc that its shadow takes.
    static constexpr int shadowMargin = 4;

    explicit PullRefreshIndicator(QWidget *parent = nullptr);

    // How far the pull has gone towards triggering, 0 to 1.
    void setProgress(qreal progress);
    qreal progress() const { return m_progress; }
    void setRefreshing(bool refreshing);
    bool isRefreshing() const { return m_refreshing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_progress = 0;
    bool m_refreshing = false;
    SpinnerRotation *m_rotation;
};
