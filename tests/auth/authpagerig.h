#pragma once

#include "core/platformproviders.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "support/fakesecurestorage.h"
#include "support/faketime.h"
#include "ui/toast.h"

#include <QWidget>

// A signed-out context against the given backend, with fake time and storage and an
// app-wide toast host whose toasts the test reads.
struct AuthPageRig
{
    explicit AuthPageRig(const QString &origin, SecureStorage *secureStorage = nullptr)
    {
        context.override(backendOriginProvider, [origin](AppContext &) { return std::make_shared<QString>(origin); });
        context.overrideWith(clockProvider, clock);
        context.overrideWith(timerServiceProvider, timers);
        context.overrideWith(randomProvider, random);
        context.overrideWith(secureStorageProvider, secureStorage ? *secureStorage : storage);
        context.read(authStateProvider).set({AuthStatus::signedOut, {}, {}, {}});
        window.resize(800, 900);
        ToastHost::setAppHost(&toasts);
    }

    ~AuthPageRig() { ToastHost::setAppHost(nullptr); }

    const AuthState &session() { return context.read(authStateProvider).value(); }
    // The toast on screen: the first one raised since the last call to nextToast.
    std::optional<ToastMessage> nextToast()
    {
        const std::optional<ToastMessage> shown = toasts.current();
        // Toasts last 5 s; moving on shows the next one.
        timers.advance(std::chrono::seconds(6));
        return shown;
    }

    FakeClock clock;
    FakeTimerService timers{&clock};
    ScriptedRandom random;
    FakeSecureStorage storage;
    AppContext context;
    QWidget window;
    ToastHost toasts{&window, timers};
};
