/*
 * Defines the three logging categories under their dotted filter names.
 */
#include "core/logcategories.h"

Q_LOGGING_CATEGORY(lcSession, "quorvane.session")
Q_LOGGING_CATEGORY(lcLive, "quorvane.live")
Q_LOGGING_CATEGORY(lcErrors, "quorvane.errors")
