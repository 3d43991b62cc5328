#include "core/repositories/menurepository.h"

#include "core/api/apiclient.h"
#include "core/menu/menucsv.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"

#include <algorithm>

namespace {

template<typename Record>
QCoro::Task<QList<Record>> readList(ApiClient &client, QString path, QueryMap query = {})
{
    auto call = client.get(std::move(path), std::move(query));
    const QJsonValue body = co_await call;
    co_return readRecords<Record>(asJsonMapList(body));
}

// Equal orders may come out in any order; a stable sort keeps them as sent anyway.
template<typename Record>
QList<Record> byOrder(QList<Record> records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const Record &a, const Record &b) { return a.order < b.order; });
    return records;
}

} // namespace

QueryMap outletQuery(const OutletKey &key)
{
    if (!key || key->isEmpty())
        return {};
    return {{QStringLiteral("outlet"), *key}};
}

MenuRepository::MenuRepository(ApiClient &client)
    : m_client(client)
{
}

QCoro::Task<QList<MenuItem>> MenuRepository::listMenuItems(OutletKey outlet)
{
    auto read = readList<MenuItem>(m_client, QStringLiteral("/menu-item"), outletQuery(outlet));
    co_return co_await read;
}

QCoro::Task<QList<Subcategory>> MenuRepository::listSubcategories(OutletKey outlet)
{
    auto read = readList<Subcategory>(m_client, QStringLiteral("/category"), outletQuery(outlet));
    co_return co_await read;
}

QCoro::Task<QList<MainCategory>> MenuRepository::listMainCategories(OutletKey outlet)
{
    auto read = readList<MainCategory>(m_client, QStringLiteral("/main-category"), outletQuery(outlet));
    co_return byOrder(co_await read);
}

QCoro::Task<QList<Outlet>> MenuRepository::listOutlets()
{
    auto read = readList<Outlet>(m_client, QStringLiteral("/outlets"));
    co_return co_await read;
}

QCoro::Task<QList<AddOn>> MenuRepository::listAddOns()
{
    auto read = readList<AddOn>(m_client, QStringLiteral("/add-on"));
    co_return byOrder(co_await read);
}

QCoro::Task<QList<MenuTag>> MenuRepository::listTags()
{
    auto read = readList<MenuTag>(m_client, QStringLiteral("/tag"));
    co_return byOrder(co_await read);
}

QCoro::Task<QByteArray> MenuRepository::exportMenu(OutletKey outlet)
{
    auto call = m_client.getBytes(QStringLiteral("/menu/export"), outletQuery(outlet));
    co_return co_await call;
}

QCoro::Task<QJsonObject> MenuRepository::importMenu(QByteArray content, QString fileName, OutletKey outlet)
{
    auto call = m_client.run([request = menuImportRequest(content, fileName, outlet)](HttpClient &client) {
        return client.send(request);
    });
    const QJsonValue answer = co_await call;
    co_return asJsonMap(answer);
}
