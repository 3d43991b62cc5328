#pragma once

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/platformproviders.h"
#include "core/session/authcontroller.h"
#include "core/session/authrepository.h"
#include "core/session/authstateprovider.h"
#include "core/session/tokenstore.h"

// The backend client and the session, shared by the whole app.

inline constexpr Provider<TokenStore> tokenStoreProvider{
    "tokenStore",
    [](AppContext &context) { return std::make_shared<TokenStore>(context.read(secureStorageProvider)); }};

// The client of the compiled-in backend origin, or of another one (tests, tools).
std::shared_ptr<ApiClient> createApiClient(AppContext &context);
std::shared_ptr<ApiClient> createApiClientFor(AppContext &context, const QString &backendOrigin);

inline constexpr Provider<ApiClient> apiClientProvider{"apiClient", &createApiClient};

inline constexpr Provider<AuthRepository> authRepositoryProvider{
    "authRepository",
    [](AppContext &context) { return std::make_shared<AuthRepository>(context.read(apiClientProvider)); }};

inline constexpr Provider<AuthController> authControllerProvider{
    "authController", [](AppContext &context) {
        return std::make_shared<AuthController>(context.read(authStateProvider), context.read(authRepositoryProvider),
                                                context.read(tokenStoreProvider),
                                                context.read(apiClientProvider).tokenRefresher());
    }};
