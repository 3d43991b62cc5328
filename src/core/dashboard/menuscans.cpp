/*
 * Supplies the scan periods with their labels, and the titles and numbers of the scan cards. A
 * number stays none while the counts are not there, and scanCountText shows that as a dash.
 */
#include "core/dashboard/menuscans.h"

const QList<ScanRangeOption> &scanRangeLabels()
{
    static const QList<ScanRangeOption> options{
        {QStringLiteral("today"), QStringLiteral("Today")},
        {QStringLiteral("week"), QStringLiteral("This Week")},
        {QStringLiteral("month"), QStringLiteral("This Month")},
        {QStringLiteral("year"), QStringLiteral("This Year")},
        {customScanRange, QStringLiteral("Custom Range")},
    };
    return options;
}

QString scanCardTitle(const QString &rangeKey)
{
    if (rangeKey == QLatin1String("today"))
        return QStringLiteral("Today's Scans");
    if (rangeKey == customScanRange)
        return QStringLiteral("Selected Range");
    // The other keys use their option's label; a key not in the list is shown as it is.
    for (const ScanRangeOption &option : scanRangeLabels()) {
        if (option.key == rangeKey)
            return option.label;
    }
    return rangeKey;
}

std::optional<qint64> scanCardValue(const std::optional<MenuScanCounts> &counts, const QString &rangeKey)
{
    if (!counts)
        return std::nullopt;
    // Once counts exist, a missing period means 0: counts holding only "today" give 0 for "week".
    return counts->value(rangeKey, 0);
}

std::optional<qint64> scanTotalValue(const std::optional<MenuScanCounts> &counts)
{
    const QString total = QStringLiteral("total");
    // A missing total is unlike a missing period: it stays none and shows a dash, not 0.
    if (!counts || !counts->contains(total))
        return std::nullopt;
    return counts->value(total);
}

QString scanCountText(std::optional<qint64> count)
{
    return count ? QString::number(*count) : QStringLiteral("—");
}
