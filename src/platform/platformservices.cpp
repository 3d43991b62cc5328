/*
 * Finds or creates the PlatformServices of a host view, kept as the view's child.
 */
#include "platform/platformservices.h"

#include <QWidget>

PlatformServices::PlatformServices(QObject *parent)
    : QObject(parent)
{
}

PlatformServices::~PlatformServices() = default;

PlatformServices &PlatformServices::of(QWidget *hostView)
{
    // Direct children only, so that services belonging to a nested view are not taken for this
    // one's.
    auto *services = hostView->findChild<PlatformServices *>(QString(), Qt::FindDirectChildrenOnly);
    if (!services)
        services = new PlatformServices(hostView);
    return *services;
}
