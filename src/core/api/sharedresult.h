#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

// The outcome of one running task that any number of callers can await (a QCoro::Task can
// be awaited only once). Copies share the same outcome; every awaiter gets the same value
// or the same exception.
template<typename T>
class SharedResult
{
public:
    explicit SharedResult(QCoro::Task<T> task)
        : m_state(std::make_shared<State>())
    {
        drive(m_state, std::move(task));
    }

    bool isFinished() const { return m_state->finished; }
    bool sharesStateWith(const SharedResult &other) const { return m_state == other.m_state; }

    // Runs once the outcome is known, before any awaiter resumes; at once when it is.
    void whenSettled(std::function<void()> callback)
    {
        if (m_state->finished)
            callback();
        else
            m_state->settledCallbacks.push_back(std::move(callback));
    }

    auto operator co_await() const noexcept
    {
        struct Awaiter
        {
            std::shared_ptr<State> state;

            bool await_ready() const noexcept { return state->finished; }
            void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
            T await_resume() const
            {
                if (const auto *error = std::get_if<std::exception_ptr>(&state->outcome))
                    std::rethrow_exception(*error);
                return std::get<T>(state->outcome);
            }
        };
        return Awaiter{m_state};
    }

private:
    struct State
    {
        bool finished = false;
        std::variant<std::monostate, T, std::exception_ptr> outcome;
        std::vector<std::function<void()>> settledCallbacks;
        std::vector<std::coroutine_handle<>> waiters;
    };

    static QCoro::Task<> drive(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        try {
            state->outcome = co_await task;
        } catch (...) {
            state->outcome = std::current_exception();
        }
        state->finished = true;
        for (auto &callback : std::exchange(state->settledCallbacks, {}))
            callback();
        for (auto waiter : std::exchange(state->waiters, {}))
            waiter.resume();
    }

    std::shared_ptr<State> m_state;
};
