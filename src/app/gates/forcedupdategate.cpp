#include "app/gates/forcedupdategate.h"

#include <QVBoxLayout>

ForcedUpdateGate::ForcedUpdateGate(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}
