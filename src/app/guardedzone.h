#pragma once

#include <QCoroTask>

// Runs an asynchronous task that nobody awaits. A failure it does not handle itself is logged
// under "zone" and the program goes on.
void runGuarded(QCoro::Task<> task);
