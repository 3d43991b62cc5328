#pragma once

#include "core/attach.h"
#include "ui/appbutton.h"
#include "ui/inlineerror.h"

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
