#pragma once

#include "core/live/livealerts.h"
#include "core/live/livebell.h"
#include "core/live/livefeedmerge.h"
#include "core/live/livefeedstate.h"
#include "core/live/realtimeevent.h"
#include "core/session/authstate.h"
#include "core/state.h"
#include "platform/timerservice.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class AppLifecycle;
class AudioPlayer;
class Clock;
class Connectivity;
class LiveFeedSource;
class Preferences;
class Random;
class RealtimeSocket;

// Keeps the live lists of orders and service requests for the signed-in staff member: it
// runs while the session is signed in with a profile, refreshes on socket signals
// (debounced), on a fallback poll while the socket is down, on resume and network return,
// and on reload; raises alerts for new work, rings the bell while anything is pending, and
// applies status changes optimistically.
class LiveFeedController final : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        LiveFeedSource &source;
        const State<AuthState> &auth;
        Preferences &preferences;
        AudioPlayer &bell;
        Connectivity &connectivity;
        AppLifecycle &lifecycle;
        TimerService &timers;
        Clock &clock;
        Random &random;
        // Builds the socket the feed listens to while it runs.
        std::function<std::unique_ptr<RealtimeSocket>()> createSocket;
    };

    explicit LiveFeedController(Services services, QObject *parent = nullptr);
    ~LiveFeedController() override;

    const State<LiveFeedState> &state() const { return m_state; }

    QCoro::Task<> start();
    QCoro::Task<> stop();
    // Never throws; alert says whether new items raise alerts and whether the run shows loading.
    QCoro::Task<> refresh(bool alert, bool orders = true, bool requests = true);
    void reload();
    void scheduleRefresh(bool orders, bool requests, std::chrono::milliseconds extraDelay = {});
    void handleRealtimeEvent(RealtimeEvent event);
    void handleResume();

    // Stores the bell preference and starts or stops the bell to match.
    void setSoundEnabled(bool enabled);

    // Applied at once; the server's copy replaces the local one unless a newer change of the
    // same item started. A failure restores the previous copy and is thrown as ApiException.
    QCoro::Task<> setOrderStatus(QString id, OrderStatus status);
    QCoro::Task<> acknowledgeOrder(QString id);
    QCoro::Task<> setRequestStatus(QString id, RequestStatus status);
    QCoro::Task<> acknowledgeRequest(QString id);

Q_SIGNALS:
    void alertRaised(const LiveAlert &alert);

private:
    void followSession();
    void schedulePoll();
    void updateBell();
    void publish(const std::function<void(LiveFeedState &)> &edit);

    template <typename Item>
    using ItemList = QList<std::shared_ptr<const Item>>;
    // The one road of every status change: applied at once as item.copyWith(status, now),
    // then the server's copy or, on failure, the previous one.
    template <typename Item, typename Status>
    QCoro::Task<> changeOptimistically(QString id, std::optional<Status> status, std::function<QCoro::Task<Item>()> call);
    template <typename Item>
    MutationTrackers &trackersOf();
    template <typename Item>
    void replaceItem(ItemList<Item> LiveFeedState::*list, const QString &id,
                     const std::function<std::shared_ptr<const Item>(const Item &)> &replacement);

    Services m_services;
    State<LiveFeedState> m_state;

    bool m_started = false;
    // Bumped by stop, so that a refresh begun before it never publishes the previous
    // session's lists.
    quint64 m_epoch = 0;
    std::unique_ptr<RealtimeSocket> m_socket;
    QList<QMetaObject::Connection> m_subscriptions;

    Timer m_debounceTimer;
    std::optional<qint64> m_burstStartMs;
    bool m_pendingOrders = false;
    bool m_pendingRequests = false;
    Timer m_pollTimer;
    bool m_wasOnline = true;

    bool m_refreshing = false;
    bool m_rerunWanted = false;
    bool m_rerunOrders = false;
    bool m_rerunRequests = false;
    std::optional<qint64> m_lastRefreshStartMs;
    int m_refreshCount = 0;
    bool m_loadedOnce = false;
    SeenItems m_seen;
    MutationTrackers m_orderTrackers;
    MutationTrackers m_requestTrackers;

    LiveBell m_bell;
};
