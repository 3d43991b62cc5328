#pragma once

#include "core/appcontext.h"
#include "core/query/querycache.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// One cached read of the app's query cache under a fixed key, fetched with a repository call:
//
//     inline constexpr QueryProvider<HotelSettings, HotelRepository> hotelProvider{
//         "/restaurant", &hotelRepositoryProvider, &HotelRepository::fetch};
//
//     auto hotel = hotelProvider(context);      // created and fetched on first use
//     hotel->watch(page, [=] { … hotel->data() … });
//     hotelProvider.discard(context);           // after a change: watched ones read again
template<typename T, typename Repository>
struct QueryProvider
{
    using Read = QCoro::Task<T> (Repository::*)();

    const char *key;
    const Provider<Repository> *repository;
    Read read;

    std::shared_ptr<Query<T>> operator()(AppContext &context) const
    {
        Repository &source = context.read(*repository);
        return context.read(queryCacheProvider)
            .template query<T>(QString::fromLatin1(key), [&source, read = read] { return (source.*read)(); });
    }

    void discard(AppContext &context) const { context.read(queryCacheProvider).invalidateKey(QString::fromLatin1(key)); }
};
