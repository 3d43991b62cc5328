#pragma once

#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "support/apitestrig.h"
#include "ui/modaloverlay.h"
#include "ui/toast.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <optional>

// A page built from the app context over a scripted backend, with fake time and a toast host
// the test reads.
template<typename Page>
struct QueryPageRig
{
    ApiTestRig rig;
    AppContext context;
    QWidget window;
    ToastHost toasts{&window, rig.timers};
    Page *page = nullptr;

    QueryPageRig()
    {
        context.overrideWith(apiClientProvider, *rig.client);
        context.overrideWith(clockProvider, rig.clock);
        context.overrideWith(timerServiceProvider, rig.timers);
        ToastHost::setAppHost(&toasts);
    }
    ~QueryPageRig()
    {
        // Modals left open go before the page that opened them: torn down together with the
        // window, they leave the window's deactivation a deleted widget to notify.
        ModalOverlay::closeAllIn(&window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete page;
        ToastHost::setAppHost(nullptr);
    }

    void open(int width = 1280, int height = 820)
    {
        page = new Page(context, &window);
        window.resize(width, height);
        page->resize(width, height);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    std::optional<ToastMessage> toast() const { return toasts.current(); }
};
