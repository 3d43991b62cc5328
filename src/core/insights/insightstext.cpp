/*
 * Turns averages and a range into short display texts, with one dash standing for a missing value.
 * avgTimesText builds on formatAvgMinutes, and trendsSubtitle asks trendBucketFor, so its wording
 * follows the same rule as the bucket.
 */
#include "core/insights/insightstext.h"

#include "core/insights/insightsrange.h"
#include "core/models/insights.h"

#include <algorithm>
#include <cmath>

namespace {

const QString dash = QStringLiteral("—");

// Far beyond any real average, and well inside qint64, so the rounding is defined.
constexpr double minutesLimit = 1e12;

} // namespace

QString formatAvgMinutes(std::optional<double> minutes)
{
    if (!minutes || std::isnan(*minutes))
        return dash;
    // Infinite values end at the limit here; NaN has to be gone by now, since llround gives no
    // usable number for it.
    const double clamped = std::clamp(*minutes, -minutesLimit, minutesLimit);
    // Rounded first: 119.7 minutes are "2 h", never "1 h 60 min".
    const qint64 whole = std::llround(clamped);
    if (clamped < 60)
        return QString::number(whole) + QStringLiteral(" min");
    // 125.4 rounds to 125, which gives 2 h and a rest of 5 min.
    const qint64 hours = whole / 60;
    const qint64 rest = whole % 60;
    if (rest == 0)
        return QString::number(hours) + QStringLiteral(" h");
    return QString::number(hours) + QStringLiteral(" h ") + QString::number(rest) + QStringLiteral(" min");
}

QString avgTimesText(const std::optional<InsightsOverview> &overview)
{
    // With just one average present, the other side still shows a dash, as in "4 min / —".
    if (!overview || (!overview->avgAckMins && !overview->avgCompleteMins))
        return dash;
    return formatAvgMinutes(overview->avgAckMins) + QStringLiteral(" / ") + formatAvgMinutes(overview->avgCompleteMins);
}

QString trendsSubtitle(const InsightsRange &range)
{
    if (trendBucketFor(range) == u"hour")
        return QStringLiteral("By hour, today");
    return QStringLiteral("By day, last ") + insightsPresetLabel(range.preset);
}
