#pragma once

#include <QCoroTask>

class LiveFeedController;

// Reloads the feed and completes when that reload has, so a pull-to-refresh indicator can
// end with it. A feed that waits for the profile asks for it and completes at once.
QCoro::Task<> reloadLiveFeed(LiveFeedController &feed);
