/*
 * Shows one outlet's menu items by joining five watched queries with the filters and a local drag
 * order. Query results, filter choices and drags all lead to rebuild(), which updates the filter
 * bar and header, then picks one of skeleton, error card, grid or empty card as the content. The
 * grid and m_shown hold pointers into the item list, so handlers look an item up by id and copy
 * what they need later. Writes do not edit the list: they go to the repository, and discarding the
 * items query afterwards makes the new state come back through the same path.
 */
#include "features/menu_items/menuitemspage.h"

#include "core/attach.h"
#include "core/platformproviders.h"
#include "core/query/runwrite.h"
#include "features/menu_items/itemsfilterbar.h"
#include "features/menu_items/menuitemformdialog.h"
#include "features/menu_items/menuitemgrid.h"
#include "features/menu_items/menuitemicons.h"
#include "features/menu_items/moremenubutton.h"
#include "ui/adaptivemodal.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "ui/emptystate.h"
#include "ui/emptystatecard.h"
#include "ui/menucsvactions.h"
#include "ui/outletselector.h"
#include "ui/pageheader.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"
#include "ui/toast.h"

#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

const QString noItemsSubtitle = QStringLiteral("Dishes and drinks guests can order");

void showFailure(const ApiException &error)
{
    showErrorToast(error.message());
}

// Sends the new positions of a drag together and waits for all of them; the list is read again
// whatever came of them, so the grid falls back to what the server holds.
QCoro::Task<> saveItemOrder(AppContext &context, QList<OrderChange> changes, OutletKey outlet)
{
    // The changes and the outlet are taken by value because the coroutine outlives the caller's
    // locals; context is a reference and has to live until the last answer.
    MenuRepository &menu = context.read(menuRepositoryProvider);
    std::vector<QCoro::Task<MenuItem>> sent;
    // A QCoro task starts when it is called, so all the updates are under way before the first one
    // is awaited.
    for (const OrderChange &change : changes)
        sent.push_back(menu.updateItem(change.itemId, QJsonObject{{QStringLiteral("order"), change.order}}));
    bool failed = false;
    for (QCoro::Task<MenuItem> &call : sent) {
        try {
            // Each failure is caught on its own, so the remaining updates are still awaited before
            // the list is discarded, and several failures show one message.
            co_await call;
        } catch (...) {
            failed = true;
        }
    }
    if (failed)
        showErrorToast(QStringLiteral("Failed to save order"));
    menuItemsProvider.discard(context, outlet);
}

} // namespace

