#pragma once

#include "core/live/livefeedstate.h"

#include <QHash>
#include <QSet>

#include <functional>

// The per-item record of optimistic changes; a refresh leaves an item's local copy alone
// while a change is in flight or settled during that refresh.
struct MutationTracker
{
    int sequence = 0;     // changes begun for this id; the newest is the ticket that may write
    int pendingCount = 0; // changes begun and not yet settled
    int settledAt = -1;   // refresh generation at which the last change settled

    int begin();
    void settle(int refreshCount);
    bool keepsLocalCopy(int generation) const { return pendingCount >= 1 || settledAt >= generation; }
    bool isIdleBefore(int generation) const { return pendingCount == 0 && settledAt < generation; }
};

using MutationTrackers = QHash<QString, MutationTracker>;

void pruneIdleTrackers(MutationTrackers &trackers, int generation);

bool sameOrderContent(const Order &a, const Order &b);
bool sameRequestContent(const ServiceRequest &a, const ServiceRequest &b);

// The fetched list in the server's order, keeping the current instance of every item that
// is unchanged or has a local change to protect. An id the answer repeats is kept once, at
// its first place: pages show one card per id and must count what they show. Returns
// `current` itself (sharing its data) when nothing differs, so observers see no change.
template <typename Item>
QList<std::shared_ptr<const Item>> mergeById(const QList<std::shared_ptr<const Item>> &fetched,
                                             const QList<std::shared_ptr<const Item>> &current,
                                             const std::function<bool(const QString &)> &keepLocalCopy,
                                             bool (*sameContent)(const Item &, const Item &))
{
    QHash<QString, std::shared_ptr<const Item>> currentById;
    currentById.reserve(current.size());
    for (const auto &item : current)
        currentById.insert(item->id, item);

    bool changed = false;
    QSet<QString> seen;
    QList<std::shared_ptr<const Item>> merged;
    merged.reserve(fetched.size());
    for (const auto &item : fetched) {
        if (seen.contains(item->id))
            continue;
        seen.insert(item->id);
        std::shared_ptr<const Item> taken = item;
        const auto existing = currentById.constFind(item->id);
        if (existing != currentById.constEnd()
            && (keepLocalCopy(item->id) || sameContent(**existing, *item))) {
            taken = *existing;
        }
        if (!changed && (merged.size() >= current.size() || taken != current.at(merged.size())))
            changed = true;
        merged.append(std::move(taken));
    }
    return changed || merged.size() != current.size() ? merged : current;
}
