#pragma once

#include "core/attach.h"
#include "core/query/runwrite.h"
#include "ui/appbutton.h"
#include "ui/inlineerror.h"

#include <QPointer>

#include <functional>

// The save of a modal form: the button shows its spinner while it runs; success calls
// onSaved (which usually closes the form), a failure puts its message above the form. The
// outcome is dropped when the form is gone by then.
template <typename T>
void runFormSave(QWidget *form, QCoro::Task<T> save, AppButton *button, InlineError *error,
                 std::function<void()> onSaved)
{
    button->setLoading(true);
    error->setMessage(QString());
    const auto done = [button, onSaved = std::move(onSaved)] {
        button->setLoading(false);
        onSaved();
    };
    const auto failed = [button, error](const ApiException &failure) {
        button->setLoading(false);
        error->setMessage(failure.message());
    };
    if constexpr (std::is_void_v<T>)
        attach(form, std::move(save), done, failed);
    else
        attach(form, std::move(save), [done](const T &) { done(); }, failed);
}

// The save of a modal form whose outcome outlives the form: onWritten (reading the lists again,
// the toast) runs whatever is shown by then, tied to the query cache; onSaved and onFailed (the
// form's own end: its spinner, closing it, its message) only while the form is still open.
template <typename T>
void runFormWrite(QueryCache &cache, QWidget *form, QCoro::Task<T> write, std::function<void()> onWritten,
                  std::function<void()> onSaved, std::function<void(const QString &message)> onFailed)
{
    const QPointer<QWidget> open(form);
    const auto written = [open, onWritten = std::move(onWritten), onSaved = std::move(onSaved)] {
        onWritten();
        if (open)
            onSaved();
    };
    const auto failed = [open, onFailed = std::move(onFailed)](const ApiException &failure) {
        if (open)
            onFailed(failure.message());
    };
    if constexpr (std::is_void_v<T>)
        runWrite(cache, std::move(write), written, failed);
    else
        runWrite(cache, std::move(write), [written](const T &) { written(); }, failed);
}
