#pragma once

#include "core/appcontext.h"
#include "platform/printing.h"

// The print service of the platform plugins; without a host (tests, tools) one that loads the
// printing module from the data folder. It lives as long as the context, so an action still
// running after its page has gone can use it.
extern const Provider<PrintService> printServiceProvider;
