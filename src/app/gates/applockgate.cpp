#include "app/gates/applockgate.h"

#include <QVBoxLayout>

AppLockGate::AppLockGate(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}
