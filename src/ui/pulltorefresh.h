#pragma once

#include "platform/timerservice.h"
#include "ui/pullrefreshindicator.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QAbstractScrollArea;
class QWheelEvent;

// Pull-to-refresh for a scrolling list on the desktop: with the list at its top, scrolling
// further up (wheel or trackpad) pulls it; a pull past pullThreshold runs the action once and
// shows the indicator, displacement below the top, until the action's result completes. A
// pull that stops short is let go once the scrolling pauses or turns down.
class PullToRefresh : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<QCoro::Task<void>()>;

    static constexpr int pullThreshold = 80;
    static constexpr int displacement = 40;
    // A pull that sees no scrolling for this long is let go.
    static constexpr std::chrono::milliseconds releaseDelay{250};

    PullToRefresh(QAbstractScrollArea *area, Action action, TimerService &timers);
    ~PullToRefresh() override;

    bool isRefreshing() const { return m_refreshing; }
    PullRefreshIndicator *indicator() const { return m_indicator; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the event went into the pull and must not scroll the list.
    bool handleWheel(const QWheelEvent &event);
    void setPull(qreal pull);
    void start();
    void finish();
    void place();

    QAbstractScrollArea *m_area;
    Action m_action;
    QPointer<PullRefreshIndicator> m_indicator;
    Timer m_release;
    qreal m_pull = 0;
    bool m_refreshing = false;
};
