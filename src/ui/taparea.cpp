#include "ui/taparea.h"

#include <QMouseEvent>

TapArea::TapArea(QWidget *parent)
    : QWidget(parent)
{
}

void TapArea::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TapArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // A copy: the tap may replace the action or delete this widget.
        const auto onTap = m_onTap;
        onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
