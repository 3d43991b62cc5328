/*
 * Separates the drawing of an arc from the clock that turns it. SpinnerRotation stores each
 * animated angle before it emits changed(), so a repaint reads the new value. ButtonSpinner joins
 * the two and runs the clock only between its show and hide events, so a hidden spinner causes no
 * repaints.
 */
#include "ui/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

void paintSpinner(QPainter &painter, const QRectF &rect, const QColor &color, qreal angle)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Half of the 2-wide stroke lies outside the path, so the arc moves in by 1 to stay within
    // rect.
    const QRectF arc = rect.adjusted(1, 1, -1, -1);
    // Qt angles run counter-clockwise in 1/16 degrees.
    painter.drawArc(arc, int(-angle * 16), 270 * 16);
    painter.restore();
}

SpinnerRotation::SpinnerRotation(QObject *parent)
    : QObject(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(360.0);
    m_animation->setDuration(900);
    // Repeats until stopped; 360 and 0 look the same, so the wrap does not show.
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toReal();
        Q_EMIT changed();
    });
}

void SpinnerRotation::setRunning(bool running)
{
    if (running == isRunning())
        return;
    if (running)
        m_animation->start();
    else
        m_animation->stop();
}

bool SpinnerRotation::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

ButtonSpinner::ButtonSpinner(int size, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(color)
    , m_rotation(new SpinnerRotation(this))
{
    setFixedSize(size, size);
    connect(m_rotation, &SpinnerRotation::changed, this, qOverload<>(&QWidget::update));
}

void ButtonSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSpinner(painter, QRectF(rect()), m_color, m_rotation->angle());
}

void ButtonSpinner::showEvent(QShowEvent *event)
{
    m_rotation->setRunning(true);
    QWidget::showEvent(event);
}

void ButtonSpinner::hideEvent(QHideEvent *event)
{
    m_rotation->setRunning(false);
    QWidget::hideEvent(event);
}
