/*
 * Animates its own fixed width while keeping the child sidebar at the target size. A state change
 * switches the sidebar's content at once, and each animation step then resizes only the box, which
 * moves the page beside it.
 */
#include "app/shell/sidebarbox.h"

#include "app/shell/navsidebar.h"
#include "ui/theme.h"

#include <QPainter>
#include <QVariantAnimation>

SidebarBox::SidebarBox(NavSidebar *sidebar, QWidget *parent)
    : QWidget(parent)
    , m_sidebar(sidebar)
    , m_animation(new QVariantAnimation(this))
{
    m_sidebar->setParent(this);
    setFixedWidth(expandedWidth);
    m_animation->setDuration(300);
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_animation->setEasingCurve(easeOut);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setFixedWidth(value.toInt()); });
    placeSidebar();
}

void SidebarBox::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    // m_collapsed must be set by now, as placeSidebar() takes its width from targetWidth().
    m_sidebar->setCollapsed(collapsed);
    placeSidebar();
    m_animation->stop();
    // A hidden box jumps straight to its final width, so it never appears in mid-slide.
    if (!isVisible()) {
        setFixedWidth(targetWidth());
        return;
    }
    // Starting from the current width lets a reversal continue smoothly: toggled back at 150, it
    // grows from 150 to 256.
    m_animation->setStartValue(width());
    m_animation->setEndValue(targetWidth());
    m_animation->start();
}

int SidebarBox::targetWidth() const
{
    return m_collapsed ? collapsedWidth : expandedWidth;
}

void SidebarBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColor::surface);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), AppColor::outline);
}

void SidebarBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSidebar();
}

void SidebarBox::placeSidebar()
{
    m_sidebar->setGeometry(0, 0, targetWidth() - 1, height());
}
