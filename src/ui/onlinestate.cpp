/*
 * Keeps the last known connectivity and passes on a report only when it differs.
 */
#include "ui/onlinestate.h"

#include "platform/connectivity.h"

OnlineState::OnlineState(Connectivity &connectivity, QObject *parent)
    : QObject(parent)
    , m_online(connectivity.isOnline())
{
    connect(&connectivity, &Connectivity::onlineChanged, this, &OnlineState::update);
}

void OnlineState::update(bool online)
{
    if (online == m_online)
        return;
    // Stored before the signal, so a slot calling isOnline() reads the new value.
    m_online = online;
    Q_EMIT changed(online);
}
