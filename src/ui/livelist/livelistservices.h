#pragma once

#include "core/session/authstate.h"
#include "core/state.h"

class Clock;
class Confirmer;
class DateRangePicker;
class LiveFeedController;
class TimerService;

// What the live list pages (food orders, service requests) work with.
struct LiveListServices
{
    LiveFeedController &feed;
    const State<AuthState> &auth;
    Clock &clock;
    TimerService &timers;
    DateRangePicker &datePicker;
    Confirmer &confirmer;
};
