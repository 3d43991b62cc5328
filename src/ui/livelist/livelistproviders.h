#pragma once

#include "core/appcontext.h"
#include "ui/livelist/livelistservices.h"

// The live list pages' services from the context: the live feed, the session, the clock and
// the kit's range picker and confirmation dialog.
LiveListServices liveListServices(AppContext &context);
