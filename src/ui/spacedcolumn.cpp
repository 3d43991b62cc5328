/*
 * Stacks widgets in a vertical layout without margins and tells whether one of them takes up room.
 */
#include "ui/spacedcolumn.h"

#include <QVBoxLayout>

SpacedColumn::SpacedColumn(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);
}

void SpacedColumn::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

bool SpacedColumn::hasEntries() const
{
    for (int i = 0; i < m_layout->count(); ++i) {
        // Hidden widgets stay in the layout as empty items, so count() alone would not do.
        if (!m_layout->itemAt(i)->isEmpty())
            return true;
    }
    return false;
}
