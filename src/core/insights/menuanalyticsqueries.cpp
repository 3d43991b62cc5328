/*
 * Reads a hotel's menu-scan counts through the shared query cache, under a key built from hotel
 * and range. Both keyOf and discardAll start from keyRoot, which lets one invalidate call cover
 * the entries.
 */
#include "core/insights/menuanalyticsqueries.h"

#include "core/insights/insightsqueries.h"
#include "core/query/querycache.h"

namespace {

const QString keyRoot = QStringLiteral("menu-analytics");

} // namespace

QString MenuAnalyticsQuery::keyOf(const QString &hotelId, const std::optional<DateRange> &range) const
{
    // Whatever fetchMenuScans receives must be in the key, or two different answers would share
    // one entry.
    QMap<QString, QString> parts{{QStringLiteral("hotel"), hotelId}};
    if (range) {
        parts.insert(QStringLiteral("from"), range->start.toString(Qt::ISODate));
        parts.insert(QStringLiteral("to"), range->end.toString(Qt::ISODate));
    }
    return queryKey(keyRoot, parts);
}

std::shared_ptr<Query<MenuScanCounts>> MenuAnalyticsQuery::operator()(AppContext &context, const QString &hotelId,
                                                                     const std::optional<DateRange> &range) const
{
    AnalyticsRepository &analytics = context.read(analyticsRepositoryProvider);
    // The fetch may run after this call returns, so hotelId and range are captured by copy and the
    // repository by reference.
    return context.read(queryCacheProvider).query<MenuScanCounts>(keyOf(hotelId, range), [&analytics, hotelId, range] {
        return analytics.fetchMenuScans(hotelId, range);
    });
}

void MenuAnalyticsQuery::discardAll(AppContext &context) const
{
    context.read(queryCacheProvider).invalidate(keyRoot);
}
