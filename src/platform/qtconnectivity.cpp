/*
 * Loads the network backend at the first isOnline(), reads its reachability and from then on
 * follows its change signal. Until then, or without a backend, the state stays at its initial true
 * and onlineChanged() is not emitted.
 */
#include "platform/qtconnectivity.h"

std::unique_ptr<QtConnectivity> QtConnectivity::withDefaultBackend()
{
    return std::make_unique<QtConnectivity>([]() -> QNetworkInformation * {
        return QNetworkInformation::loadDefaultBackend() ? QNetworkInformation::instance() : nullptr;
    });
}

QtConnectivity::QtConnectivity(BackendLoader loadBackend, QObject *parent)
    : Connectivity(parent)
    , m_loadBackend(std::move(loadBackend))
{
}

bool QtConnectivity::isOnline()
{
    // exchange() empties the loader before it runs, so it is called at most once, even when it
    // gives null.
    if (m_loadBackend)
        follow(std::exchange(m_loadBackend, {})());
    return m_online;
}

void QtConnectivity::follow(QNetworkInformation *information)
{
    if (!information)
        return;
    m_online = isOnlineFor(information->reachability());
    connect(information, &QNetworkInformation::reachabilityChanged, this, &QtConnectivity::update);
}

bool QtConnectivity::isOnlineFor(QNetworkInformation::Reachability reachability)
{
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

void QtConnectivity::update(QNetworkInformation::Reachability reachability)
{
    const bool online = isOnlineFor(reachability);
    // A step from Local to Online reachability is online both times and gives no signal.
    if (online == m_online)
        return;
    m_online = online;
    Q_EMIT onlineChanged(online);
}
