/*
 * Does the bookkeeping that lets a refresh and optimistic changes to the same item coexist:
 * trackers count changes begun and settled, and the comparisons decide whether a fetched item
 * differs enough to replace the instance already held.
 */
#include "core/live/livefeedmerge.h"

int MutationTracker::begin()
{
    ++pendingCount;
    return ++sequence;
}

void MutationTracker::settle(int refreshCount)
{
    --pendingCount;
    settledAt = refreshCount;
}

void pruneIdleTrackers(MutationTrackers &trackers, int generation)
{
    trackers.removeIf([generation](const MutationTrackers::iterator &entry) {
        // Trackers with a change in flight, or settled at this generation or later, must stay:
        // they still protect the local copy.
        return entry.value().isIdleBefore(generation);
    });
}

bool sameOrderContent(const Order &a, const Order &b)
{
    // A total that is not a number never equals itself, which == on doubles already gives.
    return a.status == b.status && a.guestActionPending == b.guestActionPending && a.updatedAt == b.updatedAt
        && a.total == b.total && a.items.size() == b.items.size();
}

bool sameRequestContent(const ServiceRequest &a, const ServiceRequest &b)
{
    return a.status == b.status && a.guestActionPending == b.guestActionPending && a.updatedAt == b.updatedAt;
}
