#pragma once

#include <QColor>
#include <QGraphicsEffect>

// A solid ring around a widget's rounded shape, drawn outside the widget's own rectangle
// (as an outer shadow with no blur), so focus rings do not eat into the content and the
// widget keeps its size. Disabled while there is no ring, so nothing is redirected then.
class FocusRingEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit FocusRingEffect(QObject *parent = nullptr);

    // radius is the widget's corner radius; the ring follows it, grown by spread.
    void setRing(const QColor &color, qreal spread, qreal radius);
    void clearRing();

    QColor color() const { return m_color; }
    qreal spread() const { return m_spread; }

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    QColor m_color;
    qreal m_spread = 0;
    qreal m_radius = 0;
};
