#pragma once

#include "core/appcontext.h"
#include "ui/daterangepicker.h"

#include <memory>

// The kit's calendar range picker for the pages that pick days; tests put a scripted one in.
inline constexpr Provider<DateRangePicker> dateRangePickerProvider{
    "dateRangePicker",
    [](AppContext &) -> std::shared_ptr<DateRangePicker> { return std::make_shared<CalendarRangePicker>(); }};
