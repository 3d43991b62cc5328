#pragma once

#include "core/api/httptypes.h"
#include "core/models/menu.h"
#include "core/models/outlets.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ApiClient;

// Which outlet's menu a read or a change is about. None is the main outlet: the backend uses
// it when a request names no outlet. An empty id names no outlet either, but the caches keep
// it apart from none.
using OutletKey = std::optional<QString>;

// The query that names key's outlet: {"outlet": id} for a non-empty id, else no query.
QueryMap outletQuery(const OutletKey &key);

// The backend calls of the menu. It keeps nothing: every call is one request, and failures
// reach the caller as the client throws them. A list body that is no list reads as empty.
class MenuRepository
{
public:
    explicit MenuRepository(ApiClient &client);

    // GET /menu-item?outlet=, in the answer's order.
    QCoro::Task<QList<MenuItem>> listMenuItems(OutletKey outlet);
    // GET /category?outlet=, in the answer's order.
    QCoro::Task<QList<Subcategory>> listSubcategories(OutletKey outlet);
    // GET /main-category?outlet=, by order.
    QCoro::Task<QList<MainCategory>> listMainCategories(OutletKey outlet);
    // GET /outlets, in the answer's order.
    QCoro::Task<QList<Outlet>> listOutlets();
    // GET /add-on (the hotel's, not an outlet's), by order.
    QCoro::Task<QList<AddOn>> listAddOns();
    // GET /tag (the hotel's), by order.
    QCoro::Task<QList<MenuTag>> listTags();

    // POST /menu-item with body; the item the answer holds.
    QCoro::Task<MenuItem> createItem(QJsonObject body);
    // PUT /menu-item/<id> with body (the whole item, or only the keys to change).
    QCoro::Task<MenuItem> updateItem(QString id, QJsonObject body);
    // DELETE /menu-item/<id>.
    QCoro::Task<> deleteItem(QString id);
    // DELETE /menu-item/clear?outlet=: every item of the outlet.
    QCoro::Task<> clearItems(OutletKey outlet);

    // GET /menu/export?outlet=: the outlet's menu as the backend's CSV bytes, untouched;
    // empty when the answer has no body. Retried like any GET.
    QCoro::Task<QByteArray> exportMenu(OutletKey outlet);
    // POST /menu/import?outlet= with the CSV bytes as the multipart file field "file"; the
    // answer as a map (empty when it is none). Never retried.
    QCoro::Task<QJsonObject> importMenu(QByteArray content, QString fileName, OutletKey outlet);

    // Categories, add-ons and tags. Bodies go out as given; a create names its outlet
    // (none names none, so the backend files it under the main outlet).
    QCoro::Task<MainCategory> createMainCategory(QJsonObject body, OutletKey outlet);
    QCoro::Task<MainCategory> updateMainCategory(QString id, QJsonObject body);
    QCoro::Task<> deleteMainCategory(QString id);
    // The category's whole set of add-ons, never a difference.
    QCoro::Task<> setMainCategoryAddOns(QString id, QStringList addOnIds);
    QCoro::Task<Subcategory> createSubcategory(QJsonObject body, OutletKey outlet);
    QCoro::Task<Subcategory> updateSubcategory(QString id, QJsonObject body);
    QCoro::Task<> deleteSubcategory(QString id);
    QCoro::Task<> setSubcategoryAddOns(QString id, QStringList addOnIds);
    // The name is sent trimmed.
    QCoro::Task<AddOn> createAddOn(QString name, double price, qint64 order);
    QCoro::Task<AddOn> updateAddOn(QString id, QJsonObject fields);
    QCoro::Task<> deleteAddOn(QString id);
    // The name is sent trimmed, the colour as given.
    QCoro::Task<MenuTag> createTag(QString name, QString color, qint64 order);
    QCoro::Task<MenuTag> updateTag(QString id, QJsonObject fields);
    QCoro::Task<> deleteTag(QString id);
    // Outlets.
    // POST /outlets with the outlet form's body; gives the outlet as stored.
    QCoro::Task<Outlet> createOutlet(QJsonObject body);
    // PUT /outlets/<id> with the form's whole body or a part of it ({"active": false}).
    QCoro::Task<Outlet> updateOutlet(QString id, QJsonObject body);
    // DELETE /outlets/<id>.
    QCoro::Task<> deleteOutlet(QString id);
    // PUT /outlets/<id>/main, no body: guests who pick no outlet get this one from now on.
    QCoro::Task<> makeMainOutlet(QString id);
    // PUT /outlets/reorder {"order": [ids]}: every outlet, in the order guests see them.
    QCoro::Task<> reorderOutlets(QStringList ids);

private:
    ApiClient &m_client;
};
