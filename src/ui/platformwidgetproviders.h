#pragma once

#include "core/appcontext.h"
#include "platform/printing.h"
#include "ui/savefile.h"

// The platform services that open a window of their own. They live as long as the context,
// so an action still running after its page has gone can use them.

// The print service of the platform plugins; without a host (tests, tools) one that loads the
// printing module from the data folder.
extern const Provider<PrintService> printServiceProvider;

// The system's save dialog over the active window.
extern const Provider<SaveFileDialog> saveFileDialogProvider;
