/*
 * Shows one outlet's main categories as draggable cards with their subcategories, and carries out
 * reordering, availability changes, edits and deletes. Two watched lists feed onListChanged, which
 * calls rebuild; rebuild combines their data with the overrides in m_state and makes the cards
 * anew. A drag or an availability change stores its override and rebuilds at once, then sends the
 * write. When the write ends the cached lists are discarded, and a settled answer clears the
 * overrides. Writes keep the outlet they began with, so choosing another one does not redirect
 * their re-read.
 */
#include "features/categories/categoriespage.h"

#include "core/attach.h"
#include "core/menu/catalogwrites.h"
#include "core/platformproviders.h"
#include "core/query/runwrite.h"
#include "features/categories/categorycards.h"
#include "features/categories/categoryforms.h"
#include "features/categories/reorderablecolumn.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "ui/emptystatecard.h"
#include "ui/modalresult.h"
#include "ui/outletselector.h"
#include "ui/pageheader.h"
#include "ui/querycontent.h"
#include "ui/screenwidth.h"
#include "ui/toast.h"

#include <QJsonObject>
#include <QPointer>

namespace {

constexpr int cardGap = 16;

template<typename Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &record : records)
        ids.append(record.id);
    return ids;
}

// Gives a message only when the query stands in the error state and holds an error. rebuild asks
// for it only when there is no data, so a failed re-read leaves the earlier cards on screen.
template<typename Record>
std::optional<QString> failureOf(const WatchedQuery<QList<Record>> &watched)
{
    const auto &query = watched.query();
    if (query && query->status() == QueryStatus::error && query->error())
        return query->error()->message();
    return std::nullopt;
}

// A fresh answer, or a failure that keeps an earlier one: the overrides have done their part.
template<typename Record>
bool hasSettled(const WatchedQuery<QList<Record>> &watched)
{
    // Old data with the status loading gives false, so the start of a re-read does not wipe a
    // dragged order. A first failure without data gives false too.
    return watched.data().has_value() && watched.status() != QueryStatus::loading;
}

QString deleteMessage(const QString &name, const QString &rest)
{
    // The rest brings its own space or full stop, because it follows the closing quote directly.
    return QStringLiteral("This will permanently delete \"") + name + u'"' + rest;
}

} // namespace

CategoriesPage::CategoriesPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_menu(context.read(menuRepositoryProvider))
    , m_selectedOutlet(context.read(selectedOutletIdProvider))
    , m_outlet(m_selectedOutlet.value())
    , m_mains([this] { onListChanged(hasSettled(m_mains)); })
    , m_subs([this] { onListChanged(hasSettled(m_subs)); })
    , m_addSub(new AppButton(QStringLiteral("Add Subcategory"), AppButtonVariant::secondaryGray))
    , m_addMain(new AppButton(QStringLiteral("Add Main Category"), AppButtonVariant::primary))
    , m_content(new QueryContent([this] { refreshCategoriesPage(); }))
{
    addSection(new OutletSelector(context));
    auto *header = new PageHeader(QStringLiteral("Categories"),
                                  QStringLiteral("Organize your menu — drag to reorder categories"));
    m_addSub->setTaskAction([this] { return openSubcategoryForm(std::nullopt, std::nullopt); });
    m_addMain->setTaskAction([this] { return openMainCategoryForm(std::nullopt); });
    header->addAction(m_addSub);
    header->addAction(m_addMain);
    addSection(header);
    addSection(m_content);
    // The gesture ends at once; the lists show their new read when it comes.
    setOnRefresh(
        [this]() -> QCoro::Task<> {
            refreshCategoriesPage();
            co_return;
        },
        context.read(timerServiceProvider));
    connect(&m_selectedOutlet, &StateNotifier::changed, this, &CategoriesPage::watchOutlet);
    // The lists get their queries only here, at the end: their callbacks lead to rebuild, which
    // uses the buttons and m_content, both made after the lists.
    watchOutlet();
}

void CategoriesPage::watchOutlet()
{
    // Renewed before the watches are set, because refreshes, forms and writes all take the outlet
    // from this field and must match the lists on screen.
    m_outlet = m_selectedOutlet.value();
    m_mains.set(mainCategoriesProvider(m_context, m_outlet));
    m_subs.set(subcategoriesProvider(m_context, m_outlet));
}

