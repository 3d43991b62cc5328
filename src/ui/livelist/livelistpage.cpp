/*
 * Builds the common frame of a live page and switches its body between skeleton, error card, card
 * column and empty card. A filter change is stored in members first, then rebuild, which the
 * derived page implements, works out the list anew. showFeed carries the feed's state and the
 * stored filter back to the widgets. The derived page must call finishFilterBar before it uses
 * setClearVisible, because the clear button does not exist until then.
 */
#include "ui/livelist/livelistpage.h"

#include "core/live/livefeedcontroller.h"
#include "core/live/livereload.h"
#include "platform/clock.h"
#include "ui/appbutton.h"
#include "ui/daterangefilter.h"
#include "ui/emptystate.h"
#include "ui/filterbar.h"
#include "ui/livelist/keyedcardcolumn.h"
#include "ui/pageheader.h"
#include "ui/sectioncard.h"
#include "ui/stattile.h"
#include "ui/stattilegrid.h"

#include <QVBoxLayout>

LiveListPage::LiveListPage(const LiveListServices &services, const QString &title, const QString &subtitle,
                           const QStringList &counterLabels, const QList<AppIcon> &counterIcons, AppIcon emptyIcon,
                           QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_services(services)
    , m_throttle(services.clock)
    , m_header(new PageHeader(title, subtitle))
    , m_refresh(new AppButton(QStringLiteral("Refresh"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_counterGrid(new StatTileGrid(3, 2))
    , m_filterBar(new FilterBar)
    , m_dateFilter(new DateRangeFilter(services.datePicker, services.clock))
    , m_body(new QWidget)
    , m_skeleton(new LiveListSkeleton)
    , m_cards(new KeyedCardColumn)
    , m_empty(new LiveListEmptyCard(emptyIcon))
{
    m_refresh->setLeadingIcon(Icons::refresh);
    m_refresh->setAction([this] { refresh(); });
    // Pulling is not throttled, unlike the Refresh button.
    setOnRefresh([&feed = services.feed] { return reloadLiveFeed(feed); }, services.timers);
    m_header->addAction(m_refresh);
    addSection(m_header);

    // The icons are indexed by label, so counterIcons needs at least as many entries as
    // counterLabels.
    for (int i = 0; i < counterLabels.size(); ++i) {
        auto *tile = new StatTile(counterLabels.at(i), QString(), counterIcons.at(i));
        m_counters.append(tile);
        m_counterGrid->addTile(tile);
    }
    addSection(m_counterGrid);

    // The constructor does not call rebuild itself: it is pure virtual here and the derived page
    // is not constructed yet.
    m_dateFilter->setOnChanged([this](DateFilter preset, std::optional<DateRange> range) {
        m_dateFilterValue = preset;
        m_customRange = range;
        rebuild();
    });
    m_filterBar->addControl(m_dateFilter);
    addSection(m_filterBar);

    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    bodyLayout->addWidget(m_skeleton);
    bodyLayout->addWidget(m_cards);
    bodyLayout->addWidget(m_empty);
    // With these two hidden, the skeleton is the body until showFeed first runs.
    m_cards->hide();
    m_empty->hide();
    addSection(m_body);
}

void LiveListPage::finishFilterBar()
{
    // The button is added to the bar here and not in the constructor, so that it follows the
    // page's own controls. resetFilters is virtual, so a press also resets the filters of the
    // derived page before the single rebuild.
    m_clear = makeClearFiltersButton([this] {
        resetFilters();
        rebuild();
    });
    m_clear->hide();
    m_filterBar->addControl(m_clear);
}

void LiveListPage::refresh()
{
    if (m_throttle.tryStart())
        m_services.feed.reload();
}

bool LiveListPage::passesDateFilter(const QDateTime &createdAt) const
{
    return matchesLiveDateFilter(createdAt, m_dateFilterValue, m_customRange, m_services.clock.now().date());
}

void LiveListPage::resetFilters()
{
    m_dateFilterValue = DateFilter::all;
    m_customRange.reset();
}

void LiveListPage::showFeed(const FeedView &feed, bool hasItems)
{
    m_refresh->setLoading(feed.loading);
    // resetFilters changes only the members, so the control is brought back in step here.
    m_dateFilter->setValue(m_dateFilterValue, m_customRange);

    // An error counts only before the first load. If a later reload fails, the loaded cards stay
    // and no error card appears.
    const bool failedFirstLoad = !feed.loaded && feed.error.has_value();
    if (failedFirstLoad)
        showError(*feed.error);
    else
        dropErrorCard();
    // One body shows at a time: not loaded without an error gives the skeleton, not loaded with an
    // error the error card, and loaded the cards or the empty card.
    m_skeleton->setVisible(!feed.loaded && !failedFirstLoad);
    // Before the first load a count of zero would claim there is no work.
    if (!feed.loaded) {
        for (StatTile *counter : std::as_const(m_counters))
            counter->setValue(QStringLiteral("–"));
    }
    m_cards->setVisible(feed.loaded && hasItems);
    m_empty->setVisible(feed.loaded && !hasItems);
}

void LiveListPage::showError(const QString &message)
{
    // showFeed may run repeatedly with the same error; keeping the card avoids replacing its retry
    // button each time.
    if (m_errorCard && m_errorText == message)
        return;
    dropErrorCard();
    m_errorText = message;
    m_errorCard = new SectionCard;
    // The retry calls the feed directly, so the Refresh button's throttle does not hold it back.
    m_errorCard->addWidget(new ErrorState(message, [this] { m_services.feed.reload(); }));
    // The cast relies on the constructor giving m_body a QVBoxLayout. Index 0 puts the card above
    // the hidden views.
    static_cast<QVBoxLayout *>(m_body->layout())->insertWidget(0, m_errorCard);
}

void LiveListPage::setCounterValues(const QStringList &values)
{
    // There may be fewer values than counters, but not more, as each value indexes a tile.
    for (int i = 0; i < values.size(); ++i)
        m_counters.at(i)->setValue(values.at(i));
}

void LiveListPage::setClearVisible(bool visible)
{
    m_clear->setVisible(visible);
}

void LiveListPage::setEmptyTexts(const QString &title, const QString &message)
{
    m_empty->setTexts(title, message);
}

void LiveListPage::dropErrorCard()
{
    if (!m_errorCard)
        return;
    // It may go from inside its own "Try again" press.
    m_errorCard->hide();
    // Deletion waits for the event loop, while the cleared pointer lets showError build a new card
    // at once.
    m_errorCard->deleteLater();
    m_errorCard = nullptr;
    m_errorText.clear();
}
