/*
 * Turns a list of names, held in m_names, into a searchable grid of cards or one of the states
 * that stand in for it. Both showList and each edit of the search text end in rebuild, which
 * starts over from m_names. With no list held, showList picks the loading or error view and
 * rebuild only updates the count.
 */
#include "ui/namedlistpage.h"

#include "core/format.h"
#include "ui/appbutton.h"
#include "ui/emptystatecard.h"
#include "ui/pageheader.h"
#include "ui/querycontent.h"
#include "ui/responsivegrid.h"
#include "ui/searchbox.h"

#include <QHBoxLayout>

namespace {

constexpr int minCardWidth = 260;
constexpr int maxColumns = 4;

AppButton *addButtonLabelled(const QString &label)
{
    auto *button = new AppButton(label, AppButtonVariant::primary, AppButtonSize::h40);
    button->setLeadingIcon(Icons::add);
    return button;
}

} // namespace

// The parameter is moved into m_texts first, so the widgets created after it read their texts from
// the member.
NamedListPage::NamedListPage(NamedListTexts texts, std::function<void()> discard, TimerService &timers,
                             QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_texts(std::move(texts))
    , m_header(new PageHeader(m_texts.title))
    , m_add(addButtonLabelled(m_texts.addLabel))
    , m_search(new SearchBox(m_texts.searchHint, m_texts.searchIcon))
    , m_content(new QueryContent(discard))
{
    m_header->addAction(m_add);
    addSection(m_header);
    auto *searchRow = new QWidget;
    auto *searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(m_search, 0, Qt::AlignLeft);
    addSection(searchRow);
    addSection(m_content);
    m_search->setOnChanged([this](const QString &) { rebuild(); });
    // The gesture ends at once; the list shows its new read when it comes.
    setOnRefresh([discard]() -> QCoro::Task<> {
        discard();
        co_return;
    }, timers);
    rebuild();
}

void NamedListPage::setOnAdd(std::function<QCoro::Task<>()> onAdd)
{
    m_onAdd = std::move(onAdd);
    // The header button takes the action now; the "create first" button gets it from m_onAdd when
    // rebuild creates one, so a card built earlier keeps the action it had.
    m_add->setTaskAction(m_onAdd);
}

void NamedListPage::showList(const std::optional<QStringList> &names, const std::optional<QString> &error)
{
    m_names = names;
    // An error that comes with a held list is not shown, since the old names remain usable.
    if (!names) {
        if (error)
            m_content->showError(*error);
        else
            m_content->showLoading();
    }
    rebuild();
}

QList<int> NamedListPage::matchingIndexes(const QStringList &names, const QString &search)
{
    // An empty search is contained in every name and so matches them all; "  Spa " becomes "spa"
    // and finds "Day Spa".
    const QString wanted = search.trimmed().toLower();
    QList<int> indexes;
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).toLower().contains(wanted))
            indexes.append(i);
    }
    return indexes;
}

void NamedListPage::rebuild()
{
    m_header->setSubtitle(countLabel(m_names ? m_names->size() : 0, m_texts.noun) + m_texts.subtitleSuffix);
    m_cards.clear();
    if (!m_names)
        return;
    const QList<int> shown = matchingIndexes(*m_names, m_search->text());
    if (!shown.isEmpty()) {
        auto *grid = new ResponsiveGrid(minCardWidth, maxColumns);
        for (int index : shown) {
            // The builder gets the index in the full list, not the place in the grid: when a
            // search leaves records 2 and 5, it is called with 2 and 5.
            QWidget *card = m_build(index);
            grid->addWidget(card);
            m_cards.append(card);
        }
        m_content->showContent(grid);
        return;
    }
    // Names exist but none matched, so the card suggests another search instead of creating a
    // first record.
    if (!m_names->isEmpty()) {
        m_content->showContent(new EmptyStateCard(m_texts.emptyIcon, m_texts.noMatchTitle,
                                                  QStringLiteral("Try adjusting your search")));
        return;
    }
    auto *empty = new EmptyStateCard(m_texts.emptyIcon, m_texts.noneTitle, m_texts.noneMessage);
    AppButton *createFirst = addButtonLabelled(m_texts.createFirstLabel);
    createFirst->setTaskAction(m_onAdd);
    empty->setAction(createFirst);
    m_content->showContent(empty);
}