// The queries get their callbacks here but their providers only at the end of the body, once the
// widgets that rebuild() touches are set up and connected.
MenuItemsPage::MenuItemsPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_selectedOutlet(context.read(selectedOutletIdProvider))
    , m_items([this] { onItemsChanged(); })
    , m_mainCategories([this] { rebuild(); })
    , m_subcategories([this] { rebuild(); })
    , m_tags([this] { rebuild(); })
    , m_hotel([this] { rebuild(); })
    , m_outletSelector(new OutletSelector(context))
    , m_header(new PageHeader(QStringLiteral("Menu Items"), noItemsSubtitle))
    , m_deleteAll(new AppButton(QStringLiteral("Delete All"), AppButtonVariant::dangerOutline, AppButtonSize::h40))
    , m_add(new AppButton(QStringLiteral("Add Item"), AppButtonVariant::primary, AppButtonSize::h40))
    , m_more(new MoreMenuButton)
    , m_filterBar(new ItemsFilterBar)
    , m_content(new QWidget)
    , m_skeleton(new SkeletonLines(3, 96))
    , m_errorCard(new SectionCard)
    , m_grid(new MenuItemGrid)
{
    m_deleteAll->setLeadingIcon(Icons::deleteIcon);
    m_deleteAll->setAction([this] { confirmDeleteAllItems(); });
    m_add->setLeadingIcon(Icons::add);
    m_add->setAction([this] { openMenuItemForm(std::nullopt); });
    m_more->addEntry(QStringLiteral("Import CSV"), QStringLiteral("import"));
    m_more->addEntry(QStringLiteral("Export CSV"), QStringLiteral("export"));
    connect(m_more, &MoreMenuButton::chosen, this, [this](const QString &value) {
        if (value == QLatin1String("import"))
            importCsv();
        else
            exportCsv();
    });
    m_header->addAction(m_deleteAll);
    m_header->addAction(m_add);
    m_header->addAction(m_more);

    connect(m_filterBar, &ItemsFilterBar::searchChanged, this, [this](const QString &text) {
        m_filters.search = text;
        rebuild();
    });
    connect(m_filterBar, &ItemsFilterBar::categoryChosen, this, [this](const QString &value) {
        m_filters.category = value;
        // A subcategory chosen under the previous category would not fit the new one, so the
        // choice starts over at "all".
        m_filters.subcategory = QStringLiteral("all");
        rebuild();
    });
    connect(m_filterBar, &ItemsFilterBar::subcategoryChosen, this, [this](const QString &value) {
        // Without a chosen category there is nothing for a subcategory to narrow, so the choice is
        // dropped and the filters stay as they are.
        if (m_filters.category == QLatin1String("all"))
            return;
        m_filters.subcategory = value;
        rebuild();
    });
    connect(m_filterBar, &ItemsFilterBar::dietChosen, this, [this](const QString &value) {
        m_filters.diet = value;
        rebuild();
    });
    connect(m_filterBar, &ItemsFilterBar::availabilityChosen, this, [this](const QString &value) {
        m_filters.availability = value;
        rebuild();
    });
    connect(m_filterBar, &ItemsFilterBar::tagChosen, this, [this](const QString &value) {
        m_filters.tag = value;
        rebuild();
    });

    connect(m_grid, &MenuItemGrid::reorderRequested, this, &MenuItemsPage::reorderItems);
    connect(m_grid, &MenuItemGrid::toggleAvailabilityRequested, this, &MenuItemsPage::toggleAvailability);
    connect(m_grid, &MenuItemGrid::deleteRequested, this, &MenuItemsPage::confirmDeleteItem);
    connect(m_grid, &MenuItemGrid::editRequested, this, [this](const QString &itemId) {
        // The record is copied into the form's optional, so the form does not depend on the list
        // staying in memory. An id that is no longer shown opens nothing.
        if (const MenuItem *item = findShown(itemId))
            openMenuItemForm(*item);
    });

    auto *contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    // Leaves the skeleton as the one content not hidden until a rebuild chooses.
    m_errorCard->hide();
    m_grid->hide();
    contentColumn->addWidget(m_skeleton);
    contentColumn->addWidget(m_errorCard);
    contentColumn->addWidget(m_grid);

    addSection(m_outletSelector);
    addSection(m_header);
    addSection(m_filterBar);
    addSection(m_content);
    setOnRefresh([this] { return refresh(); }, context.read(timerServiceProvider));

    {
        // Tags and hotel settings do not depend on the outlet, so they are set once here and not
        // in watchOutlet(). Rebuilding is held because the outlet's own lists are not set yet;
        // watchOutlet() below rebuilds when they are.
        const QScopedValueRollback holding(m_holdRebuild, true);
        m_tags.set(tagsProvider(context));
        m_hotel.set(hotelProvider(context));
    }
    m_selectedOutlet.select(this, [](const OutletKey &outlet) { return outlet; },
                            [this](const OutletKey &outlet) { watchOutlet(outlet); });
    watchOutlet(m_selectedOutlet.value());
}

MenuItemsPage::~MenuItemsPage() = default;

void MenuItemsPage::watchOutlet(const OutletKey &outlet)
{
    m_outlet = outlet;
    // The order of a drag belongs to the items of the outlet being left.
    m_localOrder.reset();
    {
        // Each list already read would rebuild the page: it is built once, with all of them.
        const QScopedValueRollback holding(m_holdRebuild, true);
        m_items.set(menuItemsProvider(m_context, outlet));
        m_mainCategories.set(mainCategoriesProvider(m_context, outlet));
        m_subcategories.set(subcategoriesProvider(m_context, outlet));
    }
    // The hold ended with the block above; inside it this call would return at once.
    rebuild();
}

QMenu *MenuItemsPage::moreMenu() const
{
    return m_more->menu();
}

void MenuItemsPage::onItemsChanged()
{
    // The local order lasts until the list has been read again: then the server's order
    // replaces it, or, when the read failed, the last list read shows as it was.
    if (m_items.status() != QueryStatus::loading)
        m_localOrder.reset();
    rebuild();
}

