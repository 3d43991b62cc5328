#include "platform/qtconnectivity.h"

std::unique_ptr<QtConnectivity> QtConnectivity::withDefaultBackend()
{
    QNetworkInformation *information =
        QNetworkInformation::loadDefaultBackend() ? QNetworkInformation::instance() : nullptr;
    return std::make_unique<QtConnectivity>(information);
}

QtConnectivity::QtConnectivity(QNetworkInformation *information, QObject *parent)
    : Connectivity(parent)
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
    if (online == m_online)
        return;
    m_online = online;
    Q_EMIT onlineChanged(online);
}
