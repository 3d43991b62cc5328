/*
 * Turns navigation requests and session changes into one resolved location: the constructor, go()
 * and the session signal all end in show(), which follows the redirects and emits only when the
 * outcome differs.
 */
#include "app/router/router.h"

#include "app/router/redirect.h"
#include "app/router/routes.h"

Router::Router(const State<AuthState> &session, const QString &initialLocation,
               SessionRedirect redirect, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_redirect(redirect ? std::move(redirect) : authRedirect)
{
    const bool atRoot = initialLocation.isEmpty() || initialLocation == Route::root;
    show(atRoot ? Route::splash : initialLocation);
    connect(&m_session, &StateNotifier::changed, this, [this] { show(m_location); });
}

void Router::go(const QString &location)
{
    show(location.isEmpty() ? Route::root : location);
}

void Router::show(const QString &requested)
{
    const AuthState &state = m_session.value();
    const std::optional<QString> resolved = followRedirects(
        [&](const QString &location) { return m_redirect(state, location); }, requested);
    const QString location = resolved.value_or(requested);
    const bool failed = !resolved;
    // A failed resolve keeps the requested location, so the path alone cannot tell a failure from
    // a later success.
    if (location == m_location && failed == m_redirectFailed)
        return;
    m_location = location;
    m_redirectFailed = failed;
    Q_EMIT locationChanged(m_location);
}
