#pragma once

#include "platform/connectivity.h"

#include <QNetworkInformation>

#include <memory>

// Connectivity from QNetworkInformation. Without a backend, or while the state is unknown,
// the console counts as online so that it never blocks itself on a platform gap.
class QtConnectivity final : public Connectivity
{
    Q_OBJECT
public:
    // information may be null (no backend).
    explicit QtConnectivity(QNetworkInformation *information, QObject *parent = nullptr);

    // Over the platform's default backend, when it has one.
    static std::unique_ptr<QtConnectivity> withDefaultBackend();

    bool isOnline() const override { return m_online; }

    static bool isOnlineFor(QNetworkInformation::Reachability reachability);

private:
    void update(QNetworkInformation::Reachability reachability);

    bool m_online = true;
};
