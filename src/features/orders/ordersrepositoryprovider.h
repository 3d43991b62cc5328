/*
 * Provides a repository for orders, built on the API client that the context supplies.
 */
#pragma once

#include "core/session/sessionproviders.h"
#include "features/orders/ordersrepository.h"

inline constexpr Provider<OrdersRepository> ordersRepositoryProvider{
    "ordersRepository",
    [](AppContext &context) { return std::make_shared<OrdersRepository>(context.read(apiClientProvider)); }};
