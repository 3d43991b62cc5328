#pragma once

#include <QCoroTask>

#include <vector>

// Waits until every task has ended, then throws the failure of the first failed one in list
// order, if any. The tasks run side by side (a task starts when it is made), so a batch of
// requests goes out at once and the caller reports one failure however many there were.
QCoro::Task<> awaitAll(std::vector<QCoro::Task<>> tasks);
