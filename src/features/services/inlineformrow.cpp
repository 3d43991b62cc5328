/*
 * Turns one box layout between row and column as the width crosses rowWidth. Each resize passes
 * through applyWidth, which returns early unless the mode changes, so the layout is not disturbed
 * while the user drags the window edge.
 */
#include "features/services/inlineformrow.h"

#include <QBoxLayout>
#include <QResizeEvent>

InlineFormRow::InlineFormRow(QWidget *field, QWidget *companion, QWidget *button, QWidget *parent)
    : QWidget(parent)
    , m_companion(companion)
    , m_button(button)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    m_layout->addWidget(field, 1, Qt::AlignBottom);
    if (companion)
        m_layout->addWidget(companion, 0, Qt::AlignBottom);
    m_layout->addWidget(button, 0, Qt::AlignBottom);
    // Starts as a column: m_stacked is still false, so this call takes effect and sets the
    // column's widths and policies before the first resize.
    applyWidth(0);
}

void InlineFormRow::resizeEvent(QResizeEvent *event)
{
    applyWidth(event->size().width());
    QWidget::resizeEvent(event);
}

void InlineFormRow::applyWidth(int width)
{
    // 619 gives the column, 620 the row.
    const bool stacked = width < rowWidth;
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const Qt::Alignment alignment = stacked ? Qt::Alignment() : Qt::AlignBottom;
    for (int i = 0; i < m_layout->count(); ++i)
        m_layout->setAlignment(m_layout->itemAt(i)->widget(), alignment);
    if (m_companion) {
        // Equal minimum and maximum pin the companion at 190 in the row; the column has to lift
        // both limits again.
        m_companion->setMinimumWidth(stacked ? 0 : companionWidth);
        m_companion->setMaximumWidth(stacked ? QWIDGETSIZE_MAX : companionWidth);
    }
    m_button->setSizePolicy(stacked ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}
