#pragma once

#include "core/session/sessionproviders.h"
#include "core/repositories/servicerequestsrepository.h"

inline constexpr Provider<ServiceRequestsRepository> serviceRequestsRepositoryProvider{
    "serviceRequestsRepository",
    [](AppContext &context) { return std::make_shared<ServiceRequestsRepository>(context.read(apiClientProvider)); }};
