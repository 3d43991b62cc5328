#pragma once

#include "core/query/query.h"
#include "core/repositories/analyticsrepository.h"

#include <memory>
#include <optional>

class AppContext;

// The menu-scan counts of a hotel, cached by hotel and range. The preset periods all come in
// one answer, so only a custom range makes an entry of its own:
//
//     auto scans = menuAnalyticsProvider(context, hotelId, std::nullopt);
//     scans->watch(panel, [=] { … scans->data() … });
//     menuAnalyticsProvider.discardAll(context);      // the dashboard's refresh
struct MenuAnalyticsQuery
{
    QString keyOf(const QString &hotelId, const std::optional<DateRange> &range) const;
    std::shared_ptr<Query<MenuScanCounts>> operator()(AppContext &context, const QString &hotelId,
                                                      const std::optional<DateRange> &range) const;
    // Every hotel's and range's entry.
    void discardAll(AppContext &context) const;
};

inline constexpr MenuAnalyticsQuery menuAnalyticsProvider{};
