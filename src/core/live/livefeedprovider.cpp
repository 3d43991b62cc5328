/*
 * Builds the live feed's parts from the application context. The controller gets its services by
 * reference plus a factory for sockets, and each socket in turn gets a getter that runs
 * socketToken when a connection is attempted. The token therefore is chosen per attempt, not when
 * the feed is created.
 */
#include "core/live/livefeedprovider.h"

#include "core/live/realtimesocket.h"
#include "core/live/repositoryfeedsource.h"
#include "core/platformproviders.h"
#include "core/repositories/ordersrepositoryprovider.h"
#include "core/repositories/servicerequestsrepositoryprovider.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"

namespace {

constexpr qint64 refreshAheadMs = 60000;

} // namespace

QCoro::Task<std::optional<QString>> socketToken(const TokenStore &tokens, TokenRefresher &refresher,
                                                const Clock &clock)
{
    const std::optional<QString> token = tokens.accessToken();
    const std::optional<QDateTime> expiry = tokens.accessExpiry();
    // The comparison is strict: with 61 s left the stored token is used, with exactly 60 s left it
    // is refreshed. An expired token gives a negative difference and is refreshed too.
    if (token && expiry && clock.now().msecsTo(*expiry) > refreshAheadMs)
        co_return token;
    auto refreshed = refresher.refresh();
    std::optional<QString> fresh = co_await refreshed;
    co_return fresh;
}

std::shared_ptr<LiveFeedSource> createLiveFeedSource(AppContext &context)
{
    return std::make_shared<RepositoryFeedSource>(context.read(ordersRepositoryProvider),
                                                  context.read(serviceRequestsRepositoryProvider));
}

std::shared_ptr<LiveFeedController> createLiveFeed(AppContext &context)
{
    ApiClient &api = context.read(apiClientProvider);
    TokenStore &tokens = context.read(tokenStoreProvider);
    TimerService &timers = context.read(timerServiceProvider);
    Random &random = context.read(randomProvider);
    Clock &clock = context.read(clockProvider);

    // Captures references, and the controller keeps this function, so these services must outlive
    // the controller and every socket it builds.
    auto createSocket = [&api, &tokens, &timers, &random, &clock] {
        // The origin is read anew for each socket, the token refresher for each connection
        // attempt.
        return std::make_unique<RealtimeSocket>(
            api.backendOrigin(), [&tokens, &api, &clock] { return socketToken(tokens, api.tokenRefresher(), clock); },
            timers, random);
    };
    return std::make_shared<LiveFeedController>(LiveFeedController::Services{
        context.read(liveFeedSourceProvider), context.read(authStateProvider), context.read(preferencesProvider),
        context.read(audioPlayerProvider), context.read(connectivityProvider), context.read(appLifecycleProvider),
        timers, clock, random, createSocket});
}
