#pragma once

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

// The one way a task awaits a dialog, an overlay or a picker: the task owns a ModalEnd, the
// dialog's end (its closing signal, or its going with its window) ends it, and the task awaits
// the ModalEnd, never the dialog. A dialog deletes itself before a queued signal of its own
// would be delivered, and one that goes with its window sends none, so a task awaiting the
// dialog itself could wait for ever.
//
//     ModalEnd end;
//     end.follow(dialog, &QDialog::finished);
//     co_await end;
//
// The task resumes from the event loop, after the code that ended the dialog has returned.
// Header only and free of moc, so that the service modules can use it too.
class ModalEnd
{
public:
    ModalEnd() = default;
    ModalEnd(const ModalEnd &) = delete;
    ModalEnd &operator=(const ModalEnd &) = delete;

    // Ends on sender's signal, or when sender is destroyed.
    template<typename Sender, typename Signal>
    void follow(const Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, m_link.get(), [this] { end(); });
        QObject::connect(sender, &QObject::destroyed, m_link.get(), [this] { end(); });
    }

    // A function that ends it: for callbacks, which may run after the awaiting task has gone
    // (then it does nothing).
    std::function<void()> ender()
    {
        return [this, link = QPointer<QObject>(m_link.get())] {
            if (link)
                end();
        };
    }

    void end()
    {
        if (std::exchange(m_ended, true) || !m_waiting)
            return;
        QMetaObject::invokeMethod(m_link.get(), [waiting = std::exchange(m_waiting, {})] { waiting.resume(); },
                                  Qt::QueuedConnection);
    }

    bool hasEnded() const { return m_ended; }

    // What co_await uses: g++ copies an awaiter, so the awaiter is a pointer to this.
    struct Awaiter
    {
        ModalEnd *end;

        bool await_ready() const noexcept { return end->m_ended; }
        void await_suspend(std::coroutine_handle<> waiting) const noexcept { end->m_waiting = waiting; }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() { return Awaiter{this}; }

private:
    // The receiver of the connections and of the queued resume: it goes with the ModalEnd,
    // and takes them along.
    std::unique_ptr<QObject> m_link = std::make_unique<QObject>();
    bool m_ended = false;
    std::coroutine_handle<> m_waiting;
};
