#pragma once

#include "core/models/services.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How the catalogue page turns the flat service list into main services: their order, their
// services, a drag's new order and the key of a typed name.

// The keys in card order: by rank (the smallest categoryOrder of the key's services, none
// counting as 0), equal ranks by key; then the page's own keys not reported yet, in order of
// creation. A pending order replaces that order only when it holds every one of its keys.
QStringList mainServiceKeysInOrder(const QList<ServiceType> &services, const QStringList &localKeys,
                                   const std::optional<QStringList> &pendingOrder);

// The services of each key, by sortOrder (equal ones as the backend listed them); every key
// has an entry, an empty one for a key without services.
QHash<QString, QList<ServiceType>> servicesByKey(const QList<ServiceType> &services, const QStringList &keys);

// keys with dragged moved into target's place; none when either is not among them.
std::optional<QStringList> reorderedKeys(const QStringList &keys, const QString &dragged, const QString &target);

// The keys of order that have at least one service: what the backend is sent after a drag.
QStringList keysWithServices(const QStringList &order, const QList<ServiceType> &services);

// The key of a typed name: lower case, runs of other characters than a-z and 0-9 as one "-",
// no "-" at either end, at most 40 characters.
QString slugifyServiceKey(const QString &name);
