/*
 * Paints either a fraction of the track or a moving segment, depending on whether a progress value
 * is set. An endless animation supplies the segment's position and requests a repaint at each
 * step. Every change of progress or visibility goes through updateAnimation, which alone starts
 * and stops it.
 */
#include "ui/linearprogress.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

LinearProgress::LinearProgress(QWidget *parent)
    : QWidget(parent)
    , m_sweep(new QVariantAnimation(this))
{
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(1500);
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_sweepPosition = value.toReal();
        update();
    });
    updateAnimation();
}

void LinearProgress::setProgress(std::optional<double> progress)
{
    // Clamps before comparing, so 1.2 on a full bar counts as no change and causes no repaint.
    if (progress)
        progress = std::clamp(*progress, 0.0, 1.0);
    if (progress == m_progress)
        return;
    m_progress = progress;
    updateAnimation();
    update();
}

void LinearProgress::updateAnimation()
{
    const bool run = isIndeterminate() && isVisible();
    // A running sweep is left to go on; one that was stopped starts again from the left edge.
    if (run && m_sweep->state() != QAbstractAnimation::Running)
        m_sweep->start();
    else if (!run)
        m_sweep->stop();
}

void LinearProgress::showEvent(QShowEvent *event)
{
    // The animation is updated after the base handler, when isVisible tells the new state.
    QWidget::showEvent(event);
    updateAnimation();
}

void LinearProgress::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateAnimation();
}

void LinearProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = height() / 2.0;
    QPainterPath track;
    track.addRoundedRect(rect(), radius, radius);
    painter.fillPath(track, AppColor::withOpacity(AppColor::brand, 0.15));
    // Keeps the bar inside the rounded ends of the track, also while the segment is partly outside
    // it.
    painter.setClipPath(track);

    QRectF bar(rect());
    if (m_progress) {
        bar.setWidth(bar.width() * *m_progress);
    } else {
        // A segment of 40% of the track enters at the left and leaves at the right.
        const qreal segment = width() * 0.4;
        // On a width of 100 the segment is 40 wide: its left edge is at -40 for position 0, at 30
        // for 0.5 and at 100 for 1, so it is out of sight at both ends of a loop.
        bar = QRectF(-segment + (width() + segment) * m_sweepPosition, 0, segment, height());
    }
    QPainterPath fill;
    fill.addRoundedRect(bar, radius, radius);
    painter.fillPath(fill, AppColor::brand);
}
