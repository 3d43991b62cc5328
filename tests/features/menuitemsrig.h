/*
 * Keeps a menu's lists as JSON members, serves them from a scripted server and gives tests an app
 * context that reads them through fake timers. The constructor sets the overrides, builds a window
 * with a toast host and calls serve() once with the default lists. A test that edits a list calls
 * serve() again before the code under test loads it, and can then count the calls made with
 * requests().
 */
#pragma once

#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "support/apitestrig.h"
#include "support/taskprobe.h"
#include "ui/toast.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

// The menu of one outlet as a scripted backend serves it, and an app context reading it. Each
// test changes the lists it needs before it builds a page or a form.
struct MenuItemsRig
{
    MenuItemsRig()
    {
        context.overrideWith(apiClientProvider, *api.client);
        context.overrideWith(timerServiceProvider, api.timers);
        window.resize(1280, 820);
        // The toasts run on a timer service of their own, so a test can move the app's timers
        // without moving the toasts.
        toasts = new ToastHost(&window, toastTimers);
        ToastHost::setAppHost(toasts);
        serve();
    }
    ~MenuItemsRig()
    {
        // The window owns the host as its parent, but toastTimers is declared after window and is
        // destroyed before it. Deleting the host here ends it while its timers still exist, and
        // also takes it off the window's list of children.
        delete toasts;
    }

    // Fields in extra replace the defaults of the same name, so {"price", 250} overrides 100.
    // Nested objects are replaced whole, not merged: a new availability has to bring its own type.
    static QJsonObject item(const QString &id, int order, const QString &name, QJsonObject extra = {})
    {
        QJsonObject made{{"_id", id}, {"name", name}, {"order", order}, {"price", 100}, {"isVeg", true},
                         {"mainCategory", QJsonObject{{"_id", "m1"}, {"name", "Mains"}}},
                         {"availability", QJsonObject{{"type", "always"}}}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            made.insert(it.key(), it.value());
        return made;
    }

    static QJsonObject addOn(const QString &id, double price = 40)
    {
        return {{"_id", id}, {"name", id}, {"price", price}};
    }

    // Publishes the lists as they are now.
    void serve()
    {
        api.server.route("GET", "/api/menu-item", ScriptedReply::json(200, items));
        api.server.route("GET", "/api/main-category", ScriptedReply::json(200, mainCategories));
        api.server.route("GET", "/api/category", ScriptedReply::json(200, subcategories));
        api.server.route("GET", "/api/tag", ScriptedReply::json(200, tags));
        api.server.route("GET", "/api/add-on", ScriptedReply::json(200, addOns));
        api.server.route("GET", "/api/outlets", ScriptedReply::json(200, QJsonArray{}));
        api.server.route("GET", "/api/restaurant", ScriptedReply::json(200, QJsonObject{{"_id", "h1"}, {"foodTypes", foodTypes}}));
    }

    int requests(const QByteArray &method, const QString &path) const { return api.server.count(method, path); }

    QJsonArray items{item("i1", 1, "Paneer Tikka"), item("i2", 2, "Dal Makhani"), item("i3", 3, "Masala Dosa"),
                     item("i4", 4, "Gulab Jamun")};
    // The add-ons overlap on purpose of the cases they cover: "B" comes from both "m1" and its
    // subcategory "s1", "C" only from "s1", "E" only from "m2", and "D" from no category at all.
    QJsonArray mainCategories{QJsonObject{{"_id", "m1"}, {"name", "Mains"}, {"order", 1},
                                          {"addOns", QJsonArray{addOn("A"), addOn("B")}}},
                              QJsonObject{{"_id", "m2"}, {"name", "Desserts"}, {"order", 2},
                                          {"addOns", QJsonArray{addOn("E")}}}};
    // "s2" has no addOns field, unlike a subcategory with an empty list.
    QJsonArray subcategories{QJsonObject{{"_id", "s1"}, {"name", "Curries"}, {"mainCategory", "m1"},
                                         {"addOns", QJsonArray{addOn("B"), addOn("C")}}},
                             QJsonObject{{"_id", "s2"}, {"name", "Breads"}, {"mainCategory", "m1"}}};
    QJsonArray tags{QJsonObject{{"_id", "t1"}, {"name", "Spicy"}, {"color", "#C52020"}, {"order", 1}}};
    QJsonArray addOns{addOn("A"), addOn("B"), addOn("C"), addOn("D"), addOn("E")};
    QJsonArray foodTypes{"veg", "non-veg", "jain", "vegan", "half-jain"};

    ApiTestRig api;
    AppContext context;
    QWidget window;
    FakeTimerService toastTimers;
    ToastHost *toasts = nullptr;
};
