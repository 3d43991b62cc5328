#pragma once

#include "core/models/hotel.h"
#include "core/query/query.h"

#include <memory>

class AppContext;

using HotelQuery = Query<HotelSettings>;

// The signed-in hotel (GET /restaurant), cached for every page that shows it.
std::shared_ptr<HotelQuery> hotelProvider(AppContext &context);