void CategoriesPage::onListChanged(bool settled)
{
    // The overrides go before the rebuild, so the new cards show the values that were read.
    if (settled)
        m_state.clear();
    rebuild();
}

void CategoriesPage::resizeEvent(QResizeEvent *event)
{
    PageScaffold::resizeEvent(event);
    const bool wide = !isCompactWidth(this);
    // Only crossing the compact limit rebuilds. The width decides the button texts and the card
    // layout, and a rebuild at each resize step would replace all the cards for nothing.
    if (wide != m_wide) {
        m_wide = wide;
        rebuild();
    }
}

// Replaces the whole content. Without main category data it shows an error or loading, with an
// empty list the empty state, and otherwise one card per main category. Width and button texts are
// set first, so they are right in all of these cases.
void CategoriesPage::rebuild()
{
    m_wide = !isCompactWidth(this);
    m_addSub->setText(m_wide ? QStringLiteral("Add Subcategory") : QStringLiteral("Sub"));
    m_addMain->setText(m_wide ? QStringLiteral("Add Main Category") : QStringLiteral("Main"));
    // Emptied before the content changes, so that cards() does not give out cards of the content
    // being replaced.
    m_cards.clear();
    if (!m_mains.data()) {
        // Emptied along with the cards, since the forms read these lists too: openSubcategoryForm
        // then refuses to open instead of offering categories that are no longer shown.
        m_shownMains.clear();
        m_groups.clear();
        if (const auto failure = failureOf(m_mains))
            m_content->showError(*failure);
        else
            m_content->showLoading();
        return;
    }
    // The main categories come first, because the grouping below takes the shown list as its
    // input.
    m_shownMains = shownMainCategories(*m_mains.data(), m_state);
    // The subcategories' own loading or failure shows nowhere: the cards then have none.
    m_groups = subcategoryGroups(m_subs.data().value_or(QList<Subcategory>()), m_shownMains, m_state);
    if (m_shownMains.isEmpty()) {
        m_content->showContent(new EmptyStateCard(CategoryIcons::tree, QStringLiteral("No categories yet"),
                                                  QStringLiteral("Start by creating your first main category")));
        return;
    }
    auto *column = new ReorderableColumn(cardGap);
    // Rows are added in the order of m_shownMains, so the positions that rowMoved reports are
    // indexes into that list.
    for (const MainCategory &main : std::as_const(m_shownMains)) {
        // The cast holds because buildCard creates a MainCategoryCard in every case, though it is
        // declared to return a plain widget.
        auto *card = static_cast<MainCategoryCard *>(buildCard(main));
        column->addRow(card, card->dragHandle());
        m_cards.append(card);
    }
    connect(column, &ReorderableColumn::rowMoved, this, &CategoriesPage::reorderMainCategories);
    m_content->showContent(column);
}

// The callbacks hold copies of the records, not references into m_shownMains or m_groups, because
// each rebuild replaces those lists.
QWidget *CategoriesPage::buildCard(const MainCategory &main)
{
    const QList<Subcategory> group = m_groups.value(main.id);
    const bool available = categoryShownAvailable(m_state, main);
    auto *card = new MainCategoryCard(main, int(group.size()), available, m_wide,
                                      {.toggleAvailability = [this, main] { toggleMainCategoryAvailability(main); },
                                       .edit = [this, main] { attach(this, openMainCategoryForm(main), [] {}); },
                                       .remove = [this, main] { confirmDeleteMainCategory(main); }});
    for (const Subcategory &sub : group) {
        card->addSubcategoryRow(new SubcategoryRow(
            sub, categoryShownAvailable(m_state, sub),
            {.toggleAvailability = [this, sub] { toggleSubcategoryAvailability(sub); },
             .edit = [this, main, sub] { attach(this, openSubcategoryForm(main, sub), [] {}); },
             .remove = [this, sub] { confirmDeleteSubcategory(sub); }}));
    }
    // The positions count rows inside this card only, so the main category's id goes with them to
    // find the right group.
    connect(card, &MainCategoryCard::subcategoryMoved, this,
            [this, id = main.id](int from, int to) { reorderSubcategories(id, from, to); });
    return card;
}

// Only drops the cached lists of the outlet in view. The watches bring the new answers to
// onListChanged.
void CategoriesPage::refreshCategoriesPage()
{
    mainCategoriesProvider.discard(m_context, m_outlet);
    subcategoriesProvider.discard(m_context, m_outlet);
}

