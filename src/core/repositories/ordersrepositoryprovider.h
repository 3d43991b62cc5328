#pragma once

#include "core/session/sessionproviders.h"
#include "core/repositories/ordersrepository.h"

inline constexpr Provider<OrdersRepository> ordersRepositoryProvider{
    "ordersRepository",
    [](AppContext &context) { return std::make_shared<OrdersRepository>(context.read(apiClientProvider)); }};
