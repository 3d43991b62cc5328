/*
 * Keeps the live lists of orders and requests in step with the backend while a user with a profile
 * is signed in. followSession starts and stops the feed; socket events, polling, resuming and
 * reconnecting lead to refresh, which fetches, merges, raises alerts, publishes the state and sets
 * the bell. Status changes show at once through changeOptimistically and are confirmed or taken
 * back when the answer comes. Two counters keep overlapping coroutines apart: m_epoch marks the
 * session and m_refreshCount the refresh, so work resumed after an await can tell whether it still
 * counts.
 */
#include "core/live/livefeedcontroller.h"

#include "core/api/apiexception.h"
#include "core/live/livefeedsource.h"
#include "core/live/realtimesocket.h"
#include "platform/applifecycle.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/random.h"

using namespace std::chrono_literals;

namespace {

constexpr auto debounceDelay = 500ms;
constexpr auto burstLimit = 2000ms;
constexpr int connectJitterMs = 2000;
constexpr auto pollBase = 15000ms;
constexpr int pollJitterMs = 10000;
constexpr qint64 resumeRefreshAfterMs = 5000;

template <typename Item>
struct Fetched
{
    // None means the list was not fetched and the items shown stay; an empty list is an answer and
    // is merged like one.
    std::optional<QList<Item>> items;
    std::exception_ptr failure;
};

// Runs one list read; a list that is not wanted gives none and a list the user may not see
// gives an empty one, without asking the backend.
template <typename Item>
QCoro::Task<Fetched<Item>> fetchList(bool wanted, bool allowed, std::function<QCoro::Task<QList<Item>>()> fetch)
{
    // Plain statements only: g++ 12 mishandles a co_await inside a braced initialiser.
    Fetched<Item> fetched;
    if (!wanted)
        co_return fetched;
    if (!allowed) {
        fetched.items.emplace();
        co_return fetched;
    }
    try {
        auto call = fetch();
        QList<Item> items = co_await call;
        fetched.items = std::move(items);
    } catch (...) {
        // The failure is carried as a value, so refresh can await both lists and then judge them
        // together.
        fetched.failure = std::current_exception();
    }
    co_return fetched;
}

template <typename Item>
QList<std::shared_ptr<const Item>> shared(const QList<Item> &items)
{
    QList<std::shared_ptr<const Item>> list;
    list.reserve(items.size());
    for (const Item &item : items)
        list.append(std::make_shared<const Item>(item));
    return list;
}

// The state's list of an item type.
template <typename Item>
constexpr QList<std::shared_ptr<const Item>> LiveFeedState::*listOf()
{
    if constexpr (std::is_same_v<Item, Order>)
        return &LiveFeedState::orders;
    else
        return &LiveFeedState::requests;
}

std::function<bool(const QString &)> keepsLocalCopy(const MutationTrackers &trackers, int generation)
{
    // Holds the tracker map by reference, so the predicate must not outlive it; an id without a
    // tracker has no local change to protect.
    return [&trackers, generation](const QString &id) {
        const auto tracker = trackers.constFind(id);
        return tracker != trackers.constEnd() && tracker->keepsLocalCopy(generation);
    };
}

} // namespace

