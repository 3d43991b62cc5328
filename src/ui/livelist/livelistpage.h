#pragma once

#include "ui/livelist/livelist.h"
#include "ui/livelist/livelistservices.h"
#include "ui/pagescaffold.h"

#include <optional>

class AppButton;
class DateRangeFilter;
class FilterBar;
class KeyedCardColumn;
class PageHeader;
class SectionCard;
class StatTile;
class StatTileGrid;

// What the live list pages share: the frame (header with a throttled Refresh, three
// counters, a filter bar and a body of skeleton, error, cards or an empty card) and the
// date filter. The pages add their own filters, counters and cards.
class LiveListPage : public PageScaffold
{
    Q_OBJECT
public:
    AppButton *refreshButton() const { return m_refresh; }
    StatTile *counter(int index) const { return m_counters.at(index); }
    DateRangeFilter *dateFilterControl() const { return m_dateFilter; }
    AppButton *clearFiltersButton() const { return m_clear; }
    KeyedCardColumn *cardColumn() const { return m_cards; }
    LiveListEmptyCard *emptyCard() const { return m_empty; }
    LiveListSkeleton *skeleton() const { return m_skeleton; }
    // The error card while the first load failed, else null.
    SectionCard *errorCard() const { return m_errorCard; }

    // The Refresh button's press: reloads the feed at most once per 2.5 s.
    void refresh();

protected:
    struct FeedView
    {
        std::optional<QString> error;
        bool loaded = false;
        bool loading = false;
        bool operator==(const FeedView &) const = default;
    };

    LiveListPage(const LiveListServices &services, const QString &title, const QString &subtitle,
                 const QStringList &counterLabels, const QList<AppIcon> &counterIcons, AppIcon emptyIcon,
                 QWidget *parent);

    // Called once by the page after it added its own filter controls to filterBar().
    void finishFilterBar();
    FilterBar *filterBar() const { return m_filterBar; }

    DateFilter dateFilter() const { return m_dateFilterValue; }
    const std::optional<DateRange> &customRange() const { return m_customRange; }
    bool passesDateFilter(const QDateTime &createdAt) const;
    bool dateFilterSet() const { return m_dateFilterValue != DateFilter::all; }
    // Puts every filter back to its default (the page resets its own, then calls this).
    virtual void resetFilters();

    // Shows the feed's state: the Refresh spinner and which body is on screen. hasItems
    // says whether the filtered list holds anything.
    void showFeed(const FeedView &feed, bool hasItems);
    void setCounterValues(const QStringList &values);
    void setClearVisible(bool visible);
    void setEmptyTexts(const QString &title, const QString &message);

    // Rebuilds the list, counters and filters from the current state.
    virtual void rebuild() = 0;

    LiveListServices m_services;

private:
    void showError(const QString &message);
    void dropErrorCard();

    ManualRefreshThrottle m_throttle;
    DateFilter m_dateFilterValue = DateFilter::all;
    std::optional<DateRange> m_customRange;

    PageHeader *m_header;
    AppButton *m_refresh;
    StatTileGrid *m_counterGrid;
    QList<StatTile *> m_counters;
    FilterBar *m_filterBar;
    DateRangeFilter *m_dateFilter;
    AppButton *m_clear = nullptr;
    QWidget *m_body;
    LiveListSkeleton *m_skeleton;
    SectionCard *m_errorCard = nullptr;
    QString m_errorText;
    KeyedCardColumn *m_cards;
    LiveListEmptyCard *m_empty;
};
