/*
 * Turns menu operations into backend requests and the JSON answers into records. List reads go
 * through readList, which has long answers parsed on a worker thread; main categories, add-ons and
 * tags are then sorted by order. Changes send a JSON body and parse the record that comes back,
 * while deletions and link updates wait for the answer and drop it. The client is held by
 * reference and must outlive the repository, which has no other state that calls could share.
 */
#include "core/repositories/menurepository.h"

#include "core/api/apiclient.h"
#include "core/menu/menucsv.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"
#include "core/repositories/readapart.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// The path and query are taken by value, so they live in the coroutine's frame while it is
// suspended. The client stays a reference and must outlive the task.
template<typename Record>
QCoro::Task<QList<Record>> readList(ApiClient &client, QString path, QueryMap query = {})
{
    auto call = client.get(std::move(path), std::move(query));
    const QJsonValue body = co_await call;
    auto read = readRecordsApart<Record>(body);
    co_return co_await read;
}

// Takes over the request's task by value, so the frame keeps it alive until the answer is here. If
// the request throws, the error passes through and no record is parsed.
template<typename Record>
QCoro::Task<Record> readRecord(QCoro::Task<QJsonValue> call)
{
    const QJsonValue body = co_await call;
    co_return Record::fromJson(asJsonMap(body));
}

// Waits for the request to end without looking at the answer, so a failure still reaches the
// caller.
QCoro::Task<> ignoreAnswer(QCoro::Task<QJsonValue> call)
{
    co_await call;
}

// Adds the id to base as one more path segment: base /tag and id a1 give /tag/a1.
QString recordPath(QStringView base, const QString &id)
{
    return base.toString() + u'/' + pathSegment(id);
}

// The insert replaces an outlet key already in body. Unlike outletQuery, this tests for none
// alone, so an empty id is still written, as an empty string.
QJsonObject withOutlet(QJsonObject body, const OutletKey &outlet)
{
    if (outlet)
        body.insert(QStringLiteral("outlet"), *outlet);
    return body;
}

// Base /add-on/category and id c1 give /add-on/category/c1/add-ons.
QString addOnLinksPath(QStringView base, const QString &id)
{
    return recordPath(base, id) + QStringLiteral("/add-ons");
}

