#pragma once

#include "core/models/staff.h"

#include <QCoroTask>

class AppContext;

// Sends a change a staff form made and, once it is through, has the staff list read again:
// also when the form has closed meanwhile (with its page, or on Escape). The form only
// follows the task for its own spinner, message and closing.
QCoro::Task<> sendStaffChange(AppContext &context, QCoro::Task<StaffMember> change);
