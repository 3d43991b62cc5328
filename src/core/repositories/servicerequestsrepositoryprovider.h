/*
 * Defines the provider that builds a ServiceRequestsRepository from the context's API client and
 * clock, which it takes by reference.
 */
#pragma once

#include "core/repositories/servicerequestsrepository.h"
#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"

inline constexpr Provider<ServiceRequestsRepository> serviceRequestsRepositoryProvider{
    "serviceRequestsRepository",
    [](AppContext &context) {
        return std::make_shared<ServiceRequestsRepository>(context.read(apiClientProvider), context.read(clockProvider));
    }};
