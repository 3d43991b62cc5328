/*
 * Awaits the change, then discards the cached list; a failure skips the discard.
 */
#include "features/staff/staffchange.h"

#include "core/staff/staffqueries.h"

QCoro::Task<> sendStaffChange(AppContext &context, QCoro::Task<StaffMember> change)
{
    co_await change;
    staffMembersProvider.discard(context);
}
