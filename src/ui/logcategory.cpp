/*
 * Defines the lcUi logging category, whose name Qt's logging rules match.
 */
#include "ui/logcategory.h"

Q_LOGGING_CATEGORY(lcUi, "quorvane.ui")
