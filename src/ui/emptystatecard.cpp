/*
 * Stacks an icon tile, the texts and an action slot in the card's content layout. The slot stays
 * hidden until setAction is called, so its top margin adds no gap to a card without an action.
 */
#include "ui/emptystatecard.h"

#include "ui/iconbadge.h"
#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyStateCard::EmptyStateCard(AppIcon icon, const QString &title, const QString &message, QWidget *parent)
    : SectionCard(parent)
    , m_actionSlot(new QWidget)
{
    setPadding(QMargins(24, 48, 24, 48));
    QVBoxLayout *layout = contentLayout();
    layout->addWidget(new IconBadge(icon, 64, 28, 16), 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(centredText(title, appFont(18, 600), AppColor::text));
    // The 6 px gap is added together with the message, so a card without one keeps no space for
    // it.
    if (!message.isEmpty()) {
        layout->addSpacing(6);
        layout->addWidget(centredText(message, appFont(14), AppColor::mutedText));
    }
    auto *slotLayout = new QVBoxLayout(m_actionSlot);
    slotLayout->setContentsMargins(0, 20, 0, 0);
    m_actionSlot->setVisible(false);
    layout->addWidget(m_actionSlot, 0, Qt::AlignHCenter);
}

void EmptyStateCard::setAction(QWidget *action)
{
    // Adds to the slot without removing anything: a second call puts its widget below the first.
    m_actionSlot->layout()->addWidget(action);
    m_actionSlot->setVisible(true);
}
