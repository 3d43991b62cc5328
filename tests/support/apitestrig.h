#pragma once

#include "core/api/apiclient.h"
#include "core/session/tokenstore.h"
#include "support/faketime.h"
#include "support/fakesecurestorage.h"
#include "support/scriptedhttpserver.h"

#include <memory>

// An ApiClient against a scripted server with fake time, randomness and storage. Time
// moves only when the test advances it; the session-ended callback is counted.
struct ApiTestRig
{
    static constexpr HttpTimeouts timeouts{std::chrono::milliseconds(1'000), std::chrono::milliseconds(2'000),
                                           std::chrono::milliseconds(3'000)};

    ApiTestRig()
    {
        if (!server.listen())
            qFatal("The scripted server could not listen on loopback.");
        client = std::make_unique<ApiClient>(
            server.origin(), ApiClient::Services{tokens, timers, random, clock},
            [this]() -> QCoro::Task<> {
                ++sessionsEnded;
                if (onSessionEnded) {
                    auto ended = onSessionEnded();
                    co_await ended;
                }
            },
            timeouts);
    }

    ScriptedHttpServer server;
    FakeClock clock;
    FakeTimerService timers{&clock};
    ScriptedRandom random;
    FakeSecureStorage storage;
    TokenStore tokens{storage};
    int sessionsEnded = 0;
    // What the session-ended callback does besides being counted.
    std::function<QCoro::Task<>()> onSessionEnded;
    std::unique_ptr<ApiClient> client;
};
