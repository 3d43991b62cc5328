#pragma once

#include "core/appcontext.h"
#include "core/live/livefeedcontroller.h"
#include "core/live/livefeedsource.h"

#include <QCoroTask>

#include <optional>

class TokenRefresher;
class TokenStore;

// The token for the next socket connection: the stored access token, unless it is missing,
// its expiry is unknown or it ends within 60 s; then the result of the shared refresh.
QCoro::Task<std::optional<QString>> socketToken(const TokenStore &tokens, TokenRefresher &refresher,
                                                const Clock &clock);

std::shared_ptr<LiveFeedSource> createLiveFeedSource(AppContext &context);
std::shared_ptr<LiveFeedController> createLiveFeed(AppContext &context);

// What the feed reads and changes on the backend: the front-desk repositories.
inline constexpr Provider<LiveFeedSource> liveFeedSourceProvider{"liveFeedSource", &createLiveFeedSource};

inline constexpr Provider<LiveFeedController> liveFeedProvider{"liveFeed", &createLiveFeed};
