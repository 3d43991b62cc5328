#pragma once

#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "support/apitestrig.h"
#include "support/taskprobe.h"
#include "ui/appdropdown.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

// An outlet as GET /outlets sends it.
inline QJsonObject outletJson(const QString &id, const QString &name, int sortOrder, bool isMain = false,
                              const QJsonObject &more = {})
{
    QJsonObject outlet{{"_id", id},      {"name", name},       {"type", "restaurant"},
                       {"active", true}, {"isDefault", isMain}, {"sortOrder", sortOrder}};
    for (auto it = more.begin(); it != more.end(); ++it)
        outlet.insert(it.key(), it.value());
    return outlet;
}

// A window over a scripted backend with fake time and a toast host the test reads.
struct OutletsRig
{
    ApiTestRig api;
    AppContext context;
    QWidget window;
    ToastHost toasts{&window, api.timers};

    OutletsRig()
    {
        context.overrideWith(apiClientProvider, *api.client);
        context.overrideWith(clockProvider, api.clock);
        context.overrideWith(timerServiceProvider, api.timers);
        ToastHost::setAppHost(&toasts);
        window.resize(1280, 820);
    }
    ~OutletsRig() { ToastHost::setAppHost(nullptr); }

    ScriptedHttpServer &server() { return api.server; }
    std::optional<ToastMessage> toast() const { return toasts.current(); }
    void dismissToasts() { toasts.clear(); }
};

// Picks the entry of value with the keyboard, as a user would. The menu opens on the entry
// chosen now (or before the first one); every entry is enabled.
inline void chooseInDropdown(AppDropdown *dropdown, const QVariant &value)
{
    int current = -1;
    int target = -1;
    const QList<AppDropdownItem> items = dropdown->items();
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).value == dropdown->value())
            current = i;
        if (items.at(i).value == value)
            target = i;
    }
    QVERIFY(target >= 0);
    dropdown->openMenu();
    QWidget *menu = dropdown->menu();
    QVERIFY(menu);
    QWidget *entries = menu->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = current; i < target; ++i)
        QTest::keyClick(entries, Qt::Key_Down);
    for (int i = current; i > target; --i)
        QTest::keyClick(entries, Qt::Key_Up);
    QTest::keyClick(entries, Qt::Key_Return);
    QTRY_VERIFY(!dropdown->isOpen());
    // The choice is reported once the menu has gone; the form then shows it.
    QTRY_COMPARE(dropdown->value(), value);
}
