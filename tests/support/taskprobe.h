#pragma once

#include "core/api/apiexception.h"

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>

// Runs a task without blocking and records its outcome, so a test can drive fake time and
// the event loop while the task waits (QTRY_VERIFY(probe.isDone())).
template<typename T>
class TaskProbe
{
public:
    explicit TaskProbe(QCoro::Task<T> task)
        : m_state(std::make_shared<State>())
    {
        drive(m_state, std::move(task));
    }

    bool isDone() const { return m_state->done; }
    bool failed() const { return m_state->error != nullptr; }
    const T &value() const { return *m_state->value; }
    std::exception_ptr exception() const { return m_state->error; }
    // The failure as the pages would see it.
    ApiException error() const { return toApiException(m_state->error); }

private:
    struct State
    {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
    };

    static QCoro::Task<> drive(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        try {
            state->value = co_await task;
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
    }

    std::shared_ptr<State> m_state;
};

// The same for tasks without a value.
class VoidTaskProbe
{
public:
    explicit VoidTaskProbe(QCoro::Task<> task)
        : m_state(std::make_shared<State>())
    {
        drive(m_state, std::move(task));
    }

    bool isDone() const { return m_state->done; }
    bool failed() const { return m_state->error != nullptr; }
    std::exception_ptr exception() const { return m_state->error; }
    ApiException error() const { return toApiException(m_state->error); }

private:
    struct State
    {
        bool done = false;
        std::exception_ptr error;
    };

    static QCoro::Task<> drive(std::shared_ptr<State> state, QCoro::Task<> task)
    {
        try {
            co_await task;
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
    }

    std::shared_ptr<State> m_state;
};
