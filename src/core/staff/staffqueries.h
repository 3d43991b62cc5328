#pragma once

#include "core/query/queryprovider.h"
#include "core/repositories/staffrepository.h"
#include "core/session/sessionproviders.h"

inline constexpr Provider<StaffRepository> staffRepositoryProvider{"staffRepository", [](AppContext &context) {
    return std::make_shared<StaffRepository>(context.read(apiClientProvider));
}};

// The hotel's roles in the server's order; the roles page discards it after every change.
inline constexpr QueryProvider<QList<Role>, StaffRepository> rolesProvider{"/roles", &staffRepositoryProvider,
                                                                           &StaffRepository::listRoles};
// The hotel's staff accounts in the server's order; discarded after every change but a
// password reset.
inline constexpr QueryProvider<QList<StaffMember>, StaffRepository> staffMembersProvider{
    "/staff", &staffRepositoryProvider, &StaffRepository::listStaff};
