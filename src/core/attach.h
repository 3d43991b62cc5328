#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// The one way non-coroutine code (widgets, queries) runs a core task. QCoro::connect alone would
// drop a failure without a word; here every failure goes somewhere.
//
// attach(context, task, onResult, onError): when the task ends and context still exists,
// onResult gets the value (nothing for a Task<>) or onError the failure. Once context is gone
// the outcome is dropped. A task that is already finished calls back before attach returns.
//
// attach(context, task, onResult): a failure is logged under "zone" instead.
//
// An exception escaping a callback is logged under "zone" too.

// Records a failure that nobody handles in the error log under the given tag.
void logUnhandledError(std::exception_ptr error, const QString &tag = QStringLiteral("zone"));

namespace AttachDetail {

template <typename Callback, typename... Args>
void invokeLogged(Callback &callback, Args &&...args)
{
    try {
        std::invoke(callback, std::forward<Args>(args)...);
    } catch (...) {
        logUnhandledError(std::current_exception());
    }
}

template <typename T, typename OnResult, typename OnError>
QCoro::Task<> run(QPointer<QObject> guard, QCoro::Task<T> task, OnResult onResult, OnError onError)
{
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard)
            co_return;
        if (!failure) {
            invokeLogged(onResult);
            co_return;
        }
    } else {
        std::optional<T> result;
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard)
            co_return;
        if (!failure) {
            invokeLogged(onResult, std::move(*result));
            co_return;
        }
    }
    invokeLogged(onError, failure);
}

} // namespace AttachDetail

template <typename T, typename OnResult, typename OnError>
void attach(QObject *context, QCoro::Task<T> task, OnResult onResult, OnError onError)
{
    // The returned task may be dropped: a started QCoro task runs on and frees itself.
    AttachDetail::run(QPointer<QObject>(context), std::move(task), std::move(onResult),
                      std::move(onError));
}

template <typename T, typename OnResult>
void attach(QObject *context, QCoro::Task<T> task, OnResult onResult)
{
    attach(context, std::move(task), std::move(onResult),
           [](std::exception_ptr error) { logUnhandledError(error); });
}
