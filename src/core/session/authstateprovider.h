#pragma once

#include "core/appcontext.h"
#include "core/session/authstate.h"
#include "core/state.h"

// The session as the app observes it. The session controller publishes into it; the router,
// the app root and the controllers that follow the session listen to it.
inline constexpr Provider<State<AuthState>> authStateProvider{
    "authState", [](AppContext &) { return std::make_shared<State<AuthState>>(); }};
