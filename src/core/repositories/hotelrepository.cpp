/*
 * Maps reading, changing, creating and deleting the hotel profile to GET, PUT, POST and DELETE on
 * one shared path, and parses the answers into HotelSettings. The client is held by reference and
 * must outlive the repository.
 */
#include "core/repositories/hotelrepository.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"

namespace {

const QString restaurantPath = QStringLiteral("/restaurant");

} // namespace

HotelRepository::HotelRepository(ApiClient &client)
    : m_client(client)
{
}

QCoro::Task<HotelSettings> HotelRepository::fetch()
{
    auto call = m_client.get(restaurantPath);
    const QJsonValue body = co_await call;
    co_return HotelSettings::fromJson(asJsonMap(body));
}

QCoro::Task<HotelSettings> HotelRepository::update(QJsonObject body)
{
    auto call = m_client.put(restaurantPath, std::move(body));
    const QJsonValue answer = co_await call;
    co_return HotelSettings::fromJson(asJsonMap(answer));
}

QCoro::Task<HotelSettings> HotelRepository::create(QJsonObject body)
{
    auto call = m_client.post(restaurantPath, std::move(body));
    const QJsonValue answer = co_await call;
    co_return HotelSettings::fromJson(asJsonMap(answer));
}

QCoro::Task<> HotelRepository::del()
{
    // The confirm pair travels in the query, not in a body. The answer is awaited just so that a
    // failure reaches the caller.
    auto call = m_client.del(restaurantPath, {{QStringLiteral("confirm"), QStringLiteral("DELETE")}});
    co_await call;
}
