/*
 * Builds the cache keys of the insights reads, serves the history of one room, and creates the
 * page's two choices, range and selected room. A read and its discard must derive the same key,
 * which is why both go through keyOf. Signing out puts both choices back to their initial values.
 */
#include "core/insights/insightsqueries.h"

#include "core/session/authstateprovider.h"

namespace {

QString momentKey(const QDateTime &value)
{
    // The instant and whether it is UTC: exactly what tells two ranges apart.
    return QString::number(value.toMSecsSinceEpoch()) + (value.timeSpec() == Qt::UTC ? u'Z' : u'L');
}

// Back to the first state when the session ends, so the next account starts afresh.
template<typename T>
std::shared_ptr<State<T>> resetOnSignOut(AppContext &context, T initial)
{
    auto state = std::make_shared<State<T>>(initial);
    // The callback holds a plain pointer and so does not keep the state alive; it must not run
    // once the state is gone.
    context.read(authStateProvider).select(state.get(), &AuthState::status, [held = state.get(), initial](AuthStatus status) {
        if (status == AuthStatus::signedOut)
            held->set(initial);
    });
    return state;
}

} // namespace

QString insightsRangeKey(const InsightsRange &range)
{
    QMap<QString, QString> parts{{QStringLiteral("preset"), range.preset}};
    // An open end adds no part, so its key differs from that of a range with that end set.
    if (range.from)
        parts.insert(QStringLiteral("from"), momentKey(*range.from));
    if (range.to)
        parts.insert(QStringLiteral("to"), momentKey(*range.to));
    // Drops the first character of the text built for an empty path, since
    // InsightsRangeQuery::keyOf puts its own "?" after the read's name.
    return queryKey(QString(), parts).mid(1);
}

QString RoomActivityDetailQuery::keyOf(const RoomActivityKey &room) const
{
    QMap<QString, QString> parts{{QStringLiteral("room"), room.roomLabel}};
    if (room.stayId)
        parts.insert(QStringLiteral("stayId"), *room.stayId);
    return queryKey(QStringLiteral("insights/room"), parts);
}

std::shared_ptr<Query<RoomActivityDetail>> RoomActivityDetailQuery::operator()(AppContext &context,
                                                                             const RoomActivityKey &room) const
{
    AnalyticsRepository &analytics = context.read(analyticsRepositoryProvider);
    const QString key = keyOf(room);
    context.read(recentInsightsRoomsProvider).use(key, key);
    // The room is captured by value because the read can run after the caller's key is gone; the
    // repository is only referenced and must outlive the query.
    return context.read(queryCacheProvider).query<RoomActivityDetail>(key, [&analytics, room] {
        return analytics.roomDetail(room.roomLabel, room.stayId);
    });
}

void RoomActivityDetailQuery::discard(AppContext &context, const RoomActivityKey &room) const
{
    context.read(queryCacheProvider).invalidateKey(keyOf(room));
}

std::shared_ptr<State<InsightsRange>> createInsightsRange(AppContext &context)
{
    return resetOnSignOut(context, InsightsRange());
}

std::shared_ptr<State<SelectedRoom>> createSelectedRoom(AppContext &context)
{
    return resetOnSignOut<SelectedRoom>(context, std::nullopt);
}

void refreshInsights(AppContext &context, const InsightsRange &range)
{
    // Each read has its own key for the range, so a new range read needs its own line here. Room
    // histories are not discarded.
    insightsOverviewProvider.discard(context, range);
    roomActivityProvider.discard(context, range);
    trendsProvider.discard(context, range);
    busiestHoursProvider.discard(context, range);
    topItemsProvider.discard(context, range);
    topServicesProvider.discard(context, range);
}
