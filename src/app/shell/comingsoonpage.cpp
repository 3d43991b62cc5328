#include "app/shell/comingsoonpage.h"

#include "ui/emptystate.h"

#include <QVBoxLayout>

ComingSoonPage::ComingSoonPage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new EmptyState(rocketLaunchIcon, tr("Coming soon"),
                                     tr("This section is still being built. It will appear here "
                                        "and on the web dashboard at the same time.")));
    layout->addStretch();
}
