#include "core/session/sessionproviders.h"

std::shared_ptr<ApiClient> createApiClient(AppContext &context)
{
    return createApiClientFor(context, QStringLiteral(QUORVANE_BACKEND_ORIGIN));
}

std::shared_ptr<ApiClient> createApiClientFor(AppContext &context, const QString &backendOrigin)
{
    // The session controller is built over this client, so it is read only when a refresh
    // has been rejected.
    auto endSession = [&context]() -> QCoro::Task<> {
        auto signedOut = context.read(authControllerProvider).signOutLocally(AuthController::sessionEndedMessage);
        co_await signedOut;
    };
    return std::make_shared<ApiClient>(
        backendOrigin,
        ApiClient::Services{context.read(tokenStoreProvider), context.read(timerServiceProvider),
                            context.read(randomProvider), context.read(clockProvider)},
        endSession);
}
