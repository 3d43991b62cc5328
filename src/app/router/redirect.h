#pragma once

#include "core/session/authstate.h"

#include <QString>

#include <functional>
#include <optional>

// Where the session sends a location instead, or none to stay. Re-run on every navigation and
// every session change.
std::optional<QString> authRedirect(const AuthState &state, const QString &location);

using RedirectRule = std::function<std::optional<QString>(const QString &location)>;

// Follows redirects from location until one stays. None when they run in a circle or chain
// longer than maxRedirects: a rule fault, which the router shows as its error page.
std::optional<QString> followRedirects(const RedirectRule &rule, const QString &location,
                                       int maxRedirects = 5);
