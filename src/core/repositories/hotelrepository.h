#pragma once

#include "core/models/hotel.h"

#include <QCoroTask>
#include <QJsonObject>

class ApiClient;

// The backend calls of the hotel's profile, the one resource /restaurant. Failures reach the
// caller as the client throws them.
class HotelRepository
{
public:
    explicit HotelRepository(ApiClient &client);

    // GET /restaurant; an answer that is no object reads as an empty profile.
    QCoro::Task<HotelSettings> fetch();
    // PUT /restaurant with body.
    QCoro::Task<HotelSettings> update(QJsonObject body);
    // POST /restaurant with body: the first set-up of the hotel.
    QCoro::Task<HotelSettings> create(QJsonObject body);
    // DELETE /restaurant?confirm=DELETE, without a body.
    QCoro::Task<> del();

private:
    ApiClient &m_client;
};
