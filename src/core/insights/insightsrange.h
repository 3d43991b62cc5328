#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The period every insights read covers: a preset ("today", "week", "month") or a custom span.
// A custom span keeps the preset that was showing when it was picked.
struct InsightsRange
{
    QString preset = QStringLiteral("week");
    std::optional<QDateTime> from; // none: the preset's period
    std::optional<QDateTime> to;   // none: up to now

    static InsightsRange ofPreset(const QString &preset) { return {preset, std::nullopt, std::nullopt}; }
    bool isCustom() const { return from.has_value(); }

    // Date-times count as equal only at the same instant and both in UTC or both local, so
    // two ranges that would be sent alike but were built differently still share a cache entry.
    bool operator==(const InsightsRange &other) const;
};

size_t qHash(const InsightsRange &range, size_t seed = 0);

struct InsightsPresetLabel
{
    QString key;
    QString label;
};

// The presets in chip order.
const QList<InsightsPresetLabel> &insightsRangeLabels();
// The label of a preset key, or the key itself when it has none.
QString insightsPresetLabel(const QString &preset);
// The request categories the insights pages show, in their order; no other category shows.
const QStringList &requestCategoryOrder();

// Query parameters in the order they are sent.
using InsightsQuery = QList<std::pair<QString, QString>>;

// "period" for a preset range; "from" and "to" in UTC for a custom one, "to" being now when
// the range has no end.
InsightsQuery insightsQuery(const InsightsRange &range, const QDateTime &now);
// "2026-03-02T18:30:00.000Z": UTC, milliseconds always.
QString insightsTimestamp(const QDateTime &value);
// "hour" for the preset "today", "day" for everything else (a custom span included).
QString trendBucketFor(const InsightsRange &range);

// The custom span as the range picker stores it: the first day from local midnight to the
// last day at 23:59:59 local time, keeping the preset.
InsightsRange customInsightsRange(const QString &preset, const QDate &first, const QDate &last);
