#pragma once

#include <QLoggingCategory>

// One category per core area, so a log line says where it comes from and each area can be
// switched on or off by itself (QT_LOGGING_RULES="quorvane.live.debug=false").
Q_DECLARE_LOGGING_CATEGORY(lcSession)
Q_DECLARE_LOGGING_CATEGORY(lcLive)
Q_DECLARE_LOGGING_CATEGORY(lcErrors)
