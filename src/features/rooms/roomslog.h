#pragma once

#include <QLoggingCategory>

// The room QR codes area's log, "quorvane.rooms".
Q_DECLARE_LOGGING_CATEGORY(lcRooms)
