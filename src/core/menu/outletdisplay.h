#pragma once

#include "core/models/outlets.h"

#include <QList>
#include <QStringList>

#include <optional>

// How the outlets page shows the outlets: in the order guests see them, which it changes one
// move at a time, each in its menu colours and with its state of the moment.

// By sortOrder, the main outlet first whatever its sortOrder.
QList<Outlet> sortOutletsForDisplay(QList<Outlet> outlets);

// Whether the outlet at index of the shown list can move. The main outlet, when it leads the
// list, stays first: it moves neither way and nothing moves above it.
bool canMoveOutletUp(const QList<Outlet> &shown, qsizetype index);
bool canMoveOutletDown(const QList<Outlet> &shown, qsizetype index);

// The shown list with the outlet at index swapped with its neighbour delta (-1 up, +1 down)
// away; none when that move is not allowed.
std::optional<QList<Outlet>> movedOutlet(const QList<Outlet> &shown, qsizetype index, int delta);

QStringList outletIds(const QList<Outlet> &outlets);

// The outlet's menu colours, or the classic preset's when it has none of its own.
MenuAppearance shownAppearance(const Outlet &outlet);
// An active outlet with hours of its own that the backend finds outside them right now; an
// outlet open always, switched off, or without a verdict is not "closed now".
bool isClosedNow(const Outlet &outlet);
