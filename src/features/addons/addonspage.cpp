/*
 * Fills the generic NamedListPage with add-ons. The watched query calls refresh on changes,
 * refresh hands the base class the names, and the base asks the card builder for cards by index.
 * Adding, editing and deleting start from the page or a card and end by discarding the cached
 * query, so the list shown comes from a new read and is not edited in place.
 */
#include "features/addons/addonspage.h"

#include "core/attach.h"
#include "core/format.h"
#include "core/menu/catalogorder.h"
#include "core/menu/menuqueries.h"
#include "core/platformproviders.h"
#include "core/query/runwrite.h"
#include "features/addons/addonformdialog.h"
#include "ui/confirmdialog.h"
#include "ui/iconactionbutton.h"
#include "ui/infocard.h"
#include "ui/modalresult.h"
#include "ui/searchbox.h"
#include "ui/theme.h"
#include "ui/toast.h"

namespace {

NamedListTexts addOnTexts()
{
    return {
        .title = QStringLiteral("Add-Ons"),
        .noun = QStringLiteral("add-on"),
        .subtitleSuffix = QStringLiteral(" • Assign to main categories, subcategories, or individual items"),
        .addLabel = QStringLiteral("Add Add-On"),
        .searchHint = QStringLiteral("Search add-ons..."),
        .searchIcon = Icons::search,
        .emptyIcon = Icons::addCircle,
        .noMatchTitle = QStringLiteral("No add-ons found"),
        .noneTitle = QStringLiteral("No add-ons yet"),
        .noneMessage = QStringLiteral("Create add-ons and assign them to categories or menu items"),
        .createFirstLabel = QStringLiteral("Create First Add-On"),
    };
}

} // namespace

// The reload lambda uses the context parameter because m_context is not yet set while the base
// class is being constructed.
AddOnsPage::AddOnsPage(AppContext &context, QWidget *parent)
    : NamedListPage(addOnTexts(), [&context] { addOnsProvider.discard(context); }, context.read(timerServiceProvider),
                    parent)
    , m_context(context)
    , m_menu(context.read(menuRepositoryProvider))
    , m_addOns([this] { refresh(); })
{
    // The index counts in the full list, not among the search matches, because refresh passes on
    // all names in list order. The builder relies on data being present.
    setCardBuilder([this](int index) { return buildCard(m_addOns.data()->at(index)); });
    setOnAdd([this] { return openAddOnForm(std::nullopt); });
    // The query is set last, so the card builder is in place by the time refresh can have data to
    // show.
    m_addOns.set(addOnsProvider(context));
}

// Absent names mean that nothing has loaded yet, while an empty list means that there are no
// add-ons; the base class gets the two as different values. An error goes along with the names, so
// a failed read does not drop data already held.
void AddOnsPage::refresh()
{
    const auto &list = m_addOns.data();
    std::optional<QStringList> names;
    if (list) {
        names.emplace();
        for (const AddOn &addOn : *list)
            names->append(addOn.name);
    }
    const auto &query = m_addOns.query();
    showList(names, query && query->error() ? std::optional(query->error()->message()) : std::nullopt);
}

// Repeats the search on the current data instead of asking the cards. The names run parallel to
// the list, so matches 0 and 2 pick the first and third add-on. Before the first load the result
// is empty.
QList<AddOn> AddOnsPage::shownAddOns() const
{
    QList<AddOn> shown;
    if (!m_addOns.data())
        return shown;
    QStringList names;
    for (const AddOn &addOn : *m_addOns.data())
        names.append(addOn.name);
    for (int index : matchingIndexes(names, searchBox()->text()))
        shown.append(m_addOns.data()->at(index));
    return shown;
}

// The button and tap handlers each capture a copy of the add-on, since the reference points into
// query data that a new read may replace while the card is still there.
QWidget *AddOnsPage::buildCard(const AddOn &addOn)
{
    auto *card = new InfoCard(addOn.name, QStringLiteral("+") + formatMoney(addOn.price));
    card->setSubtitleColor(AppColor::brand);
    card->setLeadingIcon(Icons::addCircle);
    auto *edit = new IconActionButton(Icons::edit, QStringLiteral("Edit"));
    edit->setOnPressed([this, addOn] { attach(this, openAddOnForm(addOn), [] {}); });
    auto *remove = new IconActionButton(Icons::deleteIcon, QStringLiteral("Delete"), true);
    remove->setOnPressed([this, addOn] { deleteAddOnWithConfirm(addOn); });
    card->addAction(edit);
    card->addAction(remove);
    card->setOnTap([this, addOn] { attach(this, openAddOnForm(addOn), [] {}); });
    return card;
}

// With no add-on the form creates one, otherwise it edits the copy passed in. The result of the
// modal is dropped, as saving and cancelling need nothing more from the page.
QCoro::Task<> AddOnsPage::openAddOnForm(std::optional<AddOn> addOn)
{
    // The form reads the list again and shows the toast of a save itself.
    AppContext &context = m_context;
    auto modal = awaitModalResult(this, addOn ? QStringLiteral("Edit Add-On") : QStringLiteral("Create Add-On"),
                                  [&context, addOn](ModalClose close) {
                                      // The position is worked out from the list as it is when the
                                      // form asks, not when it opens, so add-ons that appeared
                                      // meanwhile are counted.
                                      return new AddOnFormDialog(
                                          context, addOn, [&context] { return nextOrder(addOnsProvider(context)->data()); },
                                          [close] { close(true); }, [close] { close(false); });
                                  });
    co_await modal;
}

void AddOnsPage::deleteAddOnWithConfirm(const AddOn &addOn)
{
    const ConfirmOptions options{
        .title = QStringLiteral("Delete Add-On?"),
        .message = QStringLiteral("This will permanently delete \"") + addOn.name
                   + QStringLiteral("\" and remove it from all categories and menu items. This action cannot be undone."),
        .confirmLabel = QStringLiteral("Yes, Delete"),
        .destructive = true,
    };
    // Captures the context, the repository and a copy of the id, but not the page, so neither the
    // answer nor the write depends on the page still being there.
    showConfirmDialog(this, options, [&context = m_context, &menu = m_menu, id = addOn.id](bool confirmed) {
        if (!confirmed)
            return;
        runWrite(
            context.read(queryCacheProvider), menu.deleteAddOn(id),
            [&context] {
                showToast(QStringLiteral("Add-on deleted!"), QStringLiteral("Removed from all categories and items."));
                addOnsProvider.discard(context);
            },
            [&context](const ApiException &) {
                // The list is discarded after a failure too: the add-on may already be gone or
                // changed on the server, and a new read shows what is true.
                showErrorToast(QStringLiteral("Failed to delete"));
                addOnsProvider.discard(context);
            });
    });
}
