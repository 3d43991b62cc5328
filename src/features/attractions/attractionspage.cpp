/*
 * Shows the attractions below the add form and keeps their cards in step with one cached query.
 * showList runs at construction and whenever the watched query reports a change; retry and refresh
 * only discard the query and leave the display to that watch. showList first picks content or
 * pending state, then refills the grid, matching old cards to the list by attraction id.
 */
#include "features/attractions/attractionspage.h"

#include "core/platformproviders.h"
#include "core/services/conciergequeries.h"
#include "features/attractions/attractioncard.h"
#include "features/attractions/attractionform.h"
#include "ui/pageheader.h"
#include "ui/querycontent.h"
#include "ui/responsivegrid.h"
#include "ui/theme.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace {

// The refresh hook takes a task, hence a coroutine with nothing to await: it finishes at once and
// does not wait for the new read.
QCoro::Task<> discardAttractions(AppContext &context)
{
    attractionsProvider.discard(context);
    co_return;
}

} // namespace

AttractionsPage::AttractionsPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_attractions(attractionsProvider(context))
    , m_form(new AttractionForm(context))
    , m_empty(new QLabel(QStringLiteral("No attractions yet — add a few for the concierge to recommend.")))
    , m_list(new QWidget)
    , m_grid(new ResponsiveGrid(380, 2))
{
    addSection(new PageHeader(QStringLiteral("Nearby Attractions"),
                              QStringLiteral("Curated places the concierge (human or AI) recommends to guests. "
                                             "Inactive entries are hidden.")));
    addSection(m_form);
    auto *layout = new QVBoxLayout(m_list);
    layout->setContentsMargins(0, 0, 0, 0);
    m_empty->setFont(appFont(14));
    m_empty->setWordWrap(true);
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    layout->addWidget(m_empty);
    layout->addWidget(m_grid);
    m_listState = new QueryContent([&context] { attractionsProvider.discard(context); }, m_list);
    addSection(m_listState);

    setOnRefresh([&context] { return discardAttractions(context); }, context.read(timerServiceProvider));
    m_attractions->watch(this, [this] { showList(); });
    showList();
}

void AttractionsPage::showList()
{
    const std::optional<QList<Attraction>> &list = m_attractions->data();
    if (list)
        m_listState->showContent(m_list);
    else
        m_listState->showPending(*m_attractions);
    // Both stay hidden while there is no data, so a pending first read is not taken for an empty
    // list.
    m_empty->setVisible(list && list->isEmpty());
    m_grid->setVisible(list && !list->isEmpty());

    // Cards of unchanged attractions stay; the others are built anew.
    QHash<QString, AttractionCard *> previous;
    // This map holds the cards not placed yet. The loop below takes out each card it keeps, and
    // what remains at the end is removed.
    for (AttractionCard *card : std::as_const(m_shown))
        previous.insert(card->attraction().id, card);
    QLayout *gridLayout = m_grid->layout();
    // Deleting a layout item does not delete its widget, so the cards survive this and can be
    // added again in the new order.
    while (QLayoutItem *item = gridLayout->takeAt(0))
        delete item;
    m_shown.clear();
    for (const Attraction &attraction : list.value_or(QList<Attraction>())) {
        AttractionCard *card = previous.take(attraction.id);
        if (card && !(card->attraction() == attraction)) {
            // A changed attraction sends its old card back to the leftovers and gets a new one.
            // With A and B shown and B renamed, A keeps its card and B's is replaced.
            previous.insert(attraction.id, card);
            card = nullptr;
        }
        if (!card)
            card = new AttractionCard(m_context, attraction);
        m_grid->addWidget(card);
        card->show();
        m_shown.append(card);
    }
    // Later: a dialog of a removed card may still be closing.
    for (AttractionCard *gone : std::as_const(previous)) {
        // Hidden at once, because deleteLater acts only after control is back in the event loop
        // and the card would be visible until then.
        gone->hide();
        gone->deleteLater();
    }
}
