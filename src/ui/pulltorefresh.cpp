#include "ui/pulltorefresh.h"

#include "core/attach.h"
#include "ui/pullrefreshindicator.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
// A wheel notch (120) pulls a third of its angle, so it takes two notches to trigger and
// the last notch of a scroll that just reached the top does not refresh by itself.
constexpr qreal pullPerAngleUnit = 1.0 / 3.0;

qreal pullDelta(const QWheelEvent &event)
{
    if (!event.pixelDelta().isNull())
        return event.pixelDelta().y();
    return event.angleDelta().y() * pullPerAngleUnit;
}
} // namespace

PullToRefresh::PullToRefresh(QAbstractScrollArea *area, Action action, TimerService &timers)
    : QObject(area)
    , m_area(area)
    , m_action(std::move(action))
    , m_indicator(new PullRefreshIndicator(area))
    , m_release(timers)
{
    m_indicator->hide();
    area->viewport()->installEventFilter(this);
}

PullToRefresh::~PullToRefresh()
{
    // The indicator lives on the list, which may outlast this.
    delete m_indicator;
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport()) {
        if (event->type() == QEvent::Wheel)
            return handleWheel(static_cast<const QWheelEvent &>(*event));
        if (event->type() == QEvent::Resize)
            place();
    }
    return QObject::eventFilter(watched, event);
}

bool PullToRefresh::handleWheel(const QWheelEvent &event)
{
    if (m_refreshing)
        return false;
    if (event.phase() == Qt::ScrollEnd) {
        setPull(0);
        return false;
    }
    const qreal delta = pullDelta(event);
    const QScrollBar *bar = m_area->verticalScrollBar();
    // A fling that runs into the top is no pull: only the user's own scrolling counts.
    const bool pulling = delta > 0 && bar->value() == bar->minimum() && event.phase() != Qt::ScrollMomentum;
    if (!pulling) {
        setPull(0);
        return false;
    }
    setPull(m_pull + delta);
    if (m_pull >= pullThreshold)
        start();
    else
        m_release.start(releaseDelay, [this] { setPull(0); });
    return true;
}

void PullToRefresh::setPull(qreal pull)
{
    m_pull = pull;
    if (m_refreshing)
        return;
    if (m_pull <= 0) {
        m_release.stop();
        m_indicator->hide();
        return;
    }
    m_indicator->setProgress(m_pull / pullThreshold);
    place();
    m_indicator->show();
    m_indicator->raise();
}

void PullToRefresh::start()
{
    m_release.stop();
    m_refreshing = true;
    m_pull = 0;
    m_indicator->setProgress(1);
    m_indicator->setRefreshing(true);
    place();
    m_indicator->show();
    m_indicator->raise();
    attach(
        this, m_action(), [this] { finish(); },
        [this](std::exception_ptr failure) {
            finish();
            // Faults are logged on the way here; a backend failure has nobody else to show it.
            if (AttachDetail::isBackendFailure(failure))
                logUnhandledError(failure);
        });
}

void PullToRefresh::finish()
{
    m_refreshing = false;
    m_indicator->setRefreshing(false);
    m_indicator->hide();
}

void PullToRefresh::place()
{
    // The disc slides down from above the top as the pull grows and rests displacement
    // below the top while refreshing.
    const qreal progress = m_refreshing ? 1 : std::min(m_pull / pullThreshold, 1.0);
    const int discTop = int(-PullRefreshIndicator::discSize + progress * (displacement + PullRefreshIndicator::discSize));
    const QRect viewport = m_area->viewport()->geometry();
    m_indicator->move(viewport.left() + (viewport.width() - m_indicator->width()) / 2,
                      viewport.top() + discTop - PullRefreshIndicator::shadowMargin);
}