void CategoriesPage::discardAllThree()
{
    // Every change but a reorder: the items show their categories' names and schedules.
    discardOutletMenu(m_context, m_outlet);
}

void CategoriesPage::reorderMainCategories(int from, int to)
{
    // The new order is applied locally before it is saved, so the card stays where it was dropped.
    // If movedIds gives b, c, a, they get the orders 1, 2 and 3, and the same three ids are sent.
    const QStringList ids = movedIds(idsOf(m_shownMains), from, to);
    for (qsizetype j = 0; j < ids.size(); ++j)
        m_state.localCategoryOrder.insert(ids.at(j), j + 1);
    rebuild();
    saveOrder(saveMainCategoryOrder(m_menu, ids));
}

void CategoriesPage::reorderSubcategories(const QString &mainCategoryId, int from, int to)
{
    // Numbering starts at 1 within this one group; the subcategories of other main categories keep
    // their orders. mainCategoryId is not used after the rebuild, which can remove the card whose
    // connection holds that string.
    const QStringList ids = movedIds(idsOf(m_groups.value(mainCategoryId)), from, to);
    for (qsizetype j = 0; j < ids.size(); ++j)
        m_state.localCategoryOrder.insert(ids.at(j), j + 1);
    rebuild();
    saveOrder(saveSubcategoryOrder(m_menu, ids));
}

void CategoriesPage::saveOrder(QCoro::Task<bool> save)
{
    // The outlet of the moved rows, whichever is chosen when the answer comes.
    auto settle = [&context = m_context, outlet = m_outlet](bool saved) {
        // An answer of false and an exception end alike, with the toast. The lists are read again
        // after success and failure, and the settled answer clears the local order, so a failed
        // save falls back to the order the backend gives.
        if (!saved)
            showErrorToast(QStringLiteral("Failed to save order"));
        mainCategoriesProvider.discard(context, outlet);
        subcategoriesProvider.discard(context, outlet);
    };
    runWrite(m_context.read(queryCacheProvider), std::move(save), settle,
             [settle](const ApiException &) { settle(false); });
}

// Shows the new availability at once through an override and then sends it. The category is taken
// by value because the record comes from a callback inside a card, and the rebuild below can
// remove that card while the id is still needed.
template<typename Category>
void CategoriesPage::toggleAvailability(Category category, bool isMain)
{
    // Only an explicit false counts as unavailable. With current true, the override and the body
    // carry false and the toast says hidden; with current false it is the other way round.
    const bool current = category.availability.isAvailable != false;
    m_state.localCategoryAvailability.insert(category.id, !current);
    rebuild();
    const QJsonObject body{{QStringLiteral("availability"), category.availability.withAvailable(!current).toJson()}};
    const QString noun = isMain ? QStringLiteral("Category") : QStringLiteral("Subcategory");
    AppContext &context = m_context;
    const OutletKey outlet = m_outlet;
    // Success leaves the override in place: the card keeps the new state until the lists are read
    // again and onListChanged clears it. This callback does not touch the page, so it works after
    // the page is gone.
    auto done = [&context, outlet, noun, current] {
        showToast(noun + (current ? QStringLiteral(" hidden temporarily") : QStringLiteral(" made available")));
        discardOutletMenu(context, outlet);
    };
    // Only a failure changes the page, hence the QPointer. Removing the override brings back the
    // value of the record, and the re-read then shows what the backend holds.
    auto failed = [page = QPointer<CategoriesPage>(this), &context, outlet, id = category.id](const ApiException &) {
        if (page) {
            page->m_state.localCategoryAvailability.remove(id);
            page->rebuild();
        }
        showErrorToast(QStringLiteral("Failed to update"));
        discardOutletMenu(context, outlet);
    };
    QueryCache &cache = context.read(queryCacheProvider);
    // The two updates answer with different record types, so each needs its own success callback
    // around the shared one.
    if (isMain)
        runWrite(cache, m_menu.updateMainCategory(category.id, body), [done](const MainCategory &) { done(); }, failed);
    else
        runWrite(cache, m_menu.updateSubcategory(category.id, body), [done](const Subcategory &) { done(); }, failed);
}

void CategoriesPage::toggleMainCategoryAvailability(const MainCategory &main)
{
    toggleAvailability(main, true);
}

void CategoriesPage::toggleSubcategoryAvailability(const Subcategory &sub)
{
    toggleAvailability(sub, false);
}

