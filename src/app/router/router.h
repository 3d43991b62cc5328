#pragma once

#include "core/appcontext.h"
#include "core/session/authstateprovider.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// Holds the location the console shows. Every navigation, and every change of the session,
// passes through the session redirect first, so pages never move themselves on sign-in or
// sign-out.
class Router : public QObject
{
    Q_OBJECT

public:
    // Where a session sends a location instead, or none to stay.
    using SessionRedirect = std::function<std::optional<QString>(const AuthState &, const QString &)>;

    // An empty or "/" initial location starts at "/splash". The redirect is authRedirect
    // except in tests of the router itself.
    explicit Router(const State<AuthState> &session, const QString &initialLocation = QString(),
                    SessionRedirect redirect = {}, QObject *parent = nullptr);

    const QString &location() const { return m_location; }
    // True when the redirects for the location ran in a circle; the error page is shown.
    bool redirectFailed() const { return m_redirectFailed; }

    void go(const QString &location);

Q_SIGNALS:
    // The location, or whether its redirects failed, has changed.
    void locationChanged(const QString &location);

private:
    void show(const QString &requested);

    const State<AuthState> &m_session;
    SessionRedirect m_redirect;
    QString m_location;
    bool m_redirectFailed = false;
};

inline constexpr Provider<Router> routerProvider{
    "router", [](AppContext &context) { return std::make_shared<Router>(context.read(authStateProvider)); }};
