/*
 * Lays out content and actions in one box layout whose direction follows the card's own width, not
 * the window's. resizeEvent() makes the switch, and paintEvent() draws the card behind the
 * children.
 */
#include "ui/rowcard.h"

#include "ui/screenwidth.h"
#include "ui/sectioncard.h"

#include <QBoxLayout>
#include <QPainter>

RowCard::RowCard(QWidget *content, QWidget *actions, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_actions(actions)
{
    // 17 is the inner margin of 16 plus the outline of 1.
    m_layout->setContentsMargins(17, 17, 17, 17);
    m_layout->setSpacing(12);
    m_layout->addWidget(content, 1);
    m_layout->addWidget(actions, 0, Qt::AlignVCenter);
}

void RowCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCardDecoration(painter, QRectF(rect()), 1, QColor(0xDD, 0xE2, 0xE9), false);
}

void RowCard::resizeEvent(QResizeEvent *event)
{
    const bool stacked = width() < compactWidthLimit;
    // The layout is touched just when the limit is crossed, as between 640 (side by side) and 639
    // (stacked).
    if (stacked != m_stacked) {
        m_stacked = stacked;
        m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        m_layout->setAlignment(m_actions, stacked ? Qt::AlignLeft : Qt::AlignVCenter);
    }
    QWidget::resizeEvent(event);
}
