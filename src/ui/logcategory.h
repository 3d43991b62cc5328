#pragma once

#include <QLoggingCategory>

// The ui kit's log category ("quorvane.ui").
Q_DECLARE_LOGGING_CATEGORY(lcUi)
