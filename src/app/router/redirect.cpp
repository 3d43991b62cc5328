/*
 * Works out where a location really leads. authRedirect() goes by the sign-in status first and,
 * once signed in, by the owner-only set and the route's permissions; followRedirects() repeats a
 * rule until it accepts a location.
 */
#include "app/router/redirect.h"

#include "app/router/routes.h"

std::optional<QString> authRedirect(const AuthState &state, const QString &location)
{
    const auto goTo = [&](const QString &target) -> std::optional<QString> {
        return location == target ? std::nullopt : std::optional(target);
    };

    switch (state.status) {
    case AuthStatus::unknown:
        return goTo(Route::splash);
    case AuthStatus::signedOut:
        if (signInRoutes().contains(location))
            return std::nullopt;
        return Route::login;
    case AuthStatus::needsSetup:
        return goTo(Route::setup);
    case AuthStatus::signedIn:
        break;
    }

    if (location == Route::splash || location == Route::setup || location == Route::root
        || signInRoutes().contains(location))
        return homeRouteFor(state);
    // The owner check below dereferences the profile, so without one the location stands until a
    // session change asks again.
    if (!state.profile)
        return std::nullopt;
    if (ownerOnlyRoutes().contains(location) && !state.profile->isOwner)
        return Route::noAccess;
    const auto permissions = routePermissions().constFind(location);
    if (permissions != routePermissions().constEnd() && !hasAnyPermission(state, *permissions))
        return Route::noAccess;
    return std::nullopt;
}

std::optional<QString> followRedirects(const RedirectRule &rule, const QString &location,
                                       int maxRedirects)
{
    QStringList visited{location};
    // Five redirects pass with the default limit, since the sixth call may still accept. A rule
    // sending A to B and B to A stops on the second step.
    for (int step = 0; step <= maxRedirects; ++step) {
        const std::optional<QString> next = rule(visited.last());
        if (!next)
            return visited.last();
        if (visited.contains(*next))
            return std::nullopt;
        visited.append(*next);
    }
    return std::nullopt;
}
