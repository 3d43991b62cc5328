/*
 * Turns raw mouse events into two signals. A left press stores its point and emits pointerDown();
 * moves are then measured from that point until the distance asks for a drag. The stored point is
 * also the armed flag, so moves without it are ignored.
 */
#include "features/menu_items/reorderdraghandle.h"

#include "features/menu_items/menuitemicons.h"
#include "ui/theme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ReorderDragHandle::ReorderDragHandle(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::OpenHandCursor);
    setToolTip(QStringLiteral("Drag to reorder"));
    setAccessibleName(QStringLiteral("Drag to reorder"));
    setFixedSize(sizeHint());
}

void ReorderDragHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath chip;
    chip.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(chip, AppColor::withOpacity(AppColor::pageBackground, 0.8));
    paintIcon(painter, QRectF(6, 6, 16, 16), MenuItemIcons::dragIndicator, 16, AppColor::mutedText);
}

void ReorderDragHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressedAt = event->position().toPoint();
    Q_EMIT pointerDown();
}

void ReorderDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    // The Manhattan length adds both axes: with a start distance of 10, 6 across and 4 down is
    // enough.
    if ((event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarmed before the signal, so one press asks for one drag at most, even if a slot handles
    // more mouse events.
    m_pressedAt.reset();
    Q_EMIT dragRequested();
}

void ReorderDragHandle::mouseReleaseEvent(QMouseEvent *)
{
    m_pressedAt.reset();
}
