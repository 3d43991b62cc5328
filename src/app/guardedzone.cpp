/*
 * Wraps the task in a coroutine that catches what it throws, so a failure reaches the log though
 * nobody awaits.
 */
#include "app/guardedzone.h"

#include "app/errorhooks.h"
#include "core/errorlog.h"

namespace {

QCoro::Task<> guarded(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        logError(describeException(std::current_exception()), QStringLiteral("zone"));
    }
}

} // namespace

void runGuarded(QCoro::Task<> task)
{
    guarded(std::move(task));
}
