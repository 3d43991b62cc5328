#pragma once

#include "core/api/httptypes.h"
#include "core/models/menu.h"
#include "core/models/outlets.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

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

    // GET /menu/export?outlet=: the outlet's menu as the backend's CSV bytes, untouched;
    // empty when the answer has no body. Retried like any GET.
    QCoro::Task<QByteArray> exportMenu(OutletKey outlet);
    // POST /menu/import?outlet= with the CSV bytes as the multipart file field "file"; the
    // answer as a map (empty when it is none). Never retried.
    QCoro::Task<QJsonObject> importMenu(QByteArray content, QString fileName, OutletKey outlet);

private:
    ApiClient &m_client;
};
