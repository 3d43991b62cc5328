#pragma once

#include <coroutine>
#include <deque>

// Lets asynchronous operations run one at a time, in the order in which they asked for
// their turn:
//     SerialQueue::Turn turn = co_await queue.nextTurn();
// The turn passes on when the Turn value is destroyed.
class SerialQueue
{
public:
    class Turn
    {
    public:
        explicit Turn(SerialQueue *queue) : m_queue(queue) {}
        Turn(Turn &&other) noexcept : m_queue(other.m_queue) { other.m_queue = nullptr; }
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        Turn &operator=(Turn &&) = delete;
        ~Turn();

    private:
        SerialQueue *m_queue;
    };

    struct Awaiter
    {
        SerialQueue &queue;

        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> handle) { queue.m_waiting.push_back(handle); }
        Turn await_resume() noexcept { return Turn(&queue); }
    };

    SerialQueue() = default;
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    Awaiter nextTurn() { return Awaiter{*this}; }
    bool isBusy() const { return m_busy; }

private:
    void passOn();

    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};