// An empty list still sends the key, with an empty array as its value.
QJsonObject addOnLinks(const QStringList &addOnIds)
{
    return {{QStringLiteral("addOns"), QJsonArray::fromStringList(addOnIds)}};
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
    // The test for none must come first, since reading through an empty optional is undefined.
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
    // The backend's sequence is not relied on: records with orders 3, 1, 2 are handed on as 1, 2,
    // 3.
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

QCoro::Task<MenuItem> MenuRepository::createItem(QJsonObject body)
{
    auto call = m_client.post(QStringLiteral("/menu-item"), std::move(body));
    const QJsonValue answer = co_await call;
    co_return MenuItem::fromJson(asJsonMap(answer));
}

QCoro::Task<MenuItem> MenuRepository::updateItem(QString id, QJsonObject body)
{
    auto call = m_client.put(recordPath(u"/menu-item", id), std::move(body));
    const QJsonValue answer = co_await call;
    co_return MenuItem::fromJson(asJsonMap(answer));
}

QCoro::Task<> MenuRepository::deleteItem(QString id)
{
    auto call = m_client.del(recordPath(u"/menu-item", id));
    co_await call;
}

QCoro::Task<> MenuRepository::clearItems(OutletKey outlet)
{
    // With none or an empty id the request names no outlet, which the backend takes as the main
    // one. A caller that means another outlet must therefore pass its id.
    auto call = m_client.del(QStringLiteral("/menu-item/clear"), outletQuery(outlet));
    co_await call;
}

QCoro::Task<QByteArray> MenuRepository::exportMenu(OutletKey outlet)
{
    auto call = m_client.getBytes(QStringLiteral("/menu/export"), outletQuery(outlet));
    co_return co_await call;
}

QCoro::Task<QJsonObject> MenuRepository::importMenu(QByteArray content, QString fileName, OutletKey outlet)
{
    // The request is built once, when the lambda is made, and the lambda owns it, so sending does
    // not depend on the parameters any more. run hands in the HttpClient to send it through.
    auto call = m_client.run([request = menuImportRequest(content, fileName, outlet)](HttpClient &client) {
        return client.send(request);
    });
    const QJsonValue answer = co_await call;
    co_return asJsonMap(answer);
}

QCoro::Task<MainCategory> MenuRepository::createMainCategory(QJsonObject body, OutletKey outlet)
{
    // The outlet travels in the body here, not in the query as it does for the list reads.
    auto call = readRecord<MainCategory>(m_client.post(QStringLiteral("/main-category"), withOutlet(std::move(body), outlet)));
    co_return co_await call;
}

QCoro::Task<MainCategory> MenuRepository::updateMainCategory(QString id, QJsonObject body)
{
    // An update names no outlet; the id alone picks the record.
    auto call = readRecord<MainCategory>(m_client.put(recordPath(u"/main-category", id), std::move(body)));
    co_return co_await call;
}

QCoro::Task<> MenuRepository::deleteMainCategory(QString id)
{
    auto call = ignoreAnswer(m_client.del(recordPath(u"/main-category", id)));
    co_await call;
}

QCoro::Task<> MenuRepository::setMainCategoryAddOns(QString id, QStringList addOnIds)
{
    // The whole list of ids goes out in one request, not in one request per add-on.
    auto call = ignoreAnswer(m_client.put(addOnLinksPath(u"/add-on/main-category", id), addOnLinks(addOnIds)));
    co_await call;
}

QCoro::Task<Subcategory> MenuRepository::createSubcategory(QJsonObject body, OutletKey outlet)
{
    auto call = readRecord<Subcategory>(m_client.post(QStringLiteral("/category"), withOutlet(std::move(body), outlet)));
    co_return co_await call;
}

QCoro::Task<Subcategory> MenuRepository::updateSubcategory(QString id, QJsonObject body)
{
    auto call = readRecord<Subcategory>(m_client.put(recordPath(u"/category", id), std::move(body)));
    co_return co_await call;
}

QCoro::Task<> MenuRepository::deleteSubcategory(QString id)
{
    auto call = ignoreAnswer(m_client.del(recordPath(u"/category", id)));
    co_await call;
}

QCoro::Task<> MenuRepository::setSubcategoryAddOns(QString id, QStringList addOnIds)
{
    auto call = ignoreAnswer(m_client.put(addOnLinksPath(u"/add-on/category", id), addOnLinks(addOnIds)));
    co_await call;
}

QCoro::Task<AddOn> MenuRepository::createAddOn(QString name, double price, qint64 order)
{
    // The name is trimmed here, while price and order go out unchanged. updateAddOn sends its
    // fields as they are, so its caller has to trim a new name.
    const QJsonObject body{{QStringLiteral("name"), name.trimmed()},
                           {QStringLiteral("price"), price},
                           {QStringLiteral("order"), order}};
    auto call = readRecord<AddOn>(m_client.post(QStringLiteral("/add-on"), body));
    co_return co_await call;
}

QCoro::Task<AddOn> MenuRepository::updateAddOn(QString id, QJsonObject fields)
{
    auto call = readRecord<AddOn>(m_client.put(recordPath(u"/add-on", id), std::move(fields)));
    co_return co_await call;
}

QCoro::Task<> MenuRepository::deleteAddOn(QString id)
{
    auto call = ignoreAnswer(m_client.del(recordPath(u"/add-on", id)));
    co_await call;
}

QCoro::Task<MenuTag> MenuRepository::createTag(QString name, QString color, qint64 order)
{
    // As in createAddOn, just the name is trimmed; color is sent as given.
    const QJsonObject body{{QStringLiteral("name"), name.trimmed()},
                           {QStringLiteral("color"), color},
                           {QStringLiteral("order"), order}};
    auto call = readRecord<MenuTag>(m_client.post(QStringLiteral("/tag"), body));
    co_return co_await call;
}

QCoro::Task<MenuTag> MenuRepository::updateTag(QString id, QJsonObject fields)
{
    auto call = readRecord<MenuTag>(m_client.put(recordPath(u"/tag", id), std::move(fields)));
    co_return co_await call;
}

QCoro::Task<> MenuRepository::deleteTag(QString id)
{
    auto call = ignoreAnswer(m_client.del(recordPath(u"/tag", id)));
    co_await call;
}

// Outlets.

QCoro::Task<Outlet> MenuRepository::createOutlet(QJsonObject body)
{
    auto call = m_client.post(QStringLiteral("/outlets"), body);
    const QJsonValue answer = co_await call;
    co_return Outlet::fromJson(asJsonMap(answer));
}

QCoro::Task<Outlet> MenuRepository::updateOutlet(QString id, QJsonObject body)
{
    auto call = m_client.put(recordPath(u"/outlets", id), body);
    const QJsonValue answer = co_await call;
    co_return Outlet::fromJson(asJsonMap(answer));
}

QCoro::Task<> MenuRepository::deleteOutlet(QString id)
{
    auto call = m_client.del(recordPath(u"/outlets", id));
    co_await call;
}

QCoro::Task<> MenuRepository::makeMainOutlet(QString id)
{
    // put gets no body here: the id and the /main suffix in the path carry the whole request.
    auto call = m_client.put(recordPath(u"/outlets", id) + QStringLiteral("/main"));
    co_await call;
}

QCoro::Task<> MenuRepository::reorderOutlets(QStringList ids)
{
    // The array keeps the sequence of ids, so b before a is sent as ["b", "a"].
    const QJsonObject body{{QStringLiteral("order"), QJsonArray::fromStringList(ids)}};
    auto call = m_client.put(QStringLiteral("/outlets/reorder"), body);
    co_await call;
}
