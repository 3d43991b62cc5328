#pragma once

#include "core/appcontext.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/timerservice.h"

// Time and randomness for everything the context builds; tests override them with fakes.

inline constexpr Provider<Clock> clockProvider{
    "clock", [](AppContext &) -> std::shared_ptr<Clock> { return std::make_shared<SystemClock>(); }};

inline constexpr Provider<TimerService> timerServiceProvider{
    "timerService",
    [](AppContext &) -> std::shared_ptr<TimerService> { return std::make_shared<QtTimerService>(); }};

inline constexpr Provider<Random> randomProvider{
    "random", [](AppContext &) -> std::shared_ptr<Random> { return std::make_shared<SystemRandom>(); }};
