/*
 * Defines the provider that builds an OrdersRepository from the context's API client and clock,
 * which it takes by reference.
 */
#pragma once

#include "core/repositories/ordersrepository.h"
#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"

inline constexpr Provider<OrdersRepository> ordersRepositoryProvider{
    "ordersRepository",
    [](AppContext &context) {
        return std::make_shared<OrdersRepository>(context.read(apiClientProvider), context.read(clockProvider));
    }};
