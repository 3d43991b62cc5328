#include "ui/pullrefreshindicator.h"

#include "ui/spinner.h"
#include "ui/theme.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr qreal arcSize = 20;
// The arc the spinner of the kit draws, so both read as the same indicator.
constexpr qreal fullSweep = 270;
} // namespace

PullRefreshIndicator::PullRefreshIndicator(QWidget *parent)
    : QWidget(parent)
    , m_rotation(new SpinnerRotation(this))
{
    setFixedSize(discSize + 2 * shadowMargin, discSize + 2 * shadowMargin);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_rotation, &SpinnerRotation::changed, this, qOverload<>(&QWidget::update));
}

void PullRefreshIndicator::setProgress(qreal progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void PullRefreshIndicator::setRefreshing(bool refreshing)
{
    m_refreshing = refreshing;
    m_rotation->setRunning(refreshing);
    update();
}

void PullRefreshIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(shadowMargin, shadowMargin, discSize, discSize);

    // A soft shadow of a few widening rings, a little below the disc.
    painter.setPen(Qt::NoPen);
    for (int ring = 3; ring >= 1; --ring) {
        painter.setBrush(AppColor::withOpacity(AppColor::text, 0.05));
        painter.drawEllipse(disc.translated(0, 1).adjusted(-ring, -ring, ring, ring));
    }
    painter.setBrush(AppColor::surface);
    painter.drawEllipse(disc);

    const qreal sweep = m_refreshing ? fullSweep : fullSweep * m_progress;
    if (sweep <= 0)
        return;
    // Pulling turns the arc a little as it grows; refreshing turns it steadily.
    const qreal angle = m_refreshing ? m_rotation->angle() : 180 * m_progress;
    QPen pen(AppColor::brand, strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF arc(disc.center() - QPointF(arcSize / 2, arcSize / 2), QSizeF(arcSize, arcSize));
    // Qt angles run counter-clockwise in 1/16 degrees; start at the top and run clockwise.
    painter.drawArc(arc, int((90 - angle) * 16), int(-sweep * 16));
}
