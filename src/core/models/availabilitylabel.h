#pragma once

#include "core/models/availability.h"

#include <QList>
#include <QString>

struct ServiceType;

// The one-line texts that lists show for a schedule (outlet cards, category rows, services).

// "Paused" when the schedule is switched off by hand, else scheduleSummary.
QString availabilityLabel(const AvailabilitySchedule &schedule);
// "Always", "Daily 07:00–10:30", "Mon, Wed 18:00–23:00" or "2025-03-01 → 2025-03-05".
QString scheduleSummary(const AvailabilitySchedule &schedule);

// The schedule without limits, for whatever has none of its own.
const AvailabilitySchedule &alwaysOpenSchedule();
// The schedule of a main service: the one the first of its services (in card order) repeats,
// else always open.
AvailabilitySchedule defaultScheduleOf(const QList<ServiceType> &services);