void MenuItemsPage::rebuild()
{
    if (m_holdRebuild)
        return;
    // Static, so that the references below have something lasting to bind to while a category list
    // is not read yet.
    static const QList<MainCategory> noMains;
    static const QList<Subcategory> noSubs;
    const QList<MainCategory> &mains = m_mainCategories.data() ? *m_mainCategories.data() : noMains;
    const QList<Subcategory> &subs = m_subcategories.data() ? *m_subcategories.data() : noSubs;
    // Until the hotel settings are read, the filter bar is given "veg" as the one food type.
    const QStringList foodTypes = m_hotel.data() ? m_hotel.data()->foodTypes : QStringList{QStringLiteral("veg")};
    m_filterBar->show(m_filters, {mains, subs, m_tags.data().value_or(QList<MenuTag>()), foodTypes});

    const std::optional<QList<MenuItem>> &items = m_items.data();
    m_header->setSubtitle(items ? menuItemsSubtitle(*items, mains, subs) : noItemsSubtitle);
    // Goes by the whole list and not by what the filters leave, as the deletion covers hidden
    // items too.
    m_deleteAll->setVisible(items && !items->isEmpty());

    if (!items) {
        // These pointers lead into a list that is no longer there; emptied, findShown() returns
        // null and the handlers do nothing.
        m_shown.clear();
        if (m_items.status() == QueryStatus::error) {
            // Keeps one message in the card after repeated failures. On the first failure
            // findChild() gives null, and deleting null does nothing.
            delete m_errorCard->findChild<ErrorState *>();
            m_errorCard->addWidget(new ErrorState(m_items.query()->error()->message(), [this] { refresh(); }));
            showContent(m_errorCard);
        } else {
            showContent(m_skeleton);
        }
        return;
    }

    // Lists are compared by the address of their data, not by content, so a rebuild for a search,
    // filter, tag or drag keeps the availabilities and the grid's measured heights. The category
    // lists count as well, because the availabilities are computed from them.
    const bool recordsChanged =
        items->constData() != m_itemsSeen || mains.constData() != m_mainsSeen || subs.constData() != m_subsSeen;
    if (recordsChanged) {
        m_itemsSeen = items->constData();
        m_mainsSeen = mains.constData();
        m_subsSeen = subs.constData();
        const ItemAvailabilityIndex index(mains, subs);
        m_availability.clear();
        m_availability.reserve(items->size());
        // One availability for every item, filtered out or not, so that changing a filter needs no
        // new computation.
        for (const MenuItem &item : *items)
            m_availability.append(index.of(item));
    }
    m_shown = shownMenuItems(*items, m_filters, m_localOrder);
    QList<MenuItemGrid::Entry> entries;
    entries.reserve(m_shown.size());
    for (const MenuItem *item : std::as_const(m_shown))
        entries.append({item, m_availability.at(item - items->constData())});
    // Called for an empty result too, so the grid does not go on holding entries from before.
    m_grid->setEntries(std::move(entries), recordsChanged);

    if (!m_shown.isEmpty()) {
        showContent(m_grid);
        return;
    }
    // Replaced each time because its text depends on the cause: an outlet without items, or
    // filters that match none. The pointer is assigned again at once, so showContent() does not
    // meet a deleted card.
    delete m_empty;
    m_empty = items->isEmpty()
        ? new EmptyStateCard(MenuItemIcons::restaurantMenu, QStringLiteral("No menu items yet"),
                             QStringLiteral("Add your first menu item to get started"))
        : new EmptyStateCard(MenuItemIcons::restaurantMenu, QStringLiteral("No items found"),
                             QStringLiteral("Try adjusting your search or filters"));
    m_content->layout()->addWidget(m_empty);
    showContent(m_empty);
}

void MenuItemsPage::showContent(QWidget *content)
{
    // m_empty is null until the first empty result, hence the check. A widget outside these four
    // would leave the content area blank.
    for (QWidget *each : {static_cast<QWidget *>(m_skeleton), static_cast<QWidget *>(m_errorCard),
                          static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_empty)}) {
        if (each)
            each->setVisible(each == content);
    }
}

QWidget *MenuItemsPage::contentShown() const
{
    for (QWidget *each : {static_cast<QWidget *>(m_skeleton), static_cast<QWidget *>(m_errorCard),
                          static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_empty)}) {
        // isHidden() tells what showContent() chose even while the page itself is not on screen;
        // isVisible() would be false for all four then.
        if (each && !each->isHidden())
            return each;
    }
    return nullptr;
}

// The result points into the item list and may not be kept past the next change of that list.
const MenuItem *MenuItemsPage::findShown(const QString &itemId) const
{
    for (const MenuItem *item : m_shown) {
        if (item->id == itemId)
            return item;
    }
    return nullptr;
}

void MenuItemsPage::openMenuItemForm(std::optional<MenuItem> item)
{
    // Fixed when the form opens, so the save and the reading back concern the same outlet even if
    // the selection changes meanwhile.
    const OutletKey outlet = m_selectedOutlet.value();
    const QString title = item ? QStringLiteral("Edit Menu Item") : QStringLiteral("Add Menu Item");
    AppContext &context = m_context;
    showAdaptiveModal<bool>(
        this, title,
        [&context, item, outlet](std::function<void(std::optional<bool>)> close) -> QWidget * {
            auto *form = new MenuItemFormDialog(context, item, outlet);
            QObject::connect(form, &MenuItemFormDialog::saved, form, [close] { close(true); });
            return form;
        },
        [&context, outlet](std::optional<bool> result) {
            // Closing without saving gives no value, which does not equal true, so the list is
            // then not read again.
            if (result == true)
                menuItemsProvider.discard(context, outlet);
        },
        560);
}

