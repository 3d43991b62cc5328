/*
 * Defines the single category object behind the declaration in the header.
 */
#include "features/rooms/roomslog.h"

Q_LOGGING_CATEGORY(lcRooms, "quorvane.rooms")
