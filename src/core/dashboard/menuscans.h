#pragma once

#include "core/repositories/analyticsrepository.h"

#include <QList>
#include <QString>

#include <optional>

// A period the menu-scans panel offers, by the key the counts come under.
struct ScanRangeOption
{
    QString key;
    QString label;
};

inline const QString customScanRange = QStringLiteral("custom");

// "today", "week", "month", "year" and "custom", in the order they are offered.
const QList<ScanRangeOption> &scanRangeLabels();

// The range card's title for the chosen key.
QString scanCardTitle(const QString &rangeKey);
// The count of the chosen key: none without an answer, 0 when the answer lacks it.
std::optional<qint64> scanCardValue(const std::optional<MenuScanCounts> &counts, const QString &rangeKey);
// The total: none without an answer or when the answer lacks it.
std::optional<qint64> scanTotalValue(const std::optional<MenuScanCounts> &counts);
// A count as shown, "—" for none.
QString scanCountText(std::optional<qint64> count);
