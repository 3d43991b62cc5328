#pragma once

#include "core/models/services.h"
#include "core/query/query.h"
#include "ui/pagescaffold.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class AddServiceForm;
class AppContext;
class MainServiceCard;
class MainServiceDropCell;
class NewMainServiceForm;
class QueryContent;
class ResponsiveGrid;

// "Service Catalog": the services guests request from their room, one card per main service
// in the order of the guest home screen. New main services live on this page until their
// first service is added; dragging a card by its handle moves it, and the new order shows at
// once while it is saved.
class ServiceCatalogPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit ServiceCatalogPage(AppContext &context, QWidget *parent = nullptr);

    // The main services shown, in order.
    const QStringList &shownKeys() const { return m_keys; }
    MainServiceCard *card(const QString &key) const;
    MainServiceDropCell *cell(const QString &key) const;
    const std::optional<QStringList> &pendingOrder() const { return m_pendingOrder; }

    NewMainServiceForm *newMainServiceForm() const { return m_newMainService; }
    AddServiceForm *addServiceForm() const { return m_addService; }
    QueryContent *listState() const { return m_listState; }
    ResponsiveGrid *grid() const { return m_grid; }

    // From a typed name: a main service of this page's own, or the existing one selected.
    void addMainService(const QString &name);
    // Moves dragged into target's place, shows it at once and saves it.
    void reorderMainServices(const QString &dragged, const QString &target);

private:
    void onServicesChanged();
    void rebuild();
    void placeCards(const QList<ServiceType> &services);
    void dropLocalKey(const QString &key);

    AppContext &m_context;
    std::shared_ptr<Query<QList<ServiceType>>> m_serviceTypes;
    QStringList m_localKeys;
    std::optional<QString> m_selectedKey;
    std::optional<QStringList> m_pendingOrder;
    QStringList m_keys;
    QList<ServiceType> m_services;

    NewMainServiceForm *m_newMainService;
    AddServiceForm *m_addService;
    ResponsiveGrid *m_grid;
    QueryContent *m_listState;
    QHash<QString, MainServiceDropCell *> m_cells;
};
