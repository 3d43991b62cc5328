#pragma once

#include "platform/connectivity.h"

#include <QNetworkInformation>

#include <functional>
#include <memory>

// Connectivity from QNetworkInformation. Without a backend, or while the state is unknown,
// the console counts as online so that it never blocks itself on a platform gap.
//
// The backend loads when the state is first asked for: QNetworkInformation loads every
// backend plugin and their libraries to pick one, which the sign-in page has no use for.
class QtConnectivity final : public Connectivity
{
    Q_OBJECT
public:
    // Gives the backend, or null when the platform has none.
    using BackendLoader = std::function<QNetworkInformation *()>;

    explicit QtConnectivity(BackendLoader loadBackend, QObject *parent = nullptr);

    // Over the platform's default backend, when it has one.
    static std::unique_ptr<QtConnectivity> withDefaultBackend();

    bool isOnline() override;

    static bool isOnlineFor(QNetworkInformation::Reachability reachability);

private:
    void follow(QNetworkInformation *information);
    void update(QNetworkInformation::Reachability reachability);

    BackendLoader m_loadBackend;
    bool m_online = true;
};
