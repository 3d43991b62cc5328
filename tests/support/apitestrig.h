#pragma once

#include "core/api/apiclient.h"
#include "core/api/tokenrefresher.h"
#include "core/session/tokenstore.h"
#include "support/faketime.h"
#include "support/fakesecurestorage.h"
#include "support/scriptedhttpserver.h"

#include <memory>

// An ApiClient against a scripted server with fake time, randomness and storage. Time
// moves only when the test advances it; the ends of the session are counted.
struct ApiTestRig
{
    static constexpr HttpTimeouts timeouts{std::chrono::milliseconds(1'000), std::chrono::milliseconds(2'000),
                                           std::chrono::milliseconds(3'000)};

    ApiTestRig()
    {
        if (!server.listen())
            qFatal("The scripted server could not listen on loopback.");
        client = std::make_unique<ApiClient>(server.origin(), ApiClient::Services{tokens, timers, random, clock},
                                             timeouts);
        QObject::connect(&client->tokenRefresher(), &TokenRefresher::sessionEnded, [this] { ++sessionsEnded; });
    }

    ScriptedHttpServer server;
    FakeClock clock;
    FakeTimerService timers{&clock};
    ScriptedRandom random;
    FakeSecureStorage storage;
    TokenStore tokens{storage};
    int sessionsEnded = 0;
    std::unique_ptr<ApiClient> client;
};
