/*
 * Wires the session services together, each factory reading what it needs from the context. The
 * dependencies run one way, from secure storage to token store, API client, repository and
 * controller, and a new one must not close that chain into a loop.
 */
#include "core/session/sessionproviders.h"

#include "core/platformproviders.h"
#include "core/session/authstateprovider.h"

std::shared_ptr<TokenStore> createTokenStore(AppContext &context)
{
    return std::make_shared<TokenStore>(context.read(secureStorageProvider));
}

std::shared_ptr<ApiClient> createApiClient(AppContext &context)
{
    const ApiClient::Services services{context.read(tokenStoreProvider), context.read(timerServiceProvider),
                                       context.read(randomProvider), context.read(clockProvider)};
    return std::make_shared<ApiClient>(context.read(backendOriginProvider), services);
}

std::shared_ptr<AuthRepository> createAuthRepository(AppContext &context)
{
    return std::make_shared<AuthRepository>(context.read(apiClientProvider));
}

std::shared_ptr<AuthController> createAuthController(AppContext &context)
{
    // The refresher belongs to the API client, so the controller hears of sessions ended by that
    // client's own refreshes.
    ApiClient &api = context.read(apiClientProvider);
    return std::make_shared<AuthController>(context.read(authStateProvider), context.read(authRepositoryProvider),
                                            context.read(tokenStoreProvider), api.tokenRefresher());
}
