/*
 * Compares and hashes insights ranges so they can serve as keys, and turns a range into what a
 * request needs: query parameters, UTC timestamps and a trend bucket. Whether from is set decides
 * the path: without it the preset alone counts, with it the span is sent. The preset and category
 * tables are built once and handed out by reference.
 */
#include "core/insights/insightsrange.h"

#include <QHash>
#include <QTimeZone>

namespace {

bool sameMoment(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    if (!a || !b)
        return !a && !b;
    // QDateTime's own == treats UTC and local time alike; a range key must not.
    return a->toMSecsSinceEpoch() == b->toMSecsSinceEpoch() && (a->timeSpec() == Qt::UTC) == (b->timeSpec() == Qt::UTC);
}

size_t hashMoment(const std::optional<QDateTime> &value, size_t seed)
{
    // An absent end leaves the seed as it is, so two absent ends hash alike, as sameMoment
    // demands.
    if (!value)
        return seed;
    return qHashMulti(seed, value->toMSecsSinceEpoch(), value->timeSpec() == Qt::UTC);
}

} // namespace

bool InsightsRange::operator==(const InsightsRange &other) const
{
    return preset == other.preset && sameMoment(from, other.from) && sameMoment(to, other.to);
}

size_t qHash(const InsightsRange &range, size_t seed)
{
    // Covers the same three parts as ==, so equal ranges hash alike; the hash of one part seeds
    // the next.
    return hashMoment(range.to, hashMoment(range.from, qHash(range.preset, seed)));
}

const QList<InsightsPresetLabel> &insightsRangeLabels()
{
    static const QList<InsightsPresetLabel> labels{
        {QStringLiteral("today"), QStringLiteral("Today")},
        {QStringLiteral("week"), QStringLiteral("7 days")},
        {QStringLiteral("month"), QStringLiteral("30 days")},
    };
    return labels;
}

QString insightsPresetLabel(const QString &preset)
{
    for (const InsightsPresetLabel &entry : insightsRangeLabels()) {
        if (entry.key == preset)
            return entry.label;
    }
    return preset;
}

const QStringList &requestCategoryOrder()
{
    static const QStringList order{QStringLiteral("housekeeping"), QStringLiteral("maintenance"),
                                   QStringLiteral("frontdesk"), QStringLiteral("concierge")};
    return order;
}

QString insightsTimestamp(const QDateTime &value)
{
    // QDateTime holds milliseconds only, so the microsecond digits are never needed.
    return value.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

InsightsQuery insightsQuery(const InsightsRange &range, const QDateTime &now)
{
    if (!range.from)
        return {{QStringLiteral("period"), range.preset}};
    return {{QStringLiteral("from"), insightsTimestamp(*range.from)},
            {QStringLiteral("to"), insightsTimestamp(range.to.value_or(now))}};
}

QString trendBucketFor(const InsightsRange &range)
{
    // A custom span still carries the preset it was picked under, so "today" must not give hours
    // once from is set.
    return !range.from && range.preset == u"today" ? QStringLiteral("hour") : QStringLiteral("day");
}

InsightsRange customInsightsRange(const QString &preset, const QDate &first, const QDate &last)
{
    // Both ends are local times and become UTC in insightsTimestamp: at UTC+2, a first day of 2
    // March 2026 is sent as 2026-03-01T22:00:00.000Z.
    return {preset, QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59, 59))};
}
