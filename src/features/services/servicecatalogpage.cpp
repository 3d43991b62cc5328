/*
 * Combines the loaded service list, the keys added on this page and an order still being saved
 * into one list of main services, and shows a card for each. Changes to any of the three, or to
 * the selection, end in rebuild(), which works out the keys, passes them to the add form and
 * places the cards. A dragged card is shown in its new place first and saved afterwards; the
 * unsaved order is dropped when a settled list arrives or the save fails.
 */
#include "features/services/servicecatalogpage.h"

#include "core/attach.h"
#include "core/format.h"
#include "core/platformproviders.h"
#include "core/services/conciergequeries.h"
#include "core/services/servicecatalog.h"
#include "features/services/addserviceform.h"
#include "features/services/mainservicecard.h"
#include "features/services/mainservicedrag.h"
#include "features/services/newmainserviceform.h"
#include "ui/pageheader.h"
#include "ui/querycontent.h"
#include "ui/responsivegrid.h"
#include "ui/toast.h"

#include <QLayout>
#include <QPointer>

namespace {

const QString subtitle = QStringLiteral(
    "The services guests can request from their room. Drag a main service to change where its card sits on the guest "
    "home screen. Set hours to open a service only at certain times — outside them guests see it marked \"currently "
    "not in service\", as does switching it off. Deleting removes it entirely.");

// Gives the refresh callback the task it has to return. It drops the cached list and ends at once,
// without waiting for the new read.
QCoro::Task<> discardServiceTypes(AppContext &context)
{
    serviceTypesProvider.discard(context);
    co_return;
}

} // namespace

// Members are initialised in the order the header declares them, so m_grid has to stay ahead of
// m_listState, whose constructor takes it.
ServiceCatalogPage::ServiceCatalogPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_serviceTypes(serviceTypesProvider(context))
    , m_newMainService(new NewMainServiceForm)
    , m_addService(new AddServiceForm(context))
    , m_grid(new ResponsiveGrid(380, 2))
    , m_listState(new QueryContent([&context] { serviceTypesProvider.discard(context); }, m_grid))
{
    addSection(new PageHeader(QStringLiteral("Service Catalog"), subtitle));
    addSection(m_newMainService);
    addSection(m_addService);
    addSection(m_listState);

    connect(m_newMainService, &NewMainServiceForm::added, this, &ServiceCatalogPage::addMainService);
    connect(m_addService, &AddServiceForm::keySelected, this, [this](const QString &key) {
        m_selectedKey = key;
        rebuild();
    });
    setOnRefresh([&context] { return discardServiceTypes(context); }, context.read(timerServiceProvider));
    m_serviceTypes->watch(this, [this] { onServicesChanged(); });
    // Draws the state the query is in already, without waiting for its next change.
    onServicesChanged();
}

// Null for a key that is not shown. The cast holds because placeCards() puts nothing but a
// MainServiceCard into a cell.
MainServiceCard *ServiceCatalogPage::card(const QString &key) const
{
    MainServiceDropCell *found = m_cells.value(key);
    return found ? static_cast<MainServiceCard *>(found->content()) : nullptr;
}

MainServiceDropCell *ServiceCatalogPage::cell(const QString &key) const
{
    return m_cells.value(key);
}

void ServiceCatalogPage::onServicesChanged()
{
    // A settled list (new, or kept after a failed read) shows the backend's order again.
    if (m_serviceTypes->data() && m_serviceTypes->status() != QueryStatus::loading)
        m_pendingOrder.reset();
    // A list that is there stays on screen through a reload or a failed read; the pending state is
    // for having no list at all.
    if (m_serviceTypes->data())
        m_listState->showContent(m_grid);
    else
        m_listState->showPending(*m_serviceTypes);
    rebuild();
}

void ServiceCatalogPage::rebuild()
{
    m_services = m_serviceTypes->data().value_or(QList<ServiceType>());
    m_keys = mainServiceKeysInOrder(m_services, m_localKeys, m_pendingOrder);
    // A remembered key that is not shown falls back to the first one: with keys spa and laundry
    // and gym remembered, spa is selected. m_selectedKey itself is kept, so gym is selected again
    // should it come back.
    std::optional<QString> selected;
    if (m_selectedKey && m_keys.contains(*m_selectedKey))
        selected = m_selectedKey;
    else if (!m_keys.isEmpty())
        selected = m_keys.first();
    m_addService->setKeys(m_keys, selected);
    placeCards(m_services);
}