// Nothing is hidden in advance: the card stays until the lists have been read again. A failure
// discards them too, so the page ends up showing what is really there. The callbacks hold the
// context and the outlet, not the page.
void CategoriesPage::deleteCategory(QCoro::Task<> removal, const QString &deleted)
{
    AppContext &context = m_context;
    runWrite(
        context.read(queryCacheProvider), std::move(removal),
        [&context, outlet = m_outlet, deleted] {
            showToast(deleted);
            discardOutletMenu(context, outlet);
        },
        [&context, outlet = m_outlet](const ApiException &) {
            showErrorToast(QStringLiteral("Failed to delete"));
            discardOutletMenu(context, outlet);
        });
}

void CategoriesPage::confirmDeleteMainCategory(const MainCategory &main)
{
    const ConfirmOptions options{
        .title = QStringLiteral("Delete Category?"),
        .message = deleteMessage(main.name,
                                 QStringLiteral(" and all its subcategories. This action cannot be undone.")),
        .confirmLabel = QStringLiteral("Yes, Delete"),
        .destructive = true,
    };
    showConfirmDialog(this, options, [this, id = main.id](bool confirmed) {
        // The removal task is made only inside this condition, so cancelling sends no request. The
        // id is a copy, because the lists can be rebuilt while the dialog is open.
        if (confirmed)
            deleteCategory(m_menu.deleteMainCategory(id), QStringLiteral("Category deleted!"));
    });
}

void CategoriesPage::confirmDeleteSubcategory(const Subcategory &sub)
{
    const ConfirmOptions options{
        .title = QStringLiteral("Delete Subcategory?"),
        .message = deleteMessage(sub.name, QStringLiteral(". This action cannot be undone.")),
        .confirmLabel = QStringLiteral("Yes, Delete"),
        .destructive = true,
    };
    showConfirmDialog(this, options, [this, id = sub.id](bool confirmed) {
        if (confirmed)
            deleteCategory(m_menu.deleteSubcategory(id), QStringLiteral("Subcategory deleted!"));
    });
}

// Without a category the form adds one, with a category it edits it. The parameter is taken by
// value so that the coroutine owns it and does not depend on the caller's record while it waits.
QCoro::Task<> CategoriesPage::openMainCategoryForm(std::optional<MainCategory> main)
{
    // The form shows the toast of a save and reads the lists again itself.
    AppContext &context = m_context;
    // Outlet and suggested order are fixed when the form opens, so choosing another outlet
    // meanwhile does not change where the form saves.
    const OutletKey outlet = m_outlet;
    const qint64 suggested = suggestedMainCategoryOrder(m_shownMains);
    auto modal = awaitModalResult(this, main ? QStringLiteral("Edit Main Category") : QStringLiteral("Add Main Category"),
                                  [&context, main, outlet, suggested](ModalClose close) {
                                      return new MainCategoryFormDialog(context, main, outlet, suggested,
                                                                        [close] { close(true); });
                                  });
    // Awaited so that the task lasts as long as the modal; the result itself is not used.
    co_await modal;
}

QCoro::Task<> CategoriesPage::openSubcategoryForm(std::optional<MainCategory> main, std::optional<Subcategory> sub)
{
    // A subcategory needs a main category to belong to, so the form does not open while none is
    // shown, which includes the time before the first list has arrived.
    if (m_shownMains.isEmpty()) {
        showErrorToast(QStringLiteral("Create a main category first"));
        co_return;
    }
    // The form shows the toast of a save and reads the lists again itself.
    AppContext &context = m_context;
    const OutletKey outlet = m_outlet;
    const QList<MainCategory> mains = m_shownMains;
    // When editing, the subcategory's own main category is preselected, even if one was passed as
    // well. When adding, it is the passed one, or none. A card's edit passes both, the button in
    // the header neither.
    const std::optional<QString> initial = sub ? std::optional(sub->mainCategoryId)
                                               : main ? std::optional(main->id) : std::nullopt;
    auto modal = awaitModalResult(this, sub ? QStringLiteral("Edit Subcategory") : QStringLiteral("Add Subcategory"),
                                  [&context, mains, sub, initial, outlet](ModalClose close) {
                                      return new SubcategoryFormDialog(context, mains, sub, initial, 1, outlet,
                                                                       [close] { close(true); });
                                  });
    co_await modal;
}
