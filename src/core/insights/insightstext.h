#pragma once

#include <QString>

#include <optional>

struct InsightsOverview;
struct InsightsRange;

// "—" when absent; below an hour the rounded minutes ("45 min"); from an hour on, whole hours
// and the rest of the rounded minutes ("2 h 5 min", "1 h").
QString formatAvgMinutes(std::optional<double> minutes);
// The fourth headline figure: acknowledge and complete averages ("4 min / 1 h 10 min"), "—"
// without an overview or without either average.
QString avgTimesText(const std::optional<InsightsOverview> &overview);
// "By hour, today", or "By day, last " and the preset's label.
QString trendsSubtitle(const InsightsRange &range);
