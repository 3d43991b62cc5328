/*
 * Centres a single notice in the page: equal stretches above and below share the spare height, so
 * it stays in the middle as the window is resized.
 */
#include "app/shell/comingsoonpage.h"

#include "ui/emptystate.h"

#include <QVBoxLayout>

ComingSoonPage::ComingSoonPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new EmptyState(rocketLaunchIcon, tr("Coming soon"),
                             tr("This section is still being built. It will appear here "
                                "and on the web dashboard at the same time.")))
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_state);
    layout->addStretch();
}