void MenuItemsPage::reorderItems(const QString &draggedId, const QString &targetId)
{
    // Worked out on the shown items, in the order the user sees. No result means the drop changes
    // nothing, and neither the page nor the server is touched.
    const std::optional<MenuItemReorder> reorder = reorderMenuItems(draggedId, targetId, m_shown);
    if (!reorder)
        return;
    // Set before the rebuild, so the cards stand in their new order while the updates are still
    // being sent.
    m_localOrder = reorder->localOrder;
    rebuild();
    // The task is not awaited: it runs on by itself, and holds the context rather than the page.
    saveItemOrder(m_context, reorder->changes, m_outlet);
}

void MenuItemsPage::toggleAvailability(const QString &itemId)
{
    const MenuItem *item = findShown(itemId);
    if (!item)
        return;
    // Changes a copy, as the item belongs to the query's list. The schedule is sent whole, so its
    // other parts go back as they were.
    AvailabilitySchedule schedule = item->availability;
    // An explicit false becomes true and anything else becomes false, so an item with no value set
    // counts as available and is hidden.
    schedule.isAvailable = item->availability.isAvailable == false;
    AppContext &context = m_context;
    const OutletKey outlet = m_outlet;
    // Once sent, the change is read back, or its refusal shown, even when the page has been left.
    runWrite(context.read(queryCacheProvider),
             context.read(menuRepositoryProvider)
                 .updateItem(item->id, QJsonObject{{QStringLiteral("availability"), schedule.toJson()}}),
             [&context, outlet](const MenuItem &) { menuItemsProvider.discard(context, outlet); }, &showFailure);
}

void MenuItemsPage::confirmDeleteItem(const QString &itemId)
{
    const MenuItem *item = findShown(itemId);
    if (!item)
        return;
    ConfirmOptions options;
    options.title = QStringLiteral("Delete Menu Item?");
    options.message = QStringLiteral("This will permanently delete \"") + item->name
        + QStringLiteral("\". This action cannot be undone.");
    options.confirmLabel = QStringLiteral("Yes, Delete");
    options.destructive = true;
    // The list may be replaced while the dialog is open, which would leave item dangling; the id
    // stays good.
    const QString id = item->id;
    showConfirmDialog(this, options, [this, id](bool confirmed) {
        if (!confirmed)
            return;
        // Copied to locals so that the callback run after the write needs nothing of the page.
        AppContext &context = m_context;
        const OutletKey outlet = m_outlet;
        runWrite(context.read(queryCacheProvider), context.read(menuRepositoryProvider).deleteItem(id),
                 [&context, outlet] { menuItemsProvider.discard(context, outlet); }, &showFailure);
    });
}

void MenuItemsPage::confirmDeleteAllItems()
{
    ConfirmOptions options;
    options.title = QStringLiteral("Delete every menu item?");
    options.message = QStringLiteral("This removes all items from this outlet's menu. Categories and add-ons stay.");
    options.confirmLabel = QStringLiteral("Delete all");
    options.destructive = true;
    // Deleting a single item sets no such word.
    options.confirmWord = QStringLiteral("DELETE");
    showConfirmDialog(this, options, [this](bool confirmed) {
        if (!confirmed)
            return;
        AppContext &context = m_context;
        const OutletKey outlet = m_outlet;
        runWrite(
            context.read(queryCacheProvider), context.read(menuRepositoryProvider).clearItems(outlet),
            [&context, outlet] {
                // Discards the outlet captured when the write was sent, not the one selected when
                // the answer comes.
                menuItemsProvider.discard(context, outlet);
                showToast(QStringLiteral("All menu items deleted."));
            },
            &showFailure);
    });
}

void MenuItemsPage::importCsv()
{
    // The callback is empty because the page has nothing of its own to do when the task ends.
    attach(this, importMenuCsv(m_context, m_outlet), [] {});
}

void MenuItemsPage::exportCsv()
{
    attach(this, exportMenuCsv(m_context, m_outlet), [] {});
}

QCoro::Task<> MenuItemsPage::refresh()
{
    const OutletKey outlet = m_selectedOutlet.value();
    // The queries set on this page report back through their callbacks, so no rebuild is called
    // here. A local drag order is not dropped at this point either; onItemsChanged() does that
    // once the items are no longer loading. Hotel settings are not read again.
    menuItemsProvider.discard(m_context, outlet);
    mainCategoriesProvider.discard(m_context, outlet);
    subcategoriesProvider.discard(m_context, outlet);
    tagsProvider.discard(m_context);
    // The indicator ends at once; the lists show as they arrive.
    co_return;
}
