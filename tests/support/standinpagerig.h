#pragma once

#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "support/fakesecurestorage.h"
#include "support/faketime.h"
#include "support/standinbackend.h"
#include "support/taskprobe.h"
#include "ui/toast.h"

#include <QTest>
#include <QWidget>

#include <memory>

// A page against the stand-in backend as staff use it: an app context over fake storage and
// fake timers, signed in as the owner, and a 1280x820 window with its own toast host. A test
// starts the backend once, then for each case calls open(), adds its own overrides, signIn()
// and show(page), and close() at the end.
struct StandInPageRig
{
    StandInBackend backend;
    FakeSecureStorage storage;
    FakeClock clock;
    FakeTimerService timers{&clock};
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ToastHost> toasts;

    // A fresh seed and a fresh context on it; false when the backend could not be reset.
    bool open()
    {
        if (!backend.reset())
            return false;
        context = std::make_unique<AppContext>();
        context->overrideWith(secureStorageProvider, storage);
        context->overrideWith(clockProvider, clock);
        context->overrideWith(timerServiceProvider, timers);
        const QString origin = backend.origin().toString();
        context->override(backendOriginProvider, [origin](AppContext &) { return std::make_shared<QString>(origin); });
        window = std::make_unique<QWidget>();
        toasts = std::make_unique<ToastHost>(window.get(), timers);
        ToastHost::setAppHost(toasts.get());
        return true;
    }

    // Stores the owner's tokens as a sign-in would; false when it failed or took too long.
    bool signIn()
    {
        const StandInBackend::Reply signedIn = backend.signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword());
        if (!signedIn.ok())
            return false;
        VoidTaskProbe saved(context->read(tokenStoreProvider)
                                .save(signedIn.object().value(QLatin1String("token")).toString(),
                                      signedIn.object().value(QLatin1String("refreshToken")).toString()));
        return QTest::qWaitFor([&saved] { return saved.isDone(); }, 10000);
    }

    // Shows page, a child of window, at desktop size; false when the window never showed.
    bool show(QWidget *page)
    {
        window->resize(1280, 820);
        page->resize(1280, 820);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    void close()
    {
        ToastHost::setAppHost(nullptr);
        toasts.reset();
        window.reset();
        context.reset();
    }

    // Waits for the next toast and takes it away, so the one after shows at once.
    QString nextToast()
    {
        if (!QTest::qWaitFor([this] { return toasts->current().has_value(); }, 10000))
            return QStringLiteral("(no toast)");
        const ToastMessage toast = *toasts->current();
        toasts->clear();
        return toast.title + (toast.detail.isEmpty() ? QString() : QStringLiteral(" / ") + toast.detail);
    }
};
