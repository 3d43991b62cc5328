/*
 * Runs a real LiveFeedController and RealtimeSocket over fake services, so a test decides when
 * lists arrive, status changes are answered and the socket connects. Signing in or out publishes
 * an auth state and flushes the due timers; connectSocket() then plays the server's side of the
 * handshake. Fetches answer at once unless held, while each status change or acknowledgement
 * leaves an open answer that the test settles.
 */
#pragma once

#include "core/live/livefeedcontroller.h"
#include "core/live/livefeedsource.h"
#include "core/live/realtimesocket.h"
#include "platform/applifecycle.h"
#include "support/deferred.h"
#include "support/fakeplatform.h"
#include "support/fakesockettransport.h"
#include "support/faketime.h"

#include <QObject>

inline Profile ownerProfile()
{
    Profile profile;
    profile.isOwner = true;
    return profile;
}

// A backend for the live feed whose lists the test sets, whose reads can be held open, and
// whose status changes wait until the test answers them.
class FakeLiveFeedSource final : public LiveFeedSource
{
public:
    QCoro::Task<QList<Order>> fetchOrders() override
    {
        ++orderFetches;
        // Comes before the failure check, so a held fetch ignores failure and ends as the test
        // settles it. Only order fetches can be held.
        if (holdFetches) {
            Deferred<QList<Order>> answer;
            // Copies of a Deferred share one state, so settling the copy in this list resumes the
            // coroutine awaiting the local one.
            heldOrders.append(answer);
            co_return co_await answer;
        }
        if (failure)
            std::rethrow_exception(failure);
        co_return QList<Order>(orders); // a copy: co_return of a member would move it out
    }
    QCoro::Task<QList<ServiceRequest>> fetchRequests() override
    {
        ++requestFetches;
        if (failure)
            std::rethrow_exception(failure);
        co_return QList<ServiceRequest>(requests);
    }
    QCoro::Task<Order> setOrderStatus(QString id, OrderStatus status) override
    {
        // Recorded before the wait, so a test can see the request while its answer is still open.
        calls << id + QLatin1Char(':') + orderStatusWireValue(status);
        Deferred<Order> answer;
        orderAnswers.append(answer);
        co_return co_await answer;
    }
    QCoro::Task<Order> acknowledgeOrder(QString id) override
    {
        calls << id + QStringLiteral(":ack");
        Deferred<Order> answer;
        orderAnswers.append(answer);
        co_return co_await answer;
    }
    QCoro::Task<ServiceRequest> setRequestStatus(QString id, RequestStatus status) override
    {
        calls << id + QLatin1Char(':') + requestStatusWireValue(status);
        Deferred<ServiceRequest> answer;
        requestAnswers.append(answer);
        co_return co_await answer;
    }
    QCoro::Task<ServiceRequest> acknowledgeRequest(QString id) override
    {
        // Same text form as for an order: acknowledging "r1" records "r1:ack", so only distinct
        // ids tell the two kinds apart.
        calls << id + QStringLiteral(":ack");
        Deferred<ServiceRequest> answer;
        requestAnswers.append(answer);
        co_return co_await answer;
    }

    QList<Order> orders;
    QList<ServiceRequest> requests;
    // Applies to fetches alone; a status change is made to fail through its own Deferred.
    std::exception_ptr failure;
    bool holdFetches = false;
    QList<Deferred<QList<Order>>> heldOrders;
    int orderFetches = 0;
    int requestFetches = 0;
    QStringList calls;
    // Status changes and acknowledgements of orders share this list, in call order.
    QList<Deferred<Order>> orderAnswers;
    QList<Deferred<ServiceRequest>> requestAnswers;
};

// The live feed with every service faked; the socket runs over fake transports so a test can
// connect it by hand.
struct LiveFeedFixture
{
    FakeClock clock;
    FakeTimerService timers{&clock};
    ScriptedRandom random;
    // Kept apart from random so that values drawn by the socket do not use up the script meant for
    // the feed.
    ScriptedRandom socketRandom;
    FakePreferences preferences;
    FakeAudioPlayer bell;
    FakeConnectivity connectivity;
    AppLifecycle lifecycle;
    State<AuthState> auth;
    FakeSocketTransports transports;
    FakeLiveFeedSource source;
    // Not owned; it points to the socket most recently created for the feed and stays null until
    // one is.
    RealtimeSocket *socket = nullptr;
    QList<LiveAlert> alerts;
    int profileReads = 0;
    // Declared last, so it is destroyed first, while the services it was given still exist.
    std::unique_ptr<LiveFeedController> feed;

    LiveFeedFixture()
    {
        feed = std::make_unique<LiveFeedController>(LiveFeedController::Services{
            source, auth, preferences, bell, connectivity, lifecycle, timers, clock, random, [this] {
                // The socket shares timers with the feed, so one advance() drives both.
                auto created = std::make_unique<RealtimeSocket>(
                    QUrl(QStringLiteral("http://127.0.0.1:9")),
                    []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("token"); }, timers,
                    socketRandom, transports.factory());
                socket = created.get();
                return created;
            },
            [this] { ++profileReads; }});
        QObject::connect(feed.get(), &LiveFeedController::alertRaised,
                         [this](const LiveAlert &alert) { alerts.append(alert); });
    }

    const LiveFeedState &state() const { return feed->state().value(); }

    void signIn(Profile profile = ownerProfile())
    {
        auth.set(AuthState{AuthStatus::signedIn, std::move(profile), std::nullopt, std::nullopt});
        // Runs work queued with a zero delay, so its effects are visible when this returns.
        timers.flush();
    }
    void signOut()
    {
        auth.set(AuthState{AuthStatus::signedOut, std::nullopt, std::nullopt, std::nullopt});
        timers.flush();
    }
    void connectSocket()
    {
        // The Engine.IO open packet has to come before the Socket.IO connect packet "40". A
        // transport must already exist, since last() is null otherwise.
        transports.last()->receive(QStringLiteral("0{\"sid\":\"e\",\"pingInterval\":25000,\"pingTimeout\":20000}"));
        transports.last()->receive(QStringLiteral("40{\"sid\":\"s\"}"));
    }
    // Counts both lists, so one read of orders and one of requests add up to 2.
    int fetches() const { return source.orderFetches + source.requestFetches; }
};
