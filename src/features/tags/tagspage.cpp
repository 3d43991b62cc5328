/*
 * Connects the tag list query to the searchable card list of NamedListPage. Each change in m_tags
 * runs refresh(), which passes on the names, and the base asks buildCard() for cards by index.
 * Adding and editing both open the tag form in a modal, while deleting asks first and then starts
 * a write. After a delete the query is discarded rather than edited in place, so the cards follow
 * from the list being read again.
 */
#include "features/tags/tagspage.h"

#include "core/attach.h"
#include "core/format.h"
#include "core/menu/catalogorder.h"
#include "core/menu/catalogwrites.h"
#include "core/menu/menuqueries.h"
#include "core/platformproviders.h"
#include "core/query/runwrite.h"
#include "features/tags/tagformdialog.h"
#include "ui/confirmdialog.h"
#include "ui/iconactionbutton.h"
#include "ui/infocard.h"
#include "ui/modalresult.h"
#include "ui/searchbox.h"
#include "ui/toast.h"

namespace {

constexpr AppIcon tagIcon{0xe892}; // label

NamedListTexts tagTexts()
{
    return {
        .title = QStringLiteral("Tags"),
        .noun = QStringLiteral("tag"),
        .subtitleSuffix = QStringLiteral(" • Organize and filter your menu items"),
        .addLabel = QStringLiteral("Add Tag"),
        .searchHint = QStringLiteral("Search tags..."),
        .searchIcon = tagIcon,
        .emptyIcon = tagIcon,
        .noMatchTitle = QStringLiteral("No tags found"),
        .noneTitle = QStringLiteral("No tags yet"),
        .noneMessage = QStringLiteral("Create your first tag to organize your menu items"),
        .createFirstLabel = QStringLiteral("Create First Tag"),
    };
}

// Keeps the order and length of the list, so an index into the names is also an index into the
// tags.
QStringList namesOf(const QList<MenuTag> &tags)
{
    QStringList names;
    for (const MenuTag &tag : tags)
        names.append(tag.name);
    return names;
}

} // namespace

TagsPage::TagsPage(AppContext &context, QWidget *parent)
    : NamedListPage(tagTexts(), [&context] { tagsProvider.discard(context); }, context.read(timerServiceProvider), parent)
    , m_context(context)
    , m_menu(context.read(menuRepositoryProvider))
    , m_tags([this] { refresh(); })
{
    // The index counts through the whole list, not the search result, because the names given to
    // showList() come from all of it.
    setCardBuilder([this](int index) { return buildCard(m_tags.data()->at(index)); });
    setOnAdd([this] { return openTagForm(std::nullopt); });
    // Comes last so that the card builder and the add handler are in place before a list can reach
    // refresh().
    m_tags.set(tagsProvider(context));
}

// A missing list is passed as nullopt and stays distinct from an empty one, which is a real answer
// with no tags. The error goes along separately, so a list and an error can be shown together.
void TagsPage::refresh()
{
    const auto &list = m_tags.data();
    const auto &query = m_tags.query();
    showList(list ? std::optional(namesOf(*list)) : std::nullopt,
             query && query->error() ? std::optional(query->error()->message()) : std::nullopt);
}

// Applies the search text to the current list and keeps the list's order. Until a list has loaded
// the result is empty.
QList<MenuTag> TagsPage::shownTags() const
{
    QList<MenuTag> shown;
    if (!m_tags.data())
        return shown;
    for (int index : matchingIndexes(namesOf(*m_tags.data()), searchBox()->text()))
        shown.append(m_tags.data()->at(index));
    return shown;
}

QWidget *TagsPage::buildCard(const MenuTag &tag)
{
    const QColor color = parseHexColor(tag.color);
    auto *card = new InfoCard(tag.name, tag.color);
    card->setSubtitleColor(color);
    card->setLeadingColor(color);
    auto *edit = new IconActionButton(Icons::edit, QStringLiteral("Edit"));
    // The handlers copy the tag, so they don't depend on the list, which may be replaced while the
    // card exists. The empty function is there because nothing follows once the form closes.
    edit->setOnPressed([this, tag] { attach(this, openTagForm(tag), [] {}); });
    auto *remove = new IconActionButton(Icons::deleteIcon, QStringLiteral("Delete"), true);
    // The list is read when the button is pressed, not when the card is built, so the renumbering
    // starts from the tags held at that moment.
    remove->setOnPressed([this, tag] { deleteTagWithConfirm(tag, m_tags.data().value_or(QList<MenuTag>())); });
    card->addAction(edit);
    card->addAction(remove);
    card->setOnTap([this, tag] { attach(this, openTagForm(tag), [] {}); });
    return card;
}

QCoro::Task<> TagsPage::openTagForm(std::optional<MenuTag> tag)
{
    // The form reads the list again and shows the toast of a save itself.
    AppContext &context = m_context;
    // The tag is copied into the builder, and the context is captured by reference instead of the
    // page. The next order is worked out from the query when the form asks for it. The true or
    // false given to close() is not used after the wait.
    auto modal = awaitModalResult(this, tag ? QStringLiteral("Edit Tag") : QStringLiteral("Create Tag"),
                                  [&context, tag](ModalClose close) {
                                      return new TagFormDialog(
                                          context, tag, [&context] { return nextOrder(tagsProvider(context)->data()); },
                                          [close] { close(true); }, [close] { close(false); });
                                  });
    co_await modal;
}

// The list is copied into the callback, so the delete works on the tags as they were when the
// question was asked, even if the query changes before the answer. The callback holds the context
// and the repository but not the page.
void TagsPage::deleteTagWithConfirm(const MenuTag &tag, const QList<MenuTag> &tags)
{
    const ConfirmOptions options{
        .title = QStringLiteral("Delete Tag?"),
        .message = QStringLiteral("This will permanently delete \"") + tag.name
                   + QStringLiteral("\". It will also be removed from all menu items that use it. This action cannot be undone."),
        .confirmLabel = QStringLiteral("Yes, Delete"),
        .destructive = true,
    };
    showConfirmDialog(this, options, [&context = m_context, &menu = m_menu, id = tag.id, tags](bool confirmed) {
        if (!confirmed)
            return;
        // The list is discarded after a failure too, since a write that stopped partway can leave
        // the stored tags different from those shown.
        runWrite(
            context.read(queryCacheProvider), deleteTagAndRenumber(menu, id, tags),
            [&context] {
                showToast(QStringLiteral("Tag deleted!"));
                tagsProvider.discard(context);
            },
            [&context](const ApiException &) {
                showErrorToast(QStringLiteral("Failed to delete tag"));
                tagsProvider.discard(context);
            });
    });
}
