/*
 * Keeps the dashboard's choices and reloads what the page shows. Choices change through
 * m_choices.update, and scanRange derives the period from them. Answers that come late are checked
 * against m_lifetime, which expires with this object.
 */
#include "core/dashboard/dashboardpagestate.h"

#include "core/dashboard/menuscans.h"
#include "core/hotel/hotelqueries.h"
#include "core/insights/menuanalyticsqueries.h"
#include "core/live/livefeedprovider.h"
#include "core/live/livereload.h"
#include "core/menu/menuqueries.h"
#include "core/services/conciergequeries.h"

DashboardPageState::DashboardPageState(AppContext &context, RangeAsker askRange)
    : m_context(context)
    , m_askRange(std::move(askRange))
{
}

void DashboardPageState::toggleList(DashboardList list)
{
    m_choices.update([list](DashboardChoices &choices) {
        choices.openList = choices.openList == list ? std::nullopt : std::optional(list);
    });
}

void DashboardPageState::chooseScanRange(const QString &key)
{
    // Nothing is stored for "custom" until a range is picked, so a dismissed question leaves the
    // previous key in force.
    if (key != customScanRange) {
        m_choices.update([&key](DashboardChoices &choices) { choices.rangeKey = key; });
        return;
    }
    // The asker may answer after the page, and this state with it, has gone.
    m_askRange(m_choices.value().customRange, [this, alive = std::weak_ptr<void>(m_lifetime)](std::optional<DateRange> picked) {
        // The expiry check has to come before any use of this, which may be dangling by now.
        if (!picked || alive.expired())
            return;
        m_choices.update([&picked](DashboardChoices &choices) {
            choices.rangeKey = customScanRange;
            choices.customRange = picked;
        });
    });
}

std::optional<DateRange> DashboardPageState::scanRange() const
{
    const DashboardChoices &choices = m_choices.value();
    // With the key "week" and a custom range still stored, the result is none.
    return choices.rangeKey == customScanRange ? choices.customRange : std::nullopt;
}

QCoro::Task<> DashboardPageState::refresh()
{
    // Everything the page reads is taken before the wait: the page may go meanwhile.
    LiveFeedController &feed = m_context.read(liveFeedProvider);
    hotelProvider.discard(m_context);
    mainCategoriesProvider.discard(m_context, std::nullopt);
    subcategoriesProvider.discard(m_context, std::nullopt);
    menuItemsProvider.discard(m_context, std::nullopt);
    serviceTypesProvider.discard(m_context);
    menuAnalyticsProvider.discardAll(m_context);
    // The last use of members: after the wait only the local task is touched.
    auto reload = reloadLiveFeed(feed);
    co_await reload;
}
