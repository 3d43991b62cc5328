/*
 * Filters, sorts and counts the requests of the live feed and shows them as cards. The constructor
 * takes the feed's current state and subscribes to later ones; each new view, category choice or
 * status choice ends in rebuild(), which works everything out afresh. That method refreshes both
 * menus, applies the filters, updates the counters and hands the card column a list of keys. The
 * column asks for a card by index into m_shown, so keys and m_shown must always have the same
 * order.
 */
#include "features/requests/servicerequestspage.h"

#include "core/format.h"
#include "core/live/livefeedcontroller.h"
#include "features/requests/requestactions.h"
#include "features/requests/servicerequestcard.h"
#include "ui/filterbar.h"
#include "ui/livelist/keyedcardcolumn.h"
#include "ui/livelist/statusviews.h"
#include "ui/selectmenu.h"

#include <algorithm>

namespace {

// The empty choice comes first and stands for no filter, so the position in this list is also the
// position in the menu.
QList<std::optional<RequestStatus>> statusChoices()
{
    QList<std::optional<RequestStatus>> choices{std::nullopt};
    for (RequestStatus status : requestStatuses)
        choices.append(status);
    return choices;
}

QString statusChoiceLabel(const std::optional<RequestStatus> &status)
{
    return status ? requestStatusLabel(*status) : QStringLiteral("All statuses");
}

QStringList categoryLabels(const QStringList &keys)
{
    // The extra first entry makes the labels one longer than the keys: the label of key 0 is at
    // index 1.
    QStringList labels{QStringLiteral("All services")};
    for (const QString &key : keys)
        labels << serviceCategoryLabel(key);
    return labels;
}

} // namespace

ServiceRequestsPage::ServiceRequestsPage(const LiveListServices &services, QWidget *parent)
    : LiveListPage(services, QStringLiteral("Service Requests"),
                   QStringLiteral("Housekeeping, maintenance, front desk and concierge requests from guest rooms."),
                   {QStringLiteral("New Requests"), QStringLiteral("Open Requests"), QStringLiteral("Completed")},
                   {LiveIcons::roomService, LiveIcons::pending, LiveIcons::taskDone}, LiveIcons::roomService, parent)
    , m_actions(new RequestActions(services.feed, services.confirmer, this))
    , m_categoryMenu(new SelectMenu(categoryLabels({}), 0))
    , m_statusMenu(makeSelectMenu<std::optional<RequestStatus>>(statusChoices(), std::nullopt, statusChoiceLabel,
                                                                 [this](const std::optional<RequestStatus> &status) {
                                                                     m_statusFilter = status;
                                                                     rebuild();
                                                                 }))
    , m_view(select(services.feed.state().value()))
{
    connect(m_categoryMenu, &SelectMenu::chosen, this, &ServiceRequestsPage::chooseCategory);
    filterBar()->addControl(m_categoryMenu);
    filterBar()->addControl(m_statusMenu);
    finishFilterBar();
    // Runs when the column needs a card, and reads m_shown at that moment rather than a list
    // captured here.
    cardColumn()->setCardBuilder(
        [this](int index) { return new ServiceRequestCard(m_shown.at(index), m_services.auth, *m_actions); });

    services.feed.state().select(this, &ServiceRequestsPage::select, [this](const RequestsView &view) {
        m_view = view;
        rebuild();
    });
    rebuild();
}

ServiceRequestsPage::RequestsView ServiceRequestsPage::select(const LiveFeedState &state)
{
    return {{state.error, state.loaded, state.loading}, state.requests};
}

// The four fixed categories come first, even with no requests. Others follow in order of first
// appearance, once each: requests of spa, housekeeping, spa add just spa as the fifth key.
QStringList ServiceRequestsPage::categoryChoicesFor(const RequestList &requests)
{
    QStringList keys{QStringLiteral("housekeeping"), QStringLiteral("maintenance"), QStringLiteral("frontdesk"),
                     QStringLiteral("concierge")};
    for (const RequestPtr &request : requests) {
        if (!keys.contains(request->category))
            keys << request->category;
    }
    return keys;
}

void ServiceRequestsPage::chooseCategory(int index)
{
    // Index 0 is the entry for all services, so the others are shifted by one: index 2 reads
    // m_categories at 1, which is maintenance. This holds because rebuild() gives the menu its
    // labels from that same list.
    if (index == 0)
        m_categoryFilter.reset();
    else
        m_categoryFilter = m_categories.at(index - 1);
    rebuild();
}

// Derives the menus, counters and cards from m_view and the filters, so every change to one of
// these must be followed by a call.
void ServiceRequestsPage::rebuild()
{
    m_categories = categoryChoicesFor(m_view.requests);
    // The chosen category stays a choice after its last request went, so the menu keeps
    // naming the filter that is still applied.
    if (m_categoryFilter && !m_categories.contains(*m_categoryFilter))
        m_categories << *m_categoryFilter;
    // Adding 1 skips the entry for all services. The category was added to the list above if it
    // was missing, so the lookup always finds it.
    const int categoryIndex = m_categoryFilter ? int(m_categories.indexOf(*m_categoryFilter)) + 1 : 0;
    m_categoryMenu->setOptions(categoryLabels(m_categories), categoryIndex);
    m_statusMenu->setSelectedIndex(int(statusChoices().indexOf(m_statusFilter)));

    RequestList shown;
    for (const RequestPtr &request : std::as_const(m_view.requests)) {
        // A request must pass every filter that is set; an empty category or status filter lets
        // all through.
        if ((!m_categoryFilter || request->category == *m_categoryFilter) && passesDateFilter(request->createdAt)
            && (!m_statusFilter || request->status == *m_statusFilter))
            shown.append(request);
    }
    // A stable sort leaves requests that compare as equal in the feed's order, so they do not
    // change places between rebuilds of the same list.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const RequestPtr &a, const RequestPtr &b) { return compareLiveItems(*a, *b); });

    int newRequests = 0;
    int open = 0;
    int completed = 0;
    QList<KeyedCardColumn::Key> keys;
    keys.reserve(shown.size());
    for (const RequestPtr &request : std::as_const(shown)) {
        // The counts cover only the requests that passed the filters, and a new request also
        // counts as open. Two new, one in progress, one done and one cancelled give 2, 3 and 1.
        if (request->status == RequestStatus::newRequest)
            ++newRequests;
        if (request->status != RequestStatus::done && request->status != RequestStatus::cancelled)
            ++open;
        if (request->status == RequestStatus::done)
            ++completed;
        // The key joins the id with the record's address, so a replaced record under the same id
        // differs from the card's old key.
        keys.append({request->id, request.get()});
    }
    setCounterValues({QString::number(newRequests), QString::number(open), QString::number(completed)});
    setClearVisible(dateFilterSet() || m_categoryFilter || m_statusFilter);
    setEmptyTexts(QStringLiteral("No service requests"), QStringLiteral("Requests from guest rooms will appear here."));

    // Has to come before showCards(), because the card builder looks up requests in m_shown by the
    // index of their key.
    m_shown = std::move(shown);
    cardColumn()->showCards(keys);
    showFeed(m_view.feed, !m_shown.isEmpty());
}

// The page's own filters are cleared first, so whatever the base class does in its turn already
// finds them empty.
void ServiceRequestsPage::resetFilters()
{
    m_categoryFilter.reset();
    m_statusFilter.reset();
    LiveListPage::resetFilters();
}
