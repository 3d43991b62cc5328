#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Awaits a value that callback-style code hands over: pass resolver() as the callback, then
// co_await the object. A value given before the await is kept.
template <typename T>
class CallbackResult
{
public:
    CallbackResult() : m_state(std::make_shared<State>()) {}

    std::function<void(T)> resolver() const
    {
        return [state = m_state](T value) {
            if (state->value)
                return;
            state->value = std::move(value);
            if (const std::coroutine_handle<> waiter = std::exchange(state->waiter, {}))
                waiter.resume();
        };
    }

    bool await_ready() const noexcept { return m_state->value.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) { m_state->waiter = waiter; }
    T await_resume() { return std::move(*m_state->value); }

private:
    struct State
    {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> m_state;
};
