#pragma once

#include "core/query/queryprovider.h"
#include "core/repositories/hotelrepository.h"
#include "core/session/sessionproviders.h"

inline constexpr Provider<HotelRepository> hotelRepositoryProvider{"hotelRepository", [](AppContext &context) {
    return std::make_shared<HotelRepository>(context.read(apiClientProvider));
}};

// The hotel's profile as many pages read it (its food types, appearance, name). The settings
// and set-up pages and the dashboard's refresh discard it after a change; nothing patches it.
inline constexpr QueryProvider<HotelSettings, HotelRepository> hotelProvider{"/restaurant", &hotelRepositoryProvider,
                                                                              &HotelRepository::fetch};
