#pragma once

#include "core/menu/menuqueries.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

// The menu CSV transfers: the console never reads or writes CSV, it moves the backend's bytes
// between the backend and a file the user picks. The dialogs come from the file dialog
// providers. Each flow reports its own outcome with toasts.

// The items page's "Import CSV": picks a file, imports it for outlet, reads the outlet's
// menu lists again and shows the answer's "message" (else "Menu imported."). Any failure,
// the dialog's included, is an error toast with its message; a cancelled pick does nothing.
QCoro::Task<> importMenuCsv(AppContext &context, OutletKey outlet);
// The items page's "Export CSV": saves outlet's menu as "menu.csv"; the save shows
// "Saved menu.csv". A failure is an error toast with its message.
QCoro::Task<> exportMenuCsv(AppContext &context, OutletKey outlet);

// The caller's mark of the outlet whose transfer runs. The flows set it to the outlet's id and
// clear it when done, unless the caller is gone by then.
struct OutletBusyMark
{
    QPointer<QObject> caller;
    std::function<void(std::optional<QString> outletId)> set;
};

// An outlet card's "Export": saves the outlet's menu as outletMenuFileName and then shows
// name + " menu exported" (nothing when the save was cancelled). Any failure shows only
// "Export failed".
QCoro::Task<> exportOutletMenu(AppContext &context, OutletBusyMark busy, Outlet outlet);
// An outlet card's "Import": picks a file (a cancel does nothing; a failing dialog is thrown
// to the caller's button), imports it into the outlet, reads its menu lists again and shows
// "Menu imported into " + name. A failed request shows "Import failed" with its message.
QCoro::Task<> importOutletMenu(AppContext &context, OutletBusyMark busy, Outlet outlet);

// The outlet's name with each run of characters other than a-z, A-Z and 0-9 made one "-",
// lower-cased, then "-menu.csv": "Pool Bar & Grill" gives "pool-bar-grill-menu.csv".
QString outletMenuFileName(const QString &outletName);
