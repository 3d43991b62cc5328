/*
 * Paints a rounded shape behind the widget, larger by the spread on each side, then the widget
 * itself on top, so only the rim shows.
 */
#include "ui/focusring.h"

#include <QPainter>
#include <QPainterPath>

FocusRingEffect::FocusRingEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
    setEnabled(false);
}

void FocusRingEffect::setRing(const QColor &color, qreal spread, qreal radius)
{
    // Values survive clearRing(), so equal ones may be skipped only while the effect is enabled.
    if (isEnabled() && color == m_color && spread == m_spread && radius == m_radius)
        return;
    m_color = color;
    m_spread = spread;
    m_radius = radius;
    setEnabled(true);
    // The spread changes the area the effect covers, and Qt has to learn of it before repainting.
    updateBoundingRect();
    update();
}

void FocusRingEffect::clearRing()
{
    setEnabled(false);
}

QRectF FocusRingEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.adjusted(-m_spread, -m_spread, m_spread, m_spread);
}

void FocusRingEffect::draw(QPainter *painter)
{
    const QRectF shape = sourceBoundingRect(Qt::LogicalCoordinates);
    const QRectF ring = shape.adjusted(-m_spread, -m_spread, m_spread, m_spread);
    // A 40 by 40 widget with radius 20 and spread 2 gets a 44 by 44 ring with radius 22; larger
    // radii are capped there, at half the shorter side.
    const qreal radius = std::min(m_radius + m_spread, std::min(ring.width(), ring.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(ring, radius, radius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, m_color);
    painter->restore();
    drawSource(painter);
}
