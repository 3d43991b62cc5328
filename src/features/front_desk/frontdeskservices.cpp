/*
 * Gathers the front desk's services from the app context. The values follow the struct's field
 * order; swapping stays and activeStays would still compile.
 */
#include "features/front_desk/frontdeskservices.h"

#include "core/platformproviders.h"
#include "core/query/querycache.h"

FrontDeskServices frontDeskServices(AppContext &context)
{
    return {context.read(roomsRepositoryProvider),
            context.read(queryCacheProvider),
            context.read(clockProvider),
            context.read(timerServiceProvider),
            roomQrsProvider(context),
            staysProvider(context),
            activeStaysProvider(context),
            hotelProvider(context)};
}
