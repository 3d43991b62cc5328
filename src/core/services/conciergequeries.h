#pragma once

#include "core/query/queryprovider.h"
#include "core/repositories/conciergerepository.h"
#include "core/session/sessionproviders.h"

#include <QList>

inline constexpr Provider<ConciergeRepository> conciergeRepositoryProvider{
    "conciergeRepository",
    [](AppContext &context) { return std::make_shared<ConciergeRepository>(context.read(apiClientProvider)); }};

// Every service of the catalogue, in the backend's order. The catalogue page, its cards and
// the dashboard's refresh discard it after a change; nothing patches it.
inline constexpr QueryProvider<QList<ServiceType>, ConciergeRepository> serviceTypesProvider{
    "/service-type", &conciergeRepositoryProvider, &ConciergeRepository::listServiceTypes};

// The attractions, in the backend's order.
inline constexpr QueryProvider<QList<Attraction>, ConciergeRepository> attractionsProvider{
    "/attraction", &conciergeRepositoryProvider, &ConciergeRepository::listAttractions};