LiveFeedController::LiveFeedController(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_debounceTimer(m_services.timers)
    , m_pollTimer(m_services.timers)
    , m_bell(m_services.bell, m_services.preferences, m_services.timers)
{
    followSession();
}

LiveFeedController::~LiveFeedController() = default;

void LiveFeedController::followSession()
{
    const auto follow = [this] {
        const AuthState &auth = m_services.auth.value();
        // Taken when the session changes and carried into the deferred call, where start and stop
        // ignore a repeat of the state they are already in.
        const bool run = auth.status == AuthStatus::signedIn && auth.profile.has_value();
        // Deferred so that whoever changed the session finishes first.
        m_services.timers.start(0ms, [guard = QPointer(this), run, profileError = auth.profileError] {
            if (!guard)
                return;
            if (run) {
                guard->start();
                return;
            }
            // A running feed's stop resets the state, so the profile error has to be published
            // after it.
            guard->stop();
            // Pages show this in place of a skeleton that would never end.
            guard->publish([&](LiveFeedState &state) { state.error = profileError; });
        });
    };
    connect(&m_services.auth, &StateNotifier::changed, this, follow);
    connect(&m_services.connectivity, &Connectivity::onlineChanged, this, [this](bool online) {
        // A failed profile load keeps the feed from starting, so coming back online retries it;
        // without a recorded error the load may still be under way and is left alone.
        if (online && waitsForProfile() && m_services.auth.value().profileError)
            m_services.reloadProfile();
    });
    follow();
}

bool LiveFeedController::waitsForProfile() const
{
    const AuthState &auth = m_services.auth.value();
    // The callback is part of the condition because both callers invoke it as soon as this returns
    // true.
    return !m_started && auth.status == AuthStatus::signedIn && !auth.profile && m_services.reloadProfile;
}

QCoro::Task<> LiveFeedController::start()
{
    if (m_started)
        co_return;
    // Set before the first await, so a second start during the initial load returns early.
    m_started = true;

    const bool soundEnabled = m_bell.loadPreference();
    publish([soundEnabled](LiveFeedState &state) { state.soundEnabled = soundEnabled; });

    m_socket = m_services.createSocket();
    // Connected before enable so that no early event is lost.
    connect(m_socket.get(), &RealtimeSocket::events, this, &LiveFeedController::handleRealtimeEvent);
    m_socket->enable();

    schedulePoll();

    m_subscriptions << connect(&m_services.lifecycle, &AppLifecycle::resumed, this, &LiveFeedController::handleResume);
    // The last known state is kept because only a change from offline to online should act; a
    // repeated online does nothing.
    m_wasOnline = m_services.connectivity.isOnline();
    m_subscriptions << connect(&m_services.connectivity, &Connectivity::onlineChanged, this, [this](bool online) {
        const bool cameBack = !m_wasOnline && online;
        m_wasOnline = online;
        if (cameBack)
            handleResume();
    });

    auto refreshed = refresh(false);
    co_await refreshed;
}

QCoro::Task<> LiveFeedController::stop()
{
    if (!m_started)
        co_return;
    m_started = false;
    // Refreshes still waiting for an answer compare their own epoch with this one and find
    // themselves outdated.
    ++m_epoch;
    // A re-run queued by the previous session is not the next one's to run.
    m_rerunWanted = false;
    m_rerunOrders = false;
    m_rerunRequests = false;

    m_debounceTimer.stop();
    m_burstStartMs.reset();
    m_pollTimer.stop();
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();

    if (m_socket) {
        RealtimeSocket *socket = m_socket.release();
        // Cut off first, so that stopping the socket cannot send events back into this controller.
        disconnect(socket, nullptr, this, nullptr);
        socket->stop();
        // Deferred: stop may run while the socket is still inside one of its own handlers.
        socket->deleteLater();
    }

    m_bell.stop();
    m_seen.clear();
    m_loadedOnce = false;
    LiveFeedState fresh;
    // The sound choice is a stored preference rather than session data, so it alone survives the
    // reset.
    fresh.soundEnabled = m_state.value().soundEnabled;
    m_state.set(std::move(fresh));
}

QCoro::Task<> LiveFeedController::refresh(bool alert, bool orders, bool requests)
{
    if (!m_started)
        co_return;
    // A run of the previous session does not hold up the first load of this one.
    if (m_refreshingEpoch == m_epoch) {
        // Calls made during a run are folded into one re-run covering the union of their lists:
        // one call for orders and one for requests give a single run for both.
        m_rerunWanted = true;
        m_rerunOrders = m_rerunOrders || orders;
        m_rerunRequests = m_rerunRequests || requests;
        co_return;
    }

    m_refreshingEpoch = m_epoch;
    m_lastRefreshStartMs = m_services.clock.monotonicMs();
    const int generation = ++m_refreshCount;
    const quint64 epoch = m_epoch;
    // A refresh without alerts, such as the first load or a reload, shows as loading; the others
    // leave the old error in place until they finish.
    if (!alert) {
        publish([](LiveFeedState &state) {
            state.loading = true;
            state.error.reset();
        });
    }

    const AuthState auth = m_services.auth.value();
    const bool ordersAllowed = hasPermission(auth, QString(PermissionKey::ordersView));
    const bool requestsAllowed = hasAnyPermission(auth, PermissionKey::anyRequests());
    LiveFeedSource &source = m_services.source;
    // Until one refresh has succeeded both lists are read whatever was asked, so loaded does not
    // stand for half the data. QCoro tasks start at once, so both reads are under way before the
    // first await.
    auto ordersTask = fetchList<Order>(orders || !m_loadedOnce, ordersAllowed, [&source] { return source.fetchOrders(); });
    auto requestsTask = fetchList<ServiceRequest>(requests || !m_loadedOnce, requestsAllowed,
                                                  [&source] { return source.fetchRequests(); });
    Fetched<Order> fetchedOrders = co_await ordersTask;
    Fetched<ServiceRequest> fetchedRequests = co_await requestsTask;

    pruneIdleTrackers(m_orderTrackers, generation);
    pruneIdleTrackers(m_requestTrackers, generation);

    // A run that began before the feed stopped belongs to the previous session: it publishes
    // nothing and leaves the current session's run and re-run alone.
    if (epoch != m_epoch)
        co_return;

    std::optional<QString> error;
    // One failure rejects both lists, even a good one. m_seen then stays as it was too, so alerts
    // for new items can still come with the next successful run.
    if (std::exception_ptr failure = fetchedOrders.failure ? fetchedOrders.failure : fetchedRequests.failure) {
        error = toApiException(failure).message();
        fetchedOrders.items.reset();
        fetchedRequests.items.reset();
    }

    // Read after the awaits, so the merge sees local changes made while the lists were being
    // fetched.
    const LiveFeedState &current = m_state.value();
    const OrderList newOrders = fetchedOrders.items
        ? mergeById<Order>(shared(*fetchedOrders.items), current.orders,
                           keepsLocalCopy(m_orderTrackers, generation), sameOrderContent)
        : current.orders;
    const RequestList newRequests = fetchedRequests.items
        ? mergeById<ServiceRequest>(shared(*fetchedRequests.items), current.requests,
                                    keepsLocalCopy(m_requestTrackers, generation), sameRequestContent)
        : current.requests;

    if (!error) {
        // On the first load m_seen is empty, and all items with the new status would be announced
        // at once.
        if (alert && m_loadedOnce) {
            for (const LiveAlert &liveAlert : liveAlerts(newOrders, newRequests, m_seen))
                Q_EMIT alertRaised(liveAlert);
        }
        m_seen.record(newOrders, newRequests);
        m_loadedOnce = true;
    }

    const bool loaded = current.loaded || !error;
    // The lists hold shared pointers, so this compares identities rather than contents; the same
    // pointers with nothing else changed publish nothing.
    if (newOrders != current.orders || newRequests != current.requests || current.loading
        || loaded != current.loaded || error != current.error) {
        const QDateTime now = m_services.clock.now();
        publish([&](LiveFeedState &state) {
            state.orders = newOrders;
            state.requests = newRequests;
            state.loading = false;
            state.loaded = loaded;
            state.error = error;
            if (!error)
                state.lastUpdated = now;
        });
    }

    updateBell();
    // Released before the re-run, which would otherwise only queue itself again.
    m_refreshingEpoch.reset();
    if (m_rerunWanted) {
        m_rerunWanted = false;
        const bool rerunOrders = std::exchange(m_rerunOrders, false);
        const bool rerunRequests = std::exchange(m_rerunRequests, false);
        // Not awaited, so whoever awaits this run does not have to wait for the next one as well.
        refresh(alert, rerunOrders, rerunRequests);
    }
}

void LiveFeedController::reload()
{
    // Without a profile the feed has not started and refresh would return at once, so the profile
    // is what needs loading.
    if (waitsForProfile())
        m_services.reloadProfile();
    else
        refresh(false);
}

void LiveFeedController::scheduleRefresh(bool orders, bool requests, std::chrono::milliseconds extraDelay)
{
    m_pendingOrders = m_pendingOrders || orders;
    m_pendingRequests = m_pendingRequests || requests;
    const qint64 now = m_services.clock.monotonicMs();
    if (!m_burstStartMs)
        m_burstStartMs = now;

    const auto remaining = burstLimit - std::chrono::milliseconds(now - *m_burstStartMs);
    const auto wanted = extraDelay + debounceDelay;
    // Each event sets the delay anew, but not past the burst's limit: without an extra delay, an
    // event 1000 ms into a burst waits the full 500 ms, one at 1800 ms waits 200 ms and one after
    // 2000 ms waits none.
    const auto delay = remaining >= wanted ? wanted : std::max(remaining, std::chrono::milliseconds(0));
    m_debounceTimer.start(delay, [this] {
        m_burstStartMs.reset();
        refresh(true, std::exchange(m_pendingOrders, false), std::exchange(m_pendingRequests, false));
    });
}

void LiveFeedController::handleRealtimeEvent(RealtimeEvent event)
{
    switch (event) {
    case RealtimeEvent::connected:
        publish([](LiveFeedState &state) { state.connected = true; });
        // Events may have been missed while disconnected, so both lists are read; the random delay
        // keeps clients that reconnect together from asking together.
        scheduleRefresh(true, true, std::chrono::milliseconds(m_services.random.nextInt(connectJitterMs)));
        break;
    case RealtimeEvent::disconnected:
        publish([](LiveFeedState &state) { state.connected = false; });
        break;
    case RealtimeEvent::ordersChanged:
        scheduleRefresh(true, false);
        break;
    case RealtimeEvent::requestsChanged:
        scheduleRefresh(false, true);
        break;
    }
}

void LiveFeedController::schedulePoll()
{
    const auto delay = pollBase + std::chrono::milliseconds(m_services.random.nextInt(pollJitterMs));
    m_pollTimer.start(delay, [this] {
        if (!m_started)
            return;
        // With a live socket the events do this work, so the poll keeps ticking without asking the
        // backend.
        if (!m_socket || !m_socket->isConnected())
            refresh(true);
        schedulePoll();
    });
}

void LiveFeedController::handleResume()
{
    if (!m_started)
        return;
    m_socket->ensureConnected();
    const qint64 now = m_services.clock.monotonicMs();
    // Resuming and coming back online can happen together; a refresh begun within the last 5000 ms
    // counts as recent enough for both.
    if (!m_lastRefreshStartMs || now - *m_lastRefreshStartMs > resumeRefreshAfterMs)
        refresh(true);
}

void LiveFeedController::setSoundEnabled(bool enabled)
{
    publish([enabled](LiveFeedState &state) { state.soundEnabled = enabled; });
    m_bell.setEnabled(enabled);
    // Enabling the bell does not start it, so this call makes it ring for items that are already
    // waiting.
    updateBell();
}

void LiveFeedController::updateBell()
{
    m_bell.ringWhile(hasPending(m_state.value()));
}

void LiveFeedController::publish(const std::function<void(LiveFeedState &)> &edit)
{
    m_state.update(edit);
}

// Builds a new list that shares the pointers of the items it leaves alone; an id that is not in
// the list changes no item.
template <typename Item>
void LiveFeedController::replaceItem(ItemList<Item> LiveFeedState::*list, const QString &id,
                                     const std::function<std::shared_ptr<const Item>(const Item &)> &replacement)
{
    publish([&](LiveFeedState &state) {
        ItemList<Item> replaced;
        const ItemList<Item> &items = state.*list;
        replaced.reserve(items.size());
        for (const auto &item : items)
            replaced.append(item->id == id ? replacement(*item) : item);
        state.*list = std::move(replaced);
    });
}

template <typename Item>
MutationTrackers &LiveFeedController::trackersOf()
{
    if constexpr (std::is_same_v<Item, Order>)
        return m_orderTrackers;
    else
        return m_requestTrackers;
}

// Shows the change first and then calls the server: the answer replaces the local copy, while a
// failure restores the old one and is thrown to the caller through toApiException. Parameters are
// taken by value because the coroutine's frame must own them after the caller has moved on.
template <typename Item, typename Status>
QCoro::Task<> LiveFeedController::changeOptimistically(QString id, std::optional<Status> status,
                                                       std::function<QCoro::Task<Item>()> call)
{
    constexpr ItemList<Item> LiveFeedState::*list = listOf<Item>();
    // The ticket is compared with the tracker's sequence after the await: if a second change of
    // the item began in between, the first call's answer must neither overwrite nor undo it.
    const int ticket = trackersOf<Item>()[id].begin();
    const quint64 epoch = m_epoch;

    std::shared_ptr<const Item> previous;
    for (const auto &item : m_state.value().*list) {
        if (item->id == id) {
            previous = item;
            break;
        }
    }
    const QDateTime now = m_services.clock.now();
    replaceItem<Item>(list, id, [&](const Item &item) { return std::make_shared<const Item>(item.copyWith(status, now)); });
    updateBell();

    std::exception_ptr failure;
    bool unreadable = false;
    try {
        auto answer = call();
        Item server = co_await answer;
        // An answer that is not this item's record (a bare {"ok":true}, another item) says
        // nothing about it; taking it would leave an empty card whose buttons act on no id.
        unreadable = server.id != id;
        const auto serverCopy = std::make_shared<const Item>(std::move(server));
        // Only the newest change of an item may write it; older answers are dropped.
        if (!unreadable && trackersOf<Item>()[id].sequence == ticket)
            replaceItem<Item>(list, id, [&](const Item &) { return serverCopy; });
    } catch (...) {
        // Kept for later, so that the restore, the settling and the bell update all run before it
        // is thrown on.
        failure = std::current_exception();
    }
    // The copy from before the change belongs to the session that made it.
    if (failure && previous && trackersOf<Item>()[id].sequence == ticket && epoch == m_epoch)
        replaceItem<Item>(list, id, [&](const Item &) { return previous; });

    // The tracker is looked up again rather than held as a reference, since the map can change
    // during the await. This runs after success and failure alike, so a failed change is settled
    // too.
    trackersOf<Item>()[id].settle(m_refreshCount);
    updateBell();
    if (failure)
        throw toApiException(failure);
    if (unreadable && epoch == m_epoch) {
        // The server took the call and may well have made the change: neither the local copy
        // nor the one from before is known to be right, so the list is read again and shows
        // what the server holds.
        Q_EMIT alertRaised({QStringLiteral("The server's answer could not be read"),
                            QStringLiteral("The list has been read again and shows what the server holds."), true});
        constexpr bool isOrder = std::is_same_v<Item, Order>;
        // If a refresh is already under way, this only queues a re-run and the await below ends at
        // once.
        auto reread = refresh(true, isOrder, !isOrder);
        co_await reread;
    }
}

QCoro::Task<> LiveFeedController::setOrderStatus(QString id, OrderStatus status)
{
    LiveFeedSource &source = m_services.source;
    return changeOptimistically<Order>(id, std::optional(status), [&source, id, status] { return source.setOrderStatus(id, status); });
}

QCoro::Task<> LiveFeedController::acknowledgeOrder(QString id)
{
    LiveFeedSource &source = m_services.source;
    // An acknowledgement passes no status, and the status type has to be named because it cannot
    // be deduced from nullopt.
    return changeOptimistically<Order, OrderStatus>(id, std::nullopt, [&source, id] { return source.acknowledgeOrder(id); });
}

QCoro::Task<> LiveFeedController::setRequestStatus(QString id, RequestStatus status)
{
    LiveFeedSource &source = m_services.source;
    return changeOptimistically<ServiceRequest>(id, std::optional(status),
                                                [&source, id, status] { return source.setRequestStatus(id, status); });
}

QCoro::Task<> LiveFeedController::acknowledgeRequest(QString id)
{
    LiveFeedSource &source = m_services.source;
    return changeOptimistically<ServiceRequest, RequestStatus>(id, std::nullopt,
                                                               [&source, id] { return source.acknowledgeRequest(id); });
}
