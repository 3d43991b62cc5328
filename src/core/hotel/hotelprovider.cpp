/*
 * Shares one cached hotel query under a single key. The cache gets readHotel as its way to fetch
 * and parse the body; that read holds the client by reference, so the client must outlive it.
 */
#include "core/hotel/hotelprovider.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"
#include "core/query/querycache.h"
#include "core/session/sessionproviders.h"

namespace {

const QString hotelKey = queryKey(QStringLiteral("/restaurant"));

QCoro::Task<HotelSettings> readHotel(ApiClient &client)
{
    auto call = client.get(QStringLiteral("/restaurant"));
    const QJsonValue body = co_await call;
    co_return HotelSettings::fromJson(asJsonMap(body));
}

} // namespace

std::shared_ptr<HotelQuery> hotelProvider(AppContext &context)
{
    ApiClient &client = context.read(apiClientProvider);
    return context.read(queryCacheProvider).query<HotelSettings>(hotelKey, [&client] { return readHotel(client); });
}
