#pragma once

#include "core/appcontext.h"
#include "core/attach.h"
#include "core/menu/menuqueries.h"
#include "core/models/menu.h"
#include "core/platformproviders.h"
#include "support/apitestrig.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "ui/modaloverlay.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

#include <memory>

Q_DECLARE_METATYPE(ScriptedReply)

// A menu page in a window over a scripted backend, fake time and a toast host the test reads.
struct MenuPageRig
{
    ApiTestRig rig;
    AppContext context;
    QWidget window;
    ToastHost toasts{&window, rig.timers};
    QList<ToastMessage> toastLog;

    MenuPageRig()
    {
        context.overrideWith(apiClientProvider, *rig.client);
        context.overrideWith(clockProvider, rig.clock);
        context.overrideWith(timerServiceProvider, rig.timers);
        ToastHost::setAppHost(&toasts);
        window.resize(1280, 820);
    }
    ~MenuPageRig() { ToastHost::setAppHost(nullptr); }

    // Shows page filling the window at the given width.
    template<typename Page>
    Page *open(Page *page, int width = 1280)
    {
        page->setParent(&window);
        window.resize(width, 820);
        page->resize(width, 820);
        window.show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&window)); }();
        return page;
    }

    template<typename T>
    T *shown() const
    {
        const auto found = window.findChildren<T *>();
        for (T *widget : found) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Answers the open confirmation.
    void answerConfirm(bool confirm)
    {
        ConfirmDialog *dialog = nullptr;
        [&] { QTRY_VERIFY((dialog = shown<ConfirmDialog>())); }();
        if (dialog)
            (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
    }

    // The toasts shown and waiting, oldest first; the one on screen is dismissed by time.
    QStringList toastTitles()
    {
        // A toast raised as a modal closes comes once the modal has gone; none coming is an answer too.
        (void)QTest::qWaitFor([this] { return toasts.current().has_value(); }, 500);
        QStringList titles;
        while (const auto current = toasts.current()) {
            titles.append(current->title);
            rig.timers.advance(std::chrono::milliseconds(6000));
            QCoreApplication::processEvents();
        }
        return titles;
    }

    int count(const QByteArray &method, const QString &path) const { return rig.server.count(method, path); }
    QList<RecordedRequest> writes() const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : rig.server.requests()) {
            if (request.method != "GET")
                found.append(request);
        }
        return found;
    }
};

inline QJsonObject addOnJson(const QString &id, const QString &name, double price, int order)
{
    return {{"_id", id}, {"name", name}, {"price", price}, {"order", order}};
}

inline QJsonObject tagJson(const QString &id, const QString &name, const QString &color, int order)
{
    return {{"_id", id}, {"name", name}, {"color", color}, {"order", order}};
}

inline AddOn namedAddOn(const QString &id, const QString &name)
{
    AddOn addOn;
    addOn.id = id;
    addOn.name = name;
    return addOn;
}
