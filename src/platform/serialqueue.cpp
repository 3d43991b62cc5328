#include "platform/serialqueue.h"

SerialQueue::Turn::~Turn()
{
    if (m_queue)
        m_queue->passOn();
}

bool SerialQueue::Awaiter::await_ready() noexcept
{
    if (queue.m_busy)
        return false;
    queue.m_busy = true;
    return true;
}

void SerialQueue::passOn()
{
    if (m_waiting.empty()) {
        m_busy = false;
        return;
    }
    // The queue stays busy: the turn goes straight to the next waiter.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    next.resume();
}
