#pragma once

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/session/authcontroller.h"
#include "core/session/authrepository.h"
#include "core/session/tokenstore.h"

#include <QString>

// The backend and session services of the context. The backend origin is the compiled-in
// setting; tests override it with their scripted server's.

inline constexpr Provider<QString> backendOriginProvider{
    "backendOrigin", [](AppContext &) { return std::make_shared<QString>(QStringLiteral(QUORVANE_BACKEND_ORIGIN)); }};

std::shared_ptr<TokenStore> createTokenStore(AppContext &context);
std::shared_ptr<ApiClient> createApiClient(AppContext &context);
std::shared_ptr<AuthRepository> createAuthRepository(AppContext &context);
std::shared_ptr<AuthController> createAuthController(AppContext &context);

inline constexpr Provider<TokenStore> tokenStoreProvider{"tokenStore", createTokenStore};
// Never replaced or closed while the process runs.
inline constexpr Provider<ApiClient> apiClientProvider{"apiClient", createApiClient};
inline constexpr Provider<AuthRepository> authRepositoryProvider{"authRepository", createAuthRepository};
// Publishes into authStateProvider.
inline constexpr Provider<AuthController> authProvider{"auth", createAuthController};
