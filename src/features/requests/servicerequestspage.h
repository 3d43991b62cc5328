#pragma once

#include "core/live/livefeedstate.h"
#include "ui/livelist/livelistpage.h"

class RequestActions;
class SelectMenu;

// The service requests of the live feed: counters over the filtered requests, date,
// category and status filters, and one card per request, those awaiting a guest-change
// acknowledgement first, then the newest.
class ServiceRequestsPage : public LiveListPage
{
    Q_OBJECT
public:
    explicit ServiceRequestsPage(const LiveListServices &services, QWidget *parent = nullptr);

    SelectMenu *categoryMenu() const { return m_categoryMenu; }
    SelectMenu *statusMenu() const { return m_statusMenu; }
    // The category keys offered after "All services".
    QStringList categoryChoices() const { return m_categories; }
    const RequestList &shownRequests() const { return m_shown; }

    // The four fixed categories followed by the others found among requests, in order of
    // first occurrence.
    static QStringList categoryChoicesFor(const RequestList &requests);

protected:
    void rebuild() override;
    void resetFilters() override;

private:
    struct RequestsView
    {
        FeedView feed;
        RequestList requests;
        bool operator==(const RequestsView &) const = default;
    };
    static RequestsView select(const LiveFeedState &state);
    void chooseCategory(int index);

    std::optional<QString> m_categoryFilter;
    std::optional<RequestStatus> m_statusFilter;
    RequestActions *m_actions;
    SelectMenu *m_categoryMenu;
    SelectMenu *m_statusMenu;
    QStringList m_categories;
    RequestsView m_view;
    RequestList m_shown;
};
