/*
 * Holds two widgets in one box layout and turns its direction as the width crosses a limit.
 */
#include "features/insights/insightstwopane.h"

#include <QBoxLayout>
#include <QResizeEvent>

InsightsTwoPane::InsightsTwoPane(QWidget *first, QWidget *second, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(24);
    // Equal stretch gives both the same share in either direction.
    m_layout->addWidget(first, 1);
    m_layout->addWidget(second, 1);
}

bool InsightsTwoPane::isSideBySide() const
{
    return m_layout->direction() == QBoxLayout::LeftToRight;
}

void InsightsTwoPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The limit is inclusive: 1024 is side by side, 1023 stacked.
    const auto direction = event->size().width() >= sideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction)
        m_layout->setDirection(direction);
}
