#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

// A result that the test settles by hand, awaited by code under test: lets a test hold a
// fake backend call open while it checks what happens meanwhile.
template <typename T>
class Deferred
{
public:
    Deferred() : m_state(std::make_shared<State>()) {}

    bool isSettled() const { return m_state->settled; }
    void resolve(T value) const
    {
        m_state->value = std::move(value);
        settle();
    }
    void fail(std::exception_ptr failure) const
    {
        m_state->failure = failure;
        settle();
    }

    bool await_ready() const noexcept { return m_state->settled; }
    void await_suspend(std::coroutine_handle<> waiter) { m_state->waiter = waiter; }
    T await_resume()
    {
        if (m_state->failure)
            std::rethrow_exception(m_state->failure);
        return std::move(*m_state->value);
    }

private:
    struct State
    {
        bool settled = false;
        std::optional<T> value;
        std::exception_ptr failure;
        std::coroutine_handle<> waiter;
    };

    void settle() const
    {
        m_state->settled = true;
        if (auto waiter = std::exchange(m_state->waiter, {}))
            waiter.resume();
    }

    std::shared_ptr<State> m_state;
};
