#include "core/live/livereload.h"

#include "core/live/livefeedcontroller.h"

#include <QCoroSignal>

QCoro::Task<> reloadLiveFeed(LiveFeedController &feed)
{
    feed.reload();
    // The feed shows its own run in loading.
    while (feed.state().value().loading)
        co_await qCoro(&feed.state(), &StateNotifier::changed);
}
