#pragma once

#include "core/api/apiexception.h"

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
// onResult gets the value (nothing for a Task<>) or onError the failure: as an ApiException
// when onError takes one (toApiException), else as the std::exception_ptr. Once context is gone
// the outcome is dropped. A task that is already finished calls back before attach returns.
//
// attach(context, task, onResult): a failure is logged under "zone" instead.
//
// A failure that is not one of backend work (ApiException or a transport error) is a fault:
// it is logged under "zone" as well, whoever handles it. So is an exception escaping a callback.
//
// The one coroutine rule of this code base: keep a task in a local before co_await on it.
//     auto call = m_client.get(path);  const QJsonValue body = co_await call;
// not `co_await m_client.get(path)`: g++ 12 mishandles the temporary of an awaited call (and
// a co_await inside a braced initialiser), which shows up as a crash far from the cause.

// Records a failure that nobody handles in the error log under the given tag.
void logUnhandledError(std::exception_ptr error, const QString &tag = QStringLiteral("zone"));

namespace AttachDetail {

// ApiException or a transport error: failures the caller is there to show.
bool isBackendFailure(std::exception_ptr failure);

template <typename Callback, typename... Args>
void invokeLogged(Callback &callback, Args &&...args)
{
    try {
        std::invoke(callback, std::forward<Args>(args)...);
    } catch (...) {
        logUnhandledError(std::current_exception());
    }
}

template <typename OnError>
void handOn(OnError &onError, std::exception_ptr failure)
{
    if (!isBackendFailure(failure))
        logUnhandledError(failure);
    if constexpr (std::is_invocable_v<OnError &, const ApiException &>)
        invokeLogged(onError, toApiException(failure));
    else
        invokeLogged(onError, failure);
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
    handOn(onError, failure);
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
    attach(context, std::move(task), std::move(onResult), [](std::exception_ptr failure) {
        // Faults are logged on the way here already.
        if (AttachDetail::isBackendFailure(failure))
            logUnhandledError(failure);
    });
}
