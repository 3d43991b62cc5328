#pragma once

#include "core/attach.h"
#include "core/query/querycache.h"

#include <QCoroTask>

#include <utility>

// Runs a write to its end whatever page is shown. The outcome is handed to the callbacks for as
// long as the cache lives (as long as the app's context), not the widget that started the write:
// the lists are read again and the result toast is shown even when the user has left the page.
// A callback that also updates the page reaches it through a QPointer.
//
//     runWrite(cache, menu.deleteAddOn(id),
//              [&context] { showToast(…); addOnsProvider.discard(context); },
//              [&context](const ApiException &) { showErrorToast(…); addOnsProvider.discard(context); });
template<typename T, typename OnResult, typename OnError>
void runWrite(QueryCache &cache, QCoro::Task<T> write, OnResult onResult, OnError onError)
{
    attach(&cache, std::move(write), std::move(onResult), std::move(onError));
}