void ServiceCatalogPage::placeCards(const QList<ServiceType> &services)
{
    const QHash<QString, QList<ServiceType>> groups = servicesByKey(services, m_keys);
    QHash<QString, MainServiceDropCell *> kept;
    QList<QWidget *> ordered;
    for (const QString &key : std::as_const(m_keys)) {
        // take() moves each cell still wanted out of m_cells, so what is left after the loop
        // belongs to main services that are gone. Going from spa, laundry to laundry, gym, the
        // laundry cell is reused with new services, a gym cell is made and the spa cell is left
        // over.
        MainServiceDropCell *cell = m_cells.take(key);
        if (cell) {
            static_cast<MainServiceCard *>(cell->content())->setServices(groups.value(key));
        } else {
            auto *card = new MainServiceCard(m_context, key, groups.value(key));
            // Both lambdas copy key, because the loop variable refers into m_keys, which the next
            // rebuild replaces.
            connect(card, &MainServiceCard::removed, this, [this, key] { dropLocalKey(key); });
            cell = new MainServiceDropCell(key, card);
            connect(cell, &MainServiceDropCell::dropped, this,
                    [this, key](const QString &dragged) { reorderMainServices(dragged, key); });
        }
        kept.insert(key, cell);
        ordered.append(cell);
    }
    // Later: the card of a removed main service may still be answering its own dialog.
    for (MainServiceDropCell *gone : std::as_const(m_cells)) {
        gone->hide();
        gone->deleteLater();
    }
    m_cells = std::move(kept);

    QLayout *layout = m_grid->layout();
    // Deleting a layout item leaves its widget alive. The grid is emptied so that adding the cells
    // again puts them in the new order.
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
    for (QWidget *cell : std::as_const(ordered)) {
        m_grid->addWidget(cell);
        // A new cell is created without a parent, and a widget shown without one opens as a
        // window, so this comes after it joins the grid.
        cell->show();
    }
}

void ServiceCatalogPage::addMainService(const QString &name)
{
    const QString key = slugifyServiceKey(name);
    if (key.isEmpty())
        return;
    // Set before the duplicate check, so that a name already present also selects its main service
    // in the add form.
    m_selectedKey = key;
    if (m_keys.contains(key)) {
        showToast(QStringLiteral("This main service already exists"));
    } else {
        m_localKeys.append(key);
        showToast(serviceCategoryLabel(key) + QStringLiteral(" added"),
                  QStringLiteral("Now add at least one service under it so guests can see it."));
    }
    rebuild();
}

void ServiceCatalogPage::reorderMainServices(const QString &dragged, const QString &target)
{
    const std::optional<QStringList> order = reorderedKeys(m_keys, dragged, target);
    if (!order)
        return;
    m_pendingOrder = order;
    rebuild();

    // The save is tied to the query cache and can end after this page is gone. Its handlers
    // therefore use the context, and reach the page only through a QPointer, which turns null when
    // the page is deleted.
    QPointer<ServiceCatalogPage> page = this;
    AppContext &context = m_context;
    attach(
        &context.read(queryCacheProvider),
        context.read(conciergeRepositoryProvider).saveMainServiceOrder(keysWithServices(*order, m_services)),
        [&context] { serviceTypesProvider.discard(context); },
        [&context, page](const ApiException &) {
            // Only a failure puts the cards back at once. After a success the pending order stays
            // until onServicesChanged() sees a settled list, so the cards do not jump back during
            // the reload.
            if (page) {
                page->m_pendingOrder.reset();
                page->rebuild();
            }
            showErrorToast(QStringLiteral("Could not save the new order"));
            serviceTypesProvider.discard(context);
        });
}

void ServiceCatalogPage::dropLocalKey(const QString &key)
{
    // A key that was not added on this page is simply not found here, and the rebuild still runs.
    m_localKeys.removeAll(key);
    rebuild();
}
